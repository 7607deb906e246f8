// The text of the fault message.
#include "screen/Fault.h"

#include <algorithm>
#include <cstring>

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

LineDigits::LineDigits(unsigned line) : first_(buffer_ + sizeof buffer_) {
  do {
    *--first_ = static_cast<char>('0' + line % 10);
    line /= 10;
  } while (line != 0);
}

// The split allocates strings, so this must run before the fault; Write then uses only the copied
// bytes and their lengths.
void PreparedFaultMessage::Prepare(std::string_view program) {
  const auto [head, tail] = SplitFaultMessage(program);
  head_length_ = std::min(head.size(), sizeof head_);
  std::memcpy(head_, head.data(), head_length_);
  tail_length_ = std::min(tail.size(), sizeof tail_);
  std::memcpy(tail_, tail.data(), tail_length_);
}

}  // namespace screen
