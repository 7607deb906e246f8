// The message of an unrecoverable fault.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "screen/ScreenTexts.h"

namespace screen {

// "<texts.fault> <program> [<line><texts.fault_line>]\r\n" ("続行不可能なエラーが発生しました
// hanoi [42行]"): the program's name is inserted as data, never read as a format.
std::string FaultMessage(const ScreenTexts& texts, std::string_view program, unsigned line);

// The same message before and after its line number, for a report that can only put the
// number between them when the fault comes (a fatal signal's handler, the web page's script).
struct FaultMessageParts {
  std::string head;
  std::string tail;
};
FaultMessageParts SplitFaultMessage(const ScreenTexts& texts, std::string_view program);

// The decimal digits of a line number, made without allocating: a fatal fault's handler may
// allocate and format nothing.
class LineDigits {
 public:
  explicit LineDigits(unsigned line);
  std::string_view View() const {
    return {first_, static_cast<std::size_t>(buffer_ + sizeof buffer_ - first_)};
  }

 private:
  char buffer_[16];
  char* first_;
};

// The message prepared for a fatal fault's handler before the fault can come. Prepare copies
// its parts for `texts` and `program` into storage of its own (a name too long for it is cut short); Write
// then puts `line` between them, through the system's own `write(const char*, std::size_t)`,
// and is async-signal-safe when `write` is.
class PreparedFaultMessage {
 public:
  void Prepare(const ScreenTexts& texts, std::string_view program);
  template <typename WriteAll>
  void Write(const LineDigits& line, WriteAll write) const {
    write(head_, head_length_);
    write(line.View().data(), line.View().size());
    write(tail_, tail_length_);
  }

 private:
  char head_[1024]{};
  std::size_t head_length_ = 0;
  char tail_[64]{};
  std::size_t tail_length_ = 0;
};

}  // namespace screen
