// The text of the fault message.
#include "screen/Fault.h"

namespace screen {

FaultMessageParts SplitFaultMessage(std::string_view program) {
  FaultMessageParts parts;
  parts.head = "続行不可能なエラーが発生しました ";
  parts.head += program;
  parts.head += " [";
  parts.tail = "行]\r\n";
  return parts;
}

std::string FaultMessage(std::string_view program, unsigned line) {
  const FaultMessageParts parts = SplitFaultMessage(program);
  return parts.head + std::to_string(line) + parts.tail;
}

}  // namespace screen
