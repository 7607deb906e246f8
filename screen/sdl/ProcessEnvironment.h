// What the desktop program asks of the system beside SDL: each system's own part in a file of
// its own.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "screen/Backend.h"

namespace screen {

// Sleeps until `when` on the steady clock without using the processor, however often the
// process is interrupted.
void SleepUntilTime(TimePoint when);

// Readies the standard streams: stderr takes the bytes of the program's messages as they are,
// and a message to a stderr whose reader has gone is lost, not the game.
void PrepareStandardStreams();

// Readies what the program reaches beside the window system, before SDL or anything else uses
// it: a speech-dispatcher address set but empty counts as unset, and a session bus that takes
// connections but does not answer within `timeout` (a frozen bus) is kept from the whole
// process, which would otherwise wait for it for ever.
void PrepareOutsideServices(std::chrono::milliseconds timeout);

// Readies the window system's part of SDL before it starts: the windows' app id `app_id` (when
// not empty) and the drivers of the displays there are. False, when there is no display to open
// a window on, after saying so on stderr under `program_name`.
bool ChooseWindowSystem(const std::string& program_name, std::string_view app_id);

// Whether the window system fills the screen with a window that asks for it: not on an X11
// display without a window manager (none names itself on the root window), where nobody answers
// the request and SDL would take the window for as large as the screen while it keeps its size.
// Once SDL's video is up.
bool WindowSystemFillsScreen();

// Says on stderr, under `program_name`, that no window could be opened for `reason` (one line),
// naming the display where the system has displays by name.
void SayNoWindow(const std::string& program_name, const std::string& reason);

// The value of the environment's variable `name`, copied before the variable is taken out of the
// environment (which may free the value); none when it is not set.
std::optional<std::string> TakeEnvironmentVariable(const char* name);

}  // namespace screen
