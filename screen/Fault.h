// The message of an unrecoverable fault.
#pragma once

#include <string>
#include <string_view>

namespace screen {

// "続行不可能なエラーが発生しました <program> [<line>行]\r\n": the program's name is
// inserted as data, never read as a format.
std::string FaultMessage(std::string_view program, unsigned line);

}  // namespace screen
