// The game in words: the board as text, and the news a page tells after each key.
#include "game/BoardText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Game.h"
#include "support/ScriptedBackend.h"
#include "support/Session.h"

namespace {

using testing_support::Keys;
using testing_support::Session;

TEST(BoardTextTest, EachPegWithItsDisksFromTheBottomUpAndNoneWhileTheCountIsRead) {
  Session session;
  session.Play(Keys({"3", "13", "12"}));
  const game::GameState& s = session.State();
  EXPECT_EQ(game::BoardText(game::kJapanese, s, game::Read::kSource),
            "棒１：円盤７\n"
            "棒２：円盤６\n"
            "棒３：円盤５");
  // The title screen drawn for a new count shows no disks, whatever the state still holds.
  EXPECT_EQ(game::BoardText(game::kJapanese, s, game::Read::kDiskCount),
            "棒１：なし\n"
            "棒２：なし\n"
            "棒３：なし");

  Session seven;
  seven.Play(Keys({"7", "13"}));
  EXPECT_EQ(game::BoardText(game::kJapanese, seven.State(), game::Read::kSource),
            "棒１：円盤７、６、５、４、３、２\n"
            "棒２：なし\n"
            "棒３：円盤１");
}

// The game on screen services that tell news, with the board as the picture's description, as
// the program installs it; the pace of real frames, so that a replay's moves are told as the
// page tells them.
struct GameNewsTest : ::testing::Test {
  testing_support::ScriptedBackend backend;
  screen::Screen screen{backend, {.poll = std::chrono::nanoseconds(0)}};
  game::Game game{screen, game::kJapanese};
  // The news told between one wait for a key and the next, a list for each wait.
  std::vector<std::vector<std::string>> told;

  void SetUp() override {
    screen.SetDescription(
        [this] { return game::BoardText(game.Words(), game.State(), game.Reading()); });
    backend.on_wait = [this] {
      std::size_t before = 0;
      for (const auto& news : told) before += news.size();
      told.emplace_back(backend.news.begin() + static_cast<std::ptrdiff_t>(before),
                        backend.news.end());
    };
  }
};

constexpr const char* kSourcePrompt = "移動する\n円盤の棒番号\nまたは\n操作番号を\n入力して！";
constexpr const char* kDestinationPrompt = "移動先の\n棒番号を\n入力して！\n(取消：0)";

TEST_F(GameNewsTest, AfterEachKeyWhatItPrintedAndTheBoardWhenItChanged) {
  const std::string source = kSourcePrompt;
  const std::string destination = kDestinationPrompt;
  struct Step {
    const char* key;
    std::vector<std::string> news;  // told before the next read
  } const steps[] = {
      {"2", {"円盤の数は、2枚\n1回目\n" + source + "\n棒１：円盤７、６\n棒２：なし\n棒３：なし"}},
      {"1", {destination}},
      {"2", {"2回目\n" + source + "\n棒１：円盤７\n棒２：円盤６\n棒３：なし"}},
      {"1", {destination}},
      {"2", {}},                    // onto a smaller disk: the bells alone say it
      {"0", {"2回目\n" + source}},  // cancelled: the prompt again
      {"1", {destination}},
      {"3", {"3回目\n" + source + "\n棒１：なし\n棒２：円盤６\n棒３：円盤７"}},
      {"2", {destination}},
      {"3",
       {"4回目\nおめでとう！3回で完成です！ 　＊＊　すばらしい　＊＊\n" + source +
        "\n棒１：なし\n棒２：なし\n棒３：円盤７、６"}},
      // A replay: its notice, and each move's counter and board as the moves are shown.
      {"5",
       {"円盤の数は、2枚\n1回目\nリターンキーで中断　スペースキーで停止／再開\n"
        "棒１：円盤７、６\n棒２：なし\n棒３：なし",
        "棒１：円盤７\n棒２：円盤６\n棒３：なし", "2回目", "棒１：なし\n棒２：円盤６\n棒３：円盤７",
        "3回目", "棒１：なし\n棒２：なし\n棒３：円盤７、６",
        "4回目\nおめでとう！3回で完成です！ 　＊＊　すばらしい　＊＊\n" + source}},
      // The title and the menu drawn again are no news.
      {"7", {"円盤の数は、2枚\n1回目\n" + source + "\n棒１：円盤７、６\n棒２：なし\n棒３：なし"}},
      {"8", {"円盤の数を入力して！（２から７枚）?\n棒１：なし\n棒２：なし\n棒３：なし"}},
  };
  std::string keys;
  for (const Step& step : steps) keys += step.key;
  backend.Type(keys);
  try {
    game.GameMain();
  } catch (const screen::ProgramEnd&) {
  }
  ASSERT_EQ(told.size(), std::size(steps) + 1);
  EXPECT_EQ(told[0], std::vector<std::string>{}) << "the screen as first shown is no news";
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(told[i + 1], steps[i].news)
        << "after the key " << steps[i].key << " (step " << i << ")";
  }
}

}  // namespace
