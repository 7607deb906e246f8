// The fixed screen and the disks, painted through the screen services.
#pragma once

#include "game/GameState.h"
#include "screen/Screen.h"

namespace game {

// Holds no state of its own: the disk to draw or erase is described by the
// registers B (peg), BB (level), O (size) and C (fill colour) of the game state.
class BoardDrawing {
 public:
  BoardDrawing(screen::Screen& screen, const GameState& state) : scr_(screen), s_(state) {}

  // Paints the whole fixed screen with empty pegs; wipes every text and disk.
  // Leaves the text colour at 0.
  void DrawTitleScreen();
  // Paints the disk B, BB, O in fill colour C with an outline in colour 5.
  void DrawDisk();
  // Removes the disk B, BB, O: board colour over it, the piece of post behind it restored.
  void EraseDisk();

 private:
  screen::Screen& scr_;
  const GameState& s_;
};

}  // namespace game
