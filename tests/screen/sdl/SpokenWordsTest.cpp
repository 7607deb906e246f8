// What the window's speech says of the words it is given, and when: on and off, and said again.
#include "screen/sdl/Speech.h"
#include "support/ScreenTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::kScreenTexts;

// A speaker that keeps what it is asked to say.
struct RecordingSpeaker : screen::Speaker {
  std::vector<std::string> said;
  int begins = 0;
  bool screen_reader = false;

  void Say(const std::string& text) override { said.push_back(text); }
  void Begin() override { ++begins; }
  bool ScreenReaderOn() const override { return screen_reader; }
};

using Said = std::vector<std::string>;

TEST(SpokenWordsTest, TheNewsIsSaidWhileSpeechIsOnAndToggleSaysWhichItIsNow) {
  RecordingSpeaker speaker;
  screen::SpokenWords words(speaker, kScreenTexts);
  words.Announce("1回目");
  EXPECT_EQ(speaker.said, Said{}) << "speech is off while the desktop's screen reader is";

  words.Toggle();
  words.Announce("2回目\n移動先の");
  words.Toggle();
  words.Announce("3回目");
  EXPECT_EQ(speaker.said, (Said{"音声：入", "2回目\n移動先の", "音声：切"}));
  EXPECT_EQ(speaker.begins, 1) << "only turning speech on asks the speaker to begin";
}

TEST(SpokenWordsTest, TheDesktopsScreenReaderTurnsSpeechOnUntilThePlayerChooses) {
  RecordingSpeaker speaker;
  screen::SpokenWords words(speaker, kScreenTexts);
  speaker.screen_reader = true;  // as the desktop's answer comes in
  words.Announce("1回目");
  words.Toggle();
  words.Announce("2回目");
  speaker.screen_reader = false;
  words.Toggle();
  words.Announce("3回目");
  EXPECT_EQ(speaker.said, (Said{"1回目", "音声：切", "音声：入", "3回目"}));
}

TEST(SpokenWordsTest, AgainSaysTheBoardAndWhatTheLastNewsSaidBeyondIt) {
  RecordingSpeaker speaker;
  screen::SpokenWords words(speaker, kScreenTexts);
  words.PresentRows("  タイトル\n\n  問い?      ５：復元\n");
  words.PresentDescription("棒１：なし");
  words.Again();
  EXPECT_EQ(speaker.said, Said{}) << "nothing is said while speech is off";

  speaker.screen_reader = true;
  words.Again();  // before any news: the screen stands for it
  words.PresentDescription("棒１：円盤７");
  words.Announce("1回目\n移動する\n棒１：円盤７");
  words.Again();
  // The board alone (a replayed move, say) leaves the prompt as it was.
  words.PresentDescription("棒１：なし");
  words.Announce("棒１：なし");
  words.Again();
  // News without the board is the prompt as it is; a news line that merely ends like the
  // board is no board.
  words.Announce("移動先の\nx棒１：なし");
  words.Again();
  EXPECT_EQ(speaker.said, (Said{
                              "棒１：なし\nタイトル\n問い?\n５：復元",
                              "1回目\n移動する\n棒１：円盤７",
                              "棒１：円盤７\n1回目\n移動する",
                              "棒１：なし",
                              "棒１：なし\n1回目\n移動する",
                              "移動先の\nx棒１：なし",
                              "棒１：なし\n移動先の\nx棒１：なし",
                          }));
}

TEST(ScreenLinesTest, EachRunOfARowOnALineOfItsOwn) {
  struct Case {
    const char* rows;
    const char* lines;
  } const cases[] = {
      {"", ""},
      {"\n\n", ""},
      {"a b", "a b"},                    // one blank joins
      {"  a  b   c", "a\nb\nc"},         // two or more part
      {"a\n\n  b c\nd  ", "a\nb c\nd"},  // empty rows are no lines
      {"=====\n| a |  --\n?", "| a |"},  // punctuation alone is a drawing
  };
  for (const Case& c : cases) EXPECT_EQ(screen::ScreenLines(c.rows), c.lines) << c.rows;
}

}  // namespace
