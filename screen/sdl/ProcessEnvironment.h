// What the desktop program asks of the system beside SDL: each system's own part in a file of
// its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screen/Backend.h"

namespace screen {

// Sleeps until `when` on the steady clock without using the processor, however often the
// process is interrupted.
void SleepUntilTime(TimePoint when);

// Readies the standard streams: stderr takes the bytes of the program's messages as they are.
void PrepareStandardStreams();

// Readies the window system's part of SDL before it starts: the windows' app id `app_id` (when
// not empty) and the drivers of the displays there are. False, when there is no display to open
// a window on, after saying so on stderr under `program_name`.
bool ChooseWindowSystem(const std::string& program_name, std::string_view app_id);

// Says on stderr, under `program_name`, that no window could be opened for `reason` (one line),
// naming the display where the system has displays by name.
void SayNoWindow(const std::string& program_name, const std::string& reason);

// The value of the environment's variable `name`, copied before the variable is taken out of the
// environment (which may free the value); none when it is not set.
std::optional<std::string> TakeEnvironmentVariable(const char* name);

}  // namespace screen
