// The process's stop requests and fatal faults: each system's own part of them, in a file of its
// own.
#pragma once

#include <string>

#include "screen/ScreenTexts.h"

namespace screen {

// Turns the system's requests to stop the program into a quit that reaches the screen services
// promptly, even while they block in the window system's event wait. One at a time; it lives
// across the whole run.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Whether a stop request has arrived since the start.
  static bool Requested();
  // From now until StopWakingEventWaits, a stop request also posts SDL a quit event, which
  // wakes its event wait: only while SDL's events are up, so the window's owner calls these.
  static void WakeEventWaits();
  static void StopWakingEventWaits();
};

// From now on a stop request ends the process at once: a box that holds the program until the
// player closes it must not hold a stop as well.
void LetStopsEndProcess();

// A copy of the program started with this variable shows the box of a fatal fault for the line
// it names, and nothing else.
inline constexpr char kFaultLineVariable[] = "HANOI_FAULT_LINE";

// Prepares what a fatal fault needs, as nothing can be allocated or formatted when it comes,
// and handles them from now on: the fault's message in `texts` naming `program_name` and the running
// logic's line goes to stderr, and, while a window is shown, a fresh copy of the program,
// started with the same arguments `argv`, shows it in a box; the process ends with the fault's
// exit code.
void HandleFatalFaults(const ScreenTexts& texts, const std::string& program_name, int argc,
                       char** argv);
// Whether the player sees a window, which makes a fault worth a box.
void SetWindowShown(bool shown);
// The line named when this copy of the program was started to show a fatal fault's box: digits
// only, or the copy is an ordinary run. Nothing started from here inherits the request.
bool FaultLineToShow(unsigned& line);

}  // namespace screen
