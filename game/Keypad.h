// The keypad of the browser edition's page: one button for each key the game reads, labelled
// with the game's own words for it where the picture shows them.
#pragma once

#include <array>
#include <string_view>

#include "game/Texts.h"
#include "screen/Input.h"

namespace game {

struct KeypadKey {
  // The character the button types, or the code of the function key it stands for
  // (screen::FunctionKeyCode).
  char32_t key;
  std::string_view label;
};

// The function keys of the hint and the demonstration, on the desktop and on the page, and the
// page's words for them.
inline constexpr int kHintFunctionKey = screen::kF1;
inline constexpr int kDemonstrationFunctionKey = screen::kF2;
inline constexpr std::string_view kHintLabel = "ヒント";
inline constexpr std::string_view kDemonstrationLabel = "お手本";

// The cancel of the destination prompt, without the blanks that place it on screen.
inline constexpr std::string_view kCancelLabel =
    text::kDestinationPrompt4.substr(text::kDestinationPrompt4.find_first_not_of(' '));

// In the keypad's order, row by row (the page puts three in a row).
inline constexpr std::array kKeypad = {
    KeypadKey{U'1', text::kLabel1},
    KeypadKey{U'2', text::kLabel2},
    KeypadKey{U'3', text::kLabel3},
    KeypadKey{U'4', "4"},
    KeypadKey{U'5', text::kMenuReplay},
    KeypadKey{U'6', text::kMenuUndo},
    KeypadKey{U'7', text::kMenuRestart},
    KeypadKey{U'8', text::kMenuDiskCount},
    KeypadKey{U'9', text::kMenuQuit},
    KeypadKey{U'0', kCancelLabel},
    KeypadKey{U'\r', text::kReplayNoticeReturn},
    KeypadKey{U' ', text::kReplayNoticeSpace},
    KeypadKey{screen::FunctionKeyCode(kHintFunctionKey), kHintLabel},
    KeypadKey{screen::FunctionKeyCode(kDemonstrationFunctionKey), kDemonstrationLabel},
};

}  // namespace game
