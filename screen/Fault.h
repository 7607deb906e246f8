// The message of an unrecoverable fault.
#pragma once

#include <string>
#include <string_view>

namespace screen {

// "続行不可能なエラーが発生しました <program> [<line>行]\r\n": the program's name is
// inserted as data, never read as a format.
std::string FaultMessage(std::string_view program, unsigned line);

// The same message before and after its line number, for a report that can only put the
// number between them when the fault comes (a fatal signal's handler, the web page's script).
struct FaultMessageParts {
  std::string head;
  std::string tail;
};
FaultMessageParts SplitFaultMessage(std::string_view program);

}  // namespace screen
