// What the stop requests and fatal faults of every system share: the copy that shows a box.
#include "screen/sdl/Signals.h"

#include <charconv>

#include "screen/sdl/ProcessEnvironment.h"

namespace screen {

bool FaultLineToShow(unsigned& line) {
  // The environment's own value may be gone once the variable is: the copy is read.
  const std::optional<std::string> text = TakeEnvironmentVariable(kFaultLineVariable);
  if (!text) return false;
  const char* end_of_text = text->data() + text->size();
  const auto [end, error] = std::from_chars(text->data(), end_of_text, line);
  return error == std::errc{} && end == end_of_text && !text->empty();
}

}  // namespace screen
