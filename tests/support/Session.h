// Test fixtures: a screen over a scripted backend, and plain dumps of the planes.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"
#include "screen/Backend.h"
#include "screen/Screen.h"
#include "screen/Text.h"

namespace testing_support {

// Keys come from a script, one for each blocking wait; when the script has run out
// the window "closes", which ends the program the way EndProgram does.
class ScriptedBackend : public screen::Backend {
 public:
  std::deque<char32_t> script;
  // Called at every pump (ServiceEvents, PollKey): lets a test type while the logic runs.
  std::function<void(screen::KeyBuffer&)> on_pump;
  // Called at every blocking wait before the next key is handed over.
  std::function<void()> on_wait;
  int bells = 0;
  int presents = 0;
  int waits = 0;
  bool ran_out = false;  // the script ended the program, not the logic

  void Type(std::string_view keys) {
    for (std::size_t pos = 0; pos < keys.size();) script.push_back(screen::DecodeNext(keys, pos));
  }

  screen::EventResult PumpEvents(screen::KeyBuffer& keys) override {
    if (on_pump) on_pump(keys);
    return {};
  }
  screen::EventResult WaitEvents(screen::KeyBuffer& keys) override {
    ++waits;
    if (on_wait) on_wait();
    if (script.empty()) {
      ran_out = true;
      return {.quit = true};
    }
    keys.Push(script.front());
    script.pop_front();
    return {};
  }
  void Present(const screen::Picture&) override { ++presents; }
  void PlayTone() override { ++bells; }

  // A clock that stands still but for sleeps: the pace of the passes, on no real time.
  screen::TimePoint clock{};
  screen::TimePoint Now() override { return clock; }
  void SleepUntil(screen::TimePoint when) override { clock = std::max(clock, when); }
};

// A key script from its parts, one answer or one move each: Keys({"3", "13", "12"}). The blank
// is a key of the game, so blanks cannot separate the parts of one literal.
inline std::string Keys(std::initializer_list<std::string_view> parts) {
  std::string keys;
  for (std::string_view part : parts) keys += part;
  return keys;
}

// The keys of the least moves that carry `disks` disks from peg `from` to peg `to`.
inline std::string LeastMoves(int disks, int from, int to) {
  if (disks == 0) return "";
  const int spare = 6 - from - to;
  return LeastMoves(disks - 1, from, spare) + static_cast<char>('0' + from) +
         static_cast<char>('0' + to) + LeastMoves(disks - 1, spare, to);
}

// A span of the scripted clock in milliseconds.
inline double Milliseconds(std::chrono::nanoseconds span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

// The real pass length on the scripted clock, a pump at every call so that tests see every
// step, and frames only before a wait.
inline constexpr screen::Timing kTestTiming{.poll = std::chrono::nanoseconds(0),
                                            .frame = std::chrono::hours(1)};

// A row of the text plane as UTF-8; an empty cell reads as a blank.
inline std::string Row(const screen::Screen& screen, int row) {
  std::string line;
  for (int column = 0; column < screen::kColumns; ++column) {
    const screen::Cell& cell = screen.Text().At(column, row);
    if (cell.kind == screen::CellKind::kEmpty) line += ' ';
    if (cell.kind == screen::CellKind::kNarrow || cell.kind == screen::CellKind::kWideHead) {
      screen::AppendUtf8(line, cell.ch);
    }
  }
  return line;
}

// The text of `width` columns starting at `column` (which must start a character).
inline std::string Cells(const screen::Screen& screen, int column, int row, int width) {
  std::string line;
  for (int c = column; c < column + width; ++c) {
    const screen::Cell& cell = screen.Text().At(c, row);
    if (cell.kind == screen::CellKind::kEmpty) line += ' ';
    if (cell.kind == screen::CellKind::kNarrow || cell.kind == screen::CellKind::kWideHead) {
      screen::AppendUtf8(line, cell.ch);
    }
  }
  return line;
}

// The whole text plane, one line per row with trailing blanks cut.
inline std::string TextDump(const screen::Screen& screen) {
  std::string dump;
  for (int row = 0; row < screen::kRows; ++row) {
    std::string line = Row(screen, row);
    line.erase(line.find_last_not_of(' ') + 1);
    dump += line + '\n';
  }
  return dump;
}

inline std::uint64_t DrawingHash(const screen::Screen& screen) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (std::uint8_t point : screen.Drawing().points) hash = (hash ^ point) * 1099511628211ull;
  return hash;
}

// True when every point of the rectangle (corners included) has `colour`.
inline bool BoxIs(const screen::Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (screen.Drawing().At(x, y) != colour) return false;
  return true;
}

// The question the game waits on, told by where the cursor stands for the answer.
enum class Prompt {
  kNone,
  kDiskCount,    // column 0 of row 3, below the disk-count prompt
  kSource,       // (75, 10): the peg to move from, or an operation
  kDestination,  // (75, 16): the peg to move to, or 0 to cancel
};
inline Prompt PromptShown(const screen::Screen& screen) {
  const int column = screen.CursorColumn(), row = screen.CursorRow();
  if (column == 0 && row == 3) return Prompt::kDiskCount;
  if (column == 75 && row == 10) return Prompt::kSource;
  if (column == 75 && row == 16) return Prompt::kDestination;
  return Prompt::kNone;
}
inline void PrintTo(Prompt prompt, std::ostream* out) {
  static constexpr const char* kNames[] = {"no prompt", "the disk-count prompt",
                                           "the source prompt", "the destination prompt"};
  *out << kNames[static_cast<int>(prompt)];
}

// A replay runs (or holds) while its notice bar stands below the pegs.
inline bool ReplayRunning(const screen::Screen& screen) {
  return screen.Drawing().At(50, 365) == 15;
}

// How a session's play came to its end.
enum class Ending {
  kScriptRanOut,  // every key was taken and the game waited for one more
  kGameEnded,     // the game ended itself, through operation 9
};
inline void PrintTo(Ending ending, std::ostream* out) {
  *out << (ending == Ending::kScriptRanOut ? "the script ran out" : "the game ended");
}

// A whole game on a scripted screen.
struct Session {
  ScriptedBackend backend;
  screen::Screen screen{backend, kTestTiming};
  game::Game game{screen};

  // Runs GameMain, which never returns, until the script runs out or the game ends.
  Ending Play(std::string_view keys) {
    backend.Type(keys);
    try {
      game.GameMain();
    } catch (const screen::ProgramEnd&) {
    }
    return backend.ran_out ? Ending::kScriptRanOut : Ending::kGameEnded;
  }
  const game::GameState& State() const { return game.State(); }
};

}  // namespace testing_support
