// The keypad of the browser edition's page: one button for each key the game reads, labelled
// with the game's own words for it where the picture shows them.
#pragma once

#include <array>
#include <string_view>

#include "game/Texts.h"
#include "screen/Input.h"

namespace game {

// The function keys of the hint and the demonstration, on the desktop and on the page: the
// program's first two in the table of function keys. And the page's words for them.
inline constexpr int kHintFunctionKey = screen::ProgramFunctionKey(0);
inline constexpr int kDemonstrationFunctionKey = screen::ProgramFunctionKey(1);
inline constexpr std::string_view kHintLabel = "ヒント";
inline constexpr std::string_view kDemonstrationLabel = "お手本";

// The cancel of the destination prompt, without the blanks that place it on screen.
inline constexpr std::string_view kCancelLabel =
    text::kDestinationPrompt4.substr(text::kDestinationPrompt4.find_first_not_of(' '));

// In the keypad's order, row by row (the page puts three in a row).
inline constexpr std::array kKeypad = {
    screen::KeypadButton{U'1', text::kLabel1},
    screen::KeypadButton{U'2', text::kLabel2},
    screen::KeypadButton{U'3', text::kLabel3},
    screen::KeypadButton{U'4', "4"},
    screen::KeypadButton{U'5', text::kMenuReplay},
    screen::KeypadButton{U'6', text::kMenuUndo},
    screen::KeypadButton{U'7', text::kMenuRestart},
    screen::KeypadButton{U'8', text::kMenuDiskCount},
    screen::KeypadButton{U'9', text::kMenuQuit},
    screen::KeypadButton{U'0', kCancelLabel},
    screen::KeypadButton{U'\r', text::kReplayNoticeReturn},
    screen::KeypadButton{U' ', text::kReplayNoticeSpace},
    screen::KeypadButton{screen::FunctionKeyCode(kHintFunctionKey), kHintLabel},
    screen::KeypadButton{screen::FunctionKeyCode(kDemonstrationFunctionKey), kDemonstrationLabel},
};

}  // namespace game
