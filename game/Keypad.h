// The keypad of the browser edition's page: one button for each key the game reads, labelled
// with the game's own words for it where the picture shows them.
#pragma once

#include <array>

#include "game/Texts.h"
#include "screen/Input.h"

namespace game {

// The function keys of the hint and the demonstration, on the desktop and on the page: the
// program's first two in the table of function keys.
inline constexpr int kHintFunctionKey = screen::ProgramFunctionKey(0);
inline constexpr int kDemonstrationFunctionKey = screen::ProgramFunctionKey(1);

// In the keypad's order, row by row (the page puts three in a row), labelled in the words of
// `texts`, which the labels point into.
constexpr std::array<screen::KeypadButton, 14> Keypad(const Texts& texts) {
  return {
      screen::KeypadButton{U'1', texts.digits[1]},
      screen::KeypadButton{U'2', texts.digits[2]},
      screen::KeypadButton{U'3', texts.digits[3]},
      screen::KeypadButton{U'4', "4"},  // printed nowhere: the key as it is typed
      screen::KeypadButton{U'5', texts.menu_replay},
      screen::KeypadButton{U'6', texts.menu_undo},
      screen::KeypadButton{U'7', texts.menu_restart},
      screen::KeypadButton{U'8', texts.menu_disk_count},
      screen::KeypadButton{U'9', texts.menu_quit},
      screen::KeypadButton{U'0', texts.cancel},
      screen::KeypadButton{U'\r', texts.replay_return},
      screen::KeypadButton{U' ', texts.replay_space},
      screen::KeypadButton{screen::FunctionKeyCode(kHintFunctionKey), texts.hint},
      screen::KeypadButton{screen::FunctionKeyCode(kDemonstrationFunctionKey),
                           texts.demonstration},
  };
}

}  // namespace game
