// What the window says through its speech for a game's keys: the page's news, the board again on
// F4, and nothing while F3 has turned speech off.
#include "game/Texts.h"
#include "screen/sdl/Speech.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PlayGame.h"
#include "support/ScriptedBackend.h"
#include "support/Session.h"

namespace {

struct RecordingSpeaker : screen::Speaker {
  std::vector<std::string> said;
  bool screen_reader = false;

  void Say(const std::string& text) override { said.push_back(text); }
  bool ScreenReaderOn() const override { return screen_reader; }
};

// The scripted backend with the window's speech: F3 and F4 in the script go to the speech, as
// the window's keys without a character do, and never to the game.
struct SpeakingBackend : testing_support::ScriptedBackend {
  RecordingSpeaker speaker;
  screen::SpokenWords words{speaker, game::kJapanese.screen};

  screen::WordsSink* Words() override { return &words; }
  screen::EventResult WaitEvents(screen::Inbox& inbox, screen::TimePoint until) override {
    while (!script.empty() && (script.front() == screen::FunctionKeyCode(3) ||
                               script.front() == screen::FunctionKeyCode(4))) {
      if (script.front() == screen::FunctionKeyCode(3)) {
        words.Toggle();
      } else {
        words.Again();
      }
      script.pop_front();
    }
    return ScriptedBackend::WaitEvents(inbox, until);
  }
};

constexpr const char* kSource = "移動する\n円盤の棒番号\nまたは\n操作番号を\n入力して！";
constexpr const char* kFinished = "8回目\nおめでとう！7回で完成です！ 　＊＊　すばらしい　＊＊\n";
constexpr const char* kOpening = "ハノイの塔\n円盤の数を入力して！（２から７枚）?";
constexpr const char* kDestination = "移動先の\n棒番号を\n入力して！\n(取消：0)";

std::string Pegs(const char* first, const char* second, const char* third) {
  return std::string("棒１：") + first + "\n棒２：" + second + "\n棒３：" + third;
}

std::string Move(int count, const std::string& board) {
  return std::to_string(count) + "回目\n" + kSource + "\n" + board;
}

TEST(GameSpeechTest, AThreeDiskGameSpokenAsThePageTellsItWithTheBoardAgainAndSpeechOff) {
  SpeakingBackend backend;
  backend.speaker.screen_reader = true;
  screen::Screen screen(backend, testing_support::kTestTiming);
  auto press = [&backend](int key) { backend.PressFunctionKey(key); };

  press(4);  // at the title: no news yet, so the screen stands for it
  backend.Type("3");
  press(4);
  backend.Type("1");
  press(4);
  backend.Type(testing_support::LeastMoves(3, 1, 3).substr(1));
  press(3);
  backend.Type("3");  // the destination prompt, unsaid while speech is off
  press(4);
  press(3);
  backend.Type("0");
  try {
    app::PlayGame(screen);
  } catch (const screen::ProgramEnd&) {
  }

  const std::string start = Pegs("円盤７、６、５", "なし", "なし");
  const std::vector<std::string>& said = backend.speaker.said;
  ASSERT_GE(said.size(), 2u);
  // With the desktop's screen reader on from the start, the game's name and what to type.
  EXPECT_EQ(said[0], kOpening);
  EXPECT_TRUE(said[1].starts_with(Pegs("なし", "なし", "なし") + "\n")) << said[1];
  EXPECT_NE(said[1].find("\nハ ノ イ の 塔\nby q.Vardo\n円盤の数を入力して！（２から７枚）?\n"),
            std::string::npos)
      << "the title box's rules are no words: " << said[1];
  const std::vector<std::string> rest(said.begin() + 2, said.end());
  std::vector<std::string> expected = {
      "円盤の数は、3枚\n" + Move(1, start),
      start + "\n円盤の数は、3枚\n1回目\n" + kSource,
      kDestination,
      start + "\n" + kDestination,
  };
  // Moves 2 to 7, each said with its board, then the destination prompt.
  const char* const boards[][3] = {
      {"円盤７、６", "なし", "円盤５"}, {"円盤７", "円盤６", "円盤５"},
      {"円盤７", "円盤６、５", "なし"}, {"なし", "円盤６、５", "円盤７"},
      {"円盤５", "円盤６", "円盤７"},   {"円盤５", "なし", "円盤７、６"},
  };
  int count = 2;
  for (const auto& board : boards) {
    expected.push_back(Move(count++, Pegs(board[0], board[1], board[2])));
    expected.push_back(kDestination);
  }
  expected.insert(
      expected.end(),
      {
          kFinished + std::string(kSource) + "\n" + Pegs("なし", "なし", "円盤７、６、５"),
          "音声：切",
          "音声：入",
          // The cancel checks the tower again, as every read of a move does.
          kFinished + std::string(kSource),
      });
  EXPECT_EQ(rest, expected);
}

// The opening waits for no key; it is said only while speech is on as the title screen shows,
// by the desktop's screen reader or the player's F3 before it.
TEST(GameSpeechTest, TheOpeningIsSaidAtTheTitleOnlyWhileSpeechIsOn) {
  const struct {
    const char* what;
    bool screen_reader;
    bool f3_first;
    std::vector<std::string> said;
  } cases[] = {
      {"the screen reader on", true, false, {kOpening}},
      {"the screen reader off", false, false, {}},
      {"F3 before the title", false, true, {"音声：入", kOpening}},
      {"F3 off before the title", true, true, {"音声：切"}},
  };
  for (const auto& c : cases) {
    SpeakingBackend backend;
    backend.speaker.screen_reader = c.screen_reader;
    screen::Screen screen(backend, testing_support::kTestTiming);
    if (c.f3_first) backend.words.Toggle();
    // No keys: the window closes at the title.
    try {
      app::PlayGame(screen);
    } catch (const screen::ProgramEnd&) {
    }
    EXPECT_EQ(backend.speaker.said, c.said) << c.what;
  }
}

}  // namespace
