// Input beyond typed keys: the table of function keys, requests and typed keys through the
// program's hook, its timer in the wait for a key, and the pointer's shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "screen/Input.h"
#include "screen/Screen.h"
#include "support/ScriptedBackend.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ScriptedBackend;

// Types "h" for F1, keeps "x" out of the buffer, and types "t" each time its timer comes.
struct RecordingHook : screen::InputHook {
  std::vector<screen::Request> requests;
  screen::TimePoint due = screen::TimePoint::max();
  std::vector<screen::TimePoint> timers;

  void OnRequest(const screen::Request& request, screen::TimePoint,
                 screen::KeyBuffer& keys) override {
    requests.push_back(request);
    if (request.kind == screen::Request::Kind::kFunctionKey &&
        request.function_key == screen::kF1) {
      keys.Push(U'h');
    }
    if (request.kind == screen::Request::Kind::kFunctionKey && request.function_key == 3) {
      keys.Push(screen::FunctionKeyCode(3));
    }
  }
  // F3's code is answered as it is taken: with the next of `answers`, 0 for none.
  std::vector<char32_t> answers;
  std::vector<char32_t> taken;
  char32_t OnTake(char32_t code) override {
    taken.push_back(code);
    if (answers.empty()) return 0;
    const char32_t answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  bool OnTypedKey(char32_t key) override { return key == U'x'; }
  screen::TimePoint NextDue() const override { return due; }
  void OnTimer(screen::TimePoint now, screen::KeyBuffer& keys) override {
    timers.push_back(now);
    keys.Push(U't');
    due = screen::TimePoint::max();
  }
  void OnWait(screen::TimePoint, screen::KeyBuffer& keys) override {
    ++waits_seen;
    if (wait_key != 0) keys.Push(wait_key);
    wait_key = 0;
  }
  int hand_from = 100;  // the first column where a press does something
  bool Pointable(int x, int y) const override { return x >= hand_from && y >= 0; }

  char32_t wait_key = 0;  // typed at the next wait for a key
  int waits_seen = 0;
};

TEST(FunctionKeysTest, EachKeyDoesOneThingAndTheProgramsComeFirst) {
  using screen::FunctionKeyUse;
  std::vector<int> numbers;
  bool window_key_seen = false;
  for (const screen::FunctionKey& key : screen::kFunctionKeys) {
    EXPECT_GE(key.number, screen::kF1);
    EXPECT_LE(key.number, screen::kF12);
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), key.number), 0) << "F" << key.number;
    numbers.push_back(key.number);
    EXPECT_EQ(screen::UseOfFunctionKey(key.number), key.use) << "F" << key.number;
    if (key.use != FunctionKeyUse::kProgram) window_key_seen = true;
    EXPECT_FALSE(key.use == FunctionKeyUse::kProgram && window_key_seen) << "F" << key.number;
  }
  // The program's, by their order; a key out of the table is asked of the program too, and an
  // index past the program's names none.
  EXPECT_EQ(screen::ProgramFunctionKey(0), screen::kF1);
  EXPECT_EQ(screen::ProgramFunctionKey(1), screen::kF2);
  EXPECT_EQ(screen::ProgramFunctionKey(2), 0);
  EXPECT_EQ(screen::UseOfFunctionKey(5), FunctionKeyUse::kProgram);
  // The window's own, each once.
  for (const FunctionKeyUse use :
       {FunctionKeyUse::kSpeech, FunctionKeyUse::kSpeechAgain, FunctionKeyUse::kFullscreen}) {
    EXPECT_EQ(std::count_if(std::begin(screen::kFunctionKeys), std::end(screen::kFunctionKeys),
                            [&](const screen::FunctionKey& key) { return key.use == use; }),
              1);
  }
}

struct PointerBackend : ScriptedBackend {
  std::vector<screen::PointerShape> shapes;
  void SetPointerShape(screen::PointerShape shape) override { shapes.push_back(shape); }
};

struct InputTest : ::testing::Test {
  PointerBackend backend;
  screen::Screen scr{backend, testing_support::kTestTiming};
  RecordingHook hook;
  void SetUp() override { scr.SetInputHook(&hook); }
};

TEST_F(InputTest, TypedKeysPassTheHookAndRequestsTypeTheKeysItGives) {
  backend.Type("ax");
  backend.PressFunctionKey(screen::kF1);
  backend.PressFunctionKey(5);
  backend.Type("b");
  std::string taken;
  for (int i = 0; i < 3; ++i) taken += scr.WaitKey();
  EXPECT_EQ(taken, "ahb");  // "x" was kept out, F5 typed nothing
  ASSERT_EQ(hook.requests.size(), 2u);
  EXPECT_EQ(hook.requests[1].function_key, 5);

  // Without a hook a request does nothing and every key goes to the buffer.
  scr.SetInputHook(nullptr);
  backend.PressFunctionKey(screen::kF1);
  backend.Type("x");
  EXPECT_EQ(scr.WaitKey(), "x");
}

TEST_F(InputTest, TheHooksOwnCodesAreAnsweredAsTheyAreTakenInOrderWithTypedKeys) {
  // Three codes among typed keys, all in one pump: the first answered "p", the second with
  // nothing (the wait goes on to the key after it), the third with nothing at a poll (which finds
  // the key after it). A number typed at or above the codes names no character: it reads as
  // U+FFFD, and the hook is not asked.
  hook.answers = {U'p', 0, 0};
  backend.on_pump = [](screen::Inbox& inbox) {
    inbox.Ask({.kind = screen::Request::Kind::kFunctionKey, .function_key = 3});
    inbox.Push(U'a');
    inbox.Ask({.kind = screen::Request::Kind::kFunctionKey, .function_key = 3});
    inbox.Push(screen::FunctionKeyCode(3));
    inbox.Ask({.kind = screen::Request::Kind::kFunctionKey, .function_key = 3});
    inbox.Push(U'b');
  };
  scr.ServiceEvents();
  backend.on_pump = nullptr;
  EXPECT_EQ(hook.taken.size(), 0u);  // nothing is answered before it is taken
  EXPECT_EQ(scr.WaitKey(), "p");
  EXPECT_EQ(scr.WaitKey(), "a");
  EXPECT_EQ(scr.WaitKey(), "\uFFFD");
  EXPECT_EQ(hook.taken.size(), 2u);
  EXPECT_EQ(scr.PollKey(), "b");
  EXPECT_EQ(scr.PollKey(), "");
  EXPECT_EQ(hook.taken, (std::vector<char32_t>(3, screen::FunctionKeyCode(3))));
  // A code answered with nothing leaves the wait waiting: here for the script's next key.
  backend.PressFunctionKey(3);
  backend.Type("c");
  EXPECT_EQ(scr.WaitKey(), "c");
}

TEST_F(InputTest, TheWaitForAKeyEndsWhenTheHooksTimerComesAndWaitsForeverWithoutOne) {
  const screen::TimePoint start = backend.clock;
  hook.due = start + 450ms;
  EXPECT_EQ(scr.WaitKey(), "t");
  ASSERT_EQ(hook.timers.size(), 1u);
  EXPECT_EQ(hook.timers[0], start + 450ms);
  EXPECT_EQ(backend.timed_waits, 1);

  // A timer already due runs before the wait, also in the passes of a pause and in a poll.
  hook.due = backend.clock;
  EXPECT_EQ(scr.WaitKey(), "t");
  hook.due = backend.clock + 1ms;
  for (int i = 0; i < 2000; ++i) scr.ServiceEvents();
  EXPECT_EQ(scr.PollKey(), "t");
  EXPECT_EQ(hook.timers.size(), 3u);

  // No timer: the wait is for a key alone, and the script's end closes the window.
  EXPECT_THROW(scr.WaitKey(), screen::ProgramEnd);
  EXPECT_EQ(backend.timed_waits, 1);
}

TEST_F(InputTest, TheHookMayTypeTheKeyAWaitWaitsForAndOnlyThen) {
  hook.wait_key = U'w';
  const int backend_waits = backend.waits;
  for (int i = 0; i < 100; ++i) scr.ServiceEvents();
  EXPECT_EQ(hook.waits_seen, 0);  // the passes of the logic are no wait
  EXPECT_EQ(scr.WaitKey(), "w");
  EXPECT_EQ(backend.waits, backend_waits);  // the window was not asked to wait
  // A key already buffered is taken without a wait.
  backend.on_pump = [](screen::Inbox& inbox) { inbox.Push(U'k'); };
  scr.ServiceEvents();
  backend.on_pump = nullptr;
  EXPECT_EQ(scr.WaitKey(), "k");
  EXPECT_EQ(hook.waits_seen, 1);
}

TEST_F(InputTest, ThePointerShowsAHandWhereTheHookSaysAPressDoesSomething) {
  const auto move = [&](int x, int y) {
    backend.on_pump = [x, y](screen::Inbox& inbox) {
      inbox.Ask({.kind = screen::Request::Kind::kMove, .x = x, .y = y});
    };
    scr.ServiceEvents();
  };
  move(10, 10);    // the arrow it already is: nothing to tell
  move(200, 10);   // a hand
  move(300, 300);  // still one
  move(-1, -1);    // off the picture
  using screen::PointerShape;
  EXPECT_EQ(backend.shapes, (std::vector{PointerShape::kHand, PointerShape::kArrow}));
  EXPECT_EQ(hook.requests.size(), 4u);  // the hook sees every move
}

TEST_F(InputTest, APressAndAReleaseKeepThePointersPointAndAskForItsShapeAfterTheHook) {
  // The hook's answer changes with the press (a drag begun), and again with the release.
  const auto ask = [&](screen::Request::Kind kind, int x, int y, int hand_from) {
    backend.on_pump = [=](screen::Inbox& inbox) {
      inbox.Ask({.kind = kind, .button = screen::kPrimaryButton, .x = x, .y = y});
    };
    hook.hand_from = hand_from;
    scr.ServiceEvents();
  };
  ask(screen::Request::Kind::kPress, 50, 10, 0);
  ask(screen::Request::Kind::kRelease, 300, 20, 400);
  using screen::PointerShape;
  EXPECT_EQ(backend.shapes, (std::vector{PointerShape::kHand, PointerShape::kArrow}));
  ASSERT_EQ(hook.requests.size(), 2u);
  EXPECT_EQ(hook.requests[1].kind, screen::Request::Kind::kRelease);
  EXPECT_EQ(hook.requests[1].button, screen::kPrimaryButton);
  EXPECT_EQ((std::array{hook.requests[1].x, hook.requests[1].y}), (std::array{300, 20}));
}

TEST_F(InputTest, APointerAtRestIsAskedAgainWhenThePictureChanges) {
  backend.on_pump = [](screen::Inbox& inbox) {
    inbox.Ask({.kind = screen::Request::Kind::kMove, .x = 50, .y = 10});
  };
  scr.ServiceEvents();
  backend.on_pump = nullptr;
  EXPECT_TRUE(backend.shapes.empty());
  // The logic comes to a read where that point types a key, and shows it.
  hook.hand_from = 0;
  scr.FillBox(0, 0, 10, 10, 3);
  backend.Type("a");
  EXPECT_EQ(scr.WaitKey(), "a");
  EXPECT_EQ(backend.shapes, (std::vector{screen::PointerShape::kHand}));
}

}  // namespace
