// The puzzle: the operation loop, move entry, the completion check, undo and replay.
#pragma once

#include <chrono>
#include <span>
#include <string_view>

#include "game/BoardDrawing.h"
#include "game/GameState.h"
#include "game/Panel.h"
#include "game/Read.h"
#include "screen/Screen.h"
#include "screen/Timing.h"

namespace game {

// The counted pauses: the completion check's counts T from 0 to kCompletionPauseLast, each Pause
// of a replay from 0 to kReplayPauseLast, and a replayed move has kPausesPerReplayedMove of them.
inline constexpr int kCompletionPauseLast = 2000;
inline constexpr int kReplayPauseLast = 300000;
inline constexpr int kPausesPerReplayedMove = 3;
inline constexpr long long kReplayedMovePasses =
    kPausesPerReplayedMove * (static_cast<long long>(kReplayPauseLast) + 1);
// How long a replayed move lasts at the screen services' pace of a pass.
inline constexpr std::chrono::nanoseconds kReplayedMove = kReplayedMovePasses * screen::kPassLength;
// The demonstration types two keys a move, a key every half of a replayed move (in whole
// milliseconds), so that it shows its moves as a replay does.
inline constexpr std::chrono::milliseconds kDemonstrationPace =
    std::chrono::floor<std::chrono::milliseconds>(kReplayedMove / 2);

// The number a key stands for: its digit for "0".."9", 0 for any other key.
int KeyValue(std::string_view key);

// The routines take no arguments and return nothing, on purpose: they talk through the
// one GameState. A caller sets the fields a routine reads and reads the fields it
// leaves (after ReadMove, IMO). Each calls scr_.ServiceEvents() before every step and in
// every pass of its loops (docs/behaviour.md says why).
class Game {
 public:
  // Prints and says `texts`, which outlive the game.
  Game(screen::Screen& screen, const Texts& texts)
      : scr_(screen), texts_(texts), board_(screen, s_, texts) {}

  // Runs the whole program; ends only through EndProgram (operation 9).
  [[noreturn]] void GameMain();

  void AskDiskCount();
  void SetUpBoard();
  void ReadMove();
  void CheckCompletion();
  void UndoMove();
  void ReplayMoves();
  void Pause();
  void WaitForSpace();

  // Which read is in progress, for whoever types keys on the player's behalf (the hint, the
  // pointer); the logic itself never looks at it.
  Read Reading() const { return read_.Now(); }

  const Texts& Words() const { return texts_; }
  GameState& State() { return s_; }
  const GameState& State() const { return s_; }

  // The key a hint types now, 0 for none. At the source prompt: the source peg of the next
  // move of the shortest way to a finished tower. At the destination prompt: that move's
  // destination when the lit disk is the one it moves, "0" (cancel) when another disk is lit.
  // Nothing at any other read or between reads, on a finished tower, and at the source prompt
  // with a full history.
  char32_t HintKey() const;

 private:
  // The board state of a move, shared by move entry, undo and replay. TakeTopOff
  // removes the disk at level BB of peg B from the state; PutOnTop puts disk O on
  // top of peg B (BB becomes its level) and draws it at rest.
  void TakeTopOff();
  void PutOnTop();
  // The steps of ReadMove after its prompt. ReadSource reads the source field until a key is
  // taken: false for an operation (IMO 4..9), true for a peg with a disk. ReadDestination records
  // the source, lights its disk, prompts and reads the destination field: false for a cancel,
  // true for a peg the rule allows. MoveChosenDisk records the destination and moves the disk.
  bool ReadSource();
  bool ReadDestination();
  void MoveChosenDisk();
  // Prints each of `lines` at the panel's column of its row, with a line break.
  void PrintPanelLines(std::span<const PanelLine> lines);
  // Blanks the field of a prompt on `row` and the first kBelowFieldColumns of the row below.
  void ClearField(int row);

  screen::Screen& scr_;
  const Texts& texts_;
  GameState s_;
  // Beside the state, not in it: undo restores a position, not a read.
  ReadInProgress read_;
  BoardDrawing board_;
};

}  // namespace game
