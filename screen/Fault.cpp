// The text of the fault message.
#include "screen/Fault.h"

namespace screen {

std::string FaultMessage(std::string_view program, unsigned line) {
  std::string message = "続行不可能なエラーが発生しました ";
  message += program;
  message += " [";
  message += std::to_string(line);
  message += "行]\r\n";
  return message;
}

}  // namespace screen
