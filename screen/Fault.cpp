// The text of the fault message.
#include "screen/Fault.h"

#include <algorithm>
#include <cstring>

namespace screen {

// The line number goes between the two parts: head ends with the opening bracket, tail starts with
// the word that follows the number.
FaultMessageParts SplitFaultMessage(const ScreenTexts& texts, std::string_view program) {
  FaultMessageParts parts;
  parts.head = texts.fault;
  parts.head += ' ';
  parts.head += program;
  parts.head += " [";
  parts.tail = texts.fault_line;
  parts.tail += "]\r\n";
  return parts;
}

std::string FaultMessage(const ScreenTexts& texts, std::string_view program, unsigned line) {
  const FaultMessageParts parts = SplitFaultMessage(texts, program);
  return parts.head + std::to_string(line) + parts.tail;
}

LineDigits::LineDigits(unsigned line) : first_(buffer_ + sizeof buffer_) {
  do {
    *--first_ = static_cast<char>('0' + line % 10);
    line /= 10;
  } while (line != 0);
}

void PreparedFaultMessage::Prepare(const ScreenTexts& texts, std::string_view program) {
  const auto [head, tail] = SplitFaultMessage(texts, program);
  // A part longer than its array is cut to the array's bytes; no terminator is copied, so only the
  // stored length marks the end.
  head_length_ = std::min(head.size(), sizeof head_);
  std::memcpy(head_, head.data(), head_length_);
  tail_length_ = std::min(tail.size(), sizeof tail_);
  std::memcpy(tail_, tail.data(), tail_length_);
}

}  // namespace screen
