// The screen services' own words, in the language of the program's table of texts, which the
// program hands its start-up: the screen services know no language of their own.
#pragma once

#include <string_view>

namespace screen {

struct ScreenTexts {
  // The language that the desktop's speech speaks them in, as an ISO 639 code.
  std::string_view speech_language;
  // What speech says as it is turned on and off.
  std::string_view speech_on;
  std::string_view speech_off;
  // The fault message: "<fault> <program> [<line><fault_line>]".
  std::string_view fault;
  std::string_view fault_line;
};

}  // namespace screen
