// A whole game on the scripted backend, key scripts for it, and what its screen shows: the
// prompt waited on, a replay running.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "game/Game.h"
#include "screen/Screen.h"
#include "support/Planes.h"
#include "support/ScriptedBackend.h"

namespace testing_support {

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

// The question the game waits on, told by where the cursor stands for the answer.
enum class Prompt {
  kNone,
  kDiskCount,    // column 0 of the row below the disk-count prompt
  kSource,       // the source's field: the peg to move from, or an operation
  kDestination,  // the destination's field: the peg to move to, or 0 to cancel
};
inline Prompt PromptShown(const screen::Screen& screen) {
  const int column = screen.CursorColumn(), row = screen.CursorRow();
  if (column == 0 && row == game::kDiskCountRow + 1) return Prompt::kDiskCount;
  if (column == game::kFieldColumn && row == game::kSourceFieldRow) return Prompt::kSource;
  if (column == game::kFieldColumn && row == game::kDestinationFieldRow) {
    return Prompt::kDestination;
  }
  return Prompt::kNone;
}
inline void PrintTo(Prompt prompt, std::ostream* out) {
  static constexpr const char* kNames[] = {"no prompt", "the disk-count prompt",
                                           "the source prompt", "the destination prompt"};
  *out << kNames[static_cast<int>(prompt)];
}

// A replay runs (or holds) while its notice bar stands below the pegs.
inline bool ReplayRunning(const screen::Screen& screen) {
  return screen.Drawing().At(game::kReplayBar.left, game::kReplayBar.top) == game::kReplayBarColour;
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
  game::Game game{screen, game::kJapanese};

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

// What a whole game leaves: the screen, the bells and the board with its history; two ways of
// playing it that leave the same are alike to the player.
struct Outcome {
  std::string text;
  std::uint64_t drawing;
  int bells;
  int moves;
  bool operator==(const Outcome&) const = default;
};
inline Outcome OutcomeOf(const Session& session) {
  return {TextDump(session.screen), DrawingHash(session.screen), session.backend.bells,
          session.State().IDS};
}

}  // namespace testing_support
