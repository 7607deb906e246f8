// The page's keypad: a button for each key the game reads, with the game's words for it.
#include "game/Keypad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Texts.h"

namespace {

const auto kKeypad = game::Keypad(game::kJapanese);

std::string_view LabelOf(char32_t key) {
  const auto* found = std::find_if(kKeypad.begin(), kKeypad.end(),
                                   [&](const screen::KeypadButton& k) { return k.key == key; });
  return found == kKeypad.end() ? std::string_view() : found->label;
}

TEST(KeypadTest, EveryKeyTheGameReadsHasOneButtonAndTheHintAndDemonstrationOneEach) {
  std::vector<char32_t> keys;
  for (const screen::KeypadButton& k : kKeypad) keys.push_back(k.key);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys,
            (std::vector<char32_t>{U'\r', U' ', U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7',
                                   U'8', U'9', screen::FunctionKeyCode(game::kHintFunctionKey),
                                   screen::FunctionKeyCode(game::kDemonstrationFunctionKey)}));
  // Each button of the two stands for its own key, not the other's.
  EXPECT_EQ(LabelOf(screen::FunctionKeyCode(game::kHintFunctionKey)), game::kJapanese.hint);
  EXPECT_EQ(LabelOf(screen::FunctionKeyCode(game::kDemonstrationFunctionKey)),
            game::kJapanese.demonstration);
}

TEST(KeypadTest, EachLabelIsTheGamesWordsForItsKey) {
  // A digit's button shows the digit, as the game prints it (full width) or as typed.
  for (int digit = 0; digit <= 9; ++digit) {
    const std::string_view label = LabelOf(U'0' + digit);
    const std::string full_width = {'\xEF', '\xBC', static_cast<char>(0x90 + digit)};
    EXPECT_TRUE(label.find(full_width) != label.npos ||
                label.find(static_cast<char>('0' + digit)) != label.npos)
        << digit << ": " << label;
  }
  // Every label of a key but the plain digit 4 (which the game prints nowhere) is printed by
  // the game.
  for (const screen::KeypadButton& k : kKeypad) {
    if (k.key == U'4' || k.key >= screen::kFunctionKeyCodes) continue;
    const auto texts = game::PrintedTexts(game::kJapanese);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&](std::string_view text) { return text.find(k.label) != text.npos; }))
        << k.label;
  }
  // Return's and the space's are the halves of the replay's notice.
  EXPECT_EQ(std::string(LabelOf(U'\r')) + "　" + std::string(LabelOf(U' ')),
            game::ReplayNotice(game::kJapanese));
}

}  // namespace
