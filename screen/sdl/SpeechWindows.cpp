// The window speaks through speech-dispatcher, which Windows does not have: there it is silent.
#include "screen/sdl/Speech.h"

namespace screen {

std::unique_ptr<Speaker> DesktopSpeaker(const std::string&, std::string_view) { return nullptr; }

}  // namespace screen
