// Two hooks joined: a request goes on past the first only when it does not stop there, and each
// hook answers its own codes, timer and waits.
#include "app/HookChain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;
using screen::Request;
using screen::TimePoint;

// Stops the requests of `stops`, keeps `kept` out of the buffer, answers `code` with `answer`,
// and types `waited` at a wait; records what it heard.
struct Link : app::ChainedHook {
  Request::Kind stops = Request::Kind::kPress;
  char32_t kept = 0, code = 0, answer = 0, waited = 0;
  TimePoint due = TimePoint::max();
  std::vector<Request::Kind> heard;
  int timers = 0, waits = 0;

  bool Answer(const Request& request, TimePoint, screen::KeyBuffer&) override {
    heard.push_back(request.kind);
    return request.kind == stops;
  }
  bool OnTypedKey(char32_t key) override { return key == kept; }
  char32_t OnTake(char32_t taken) override { return taken == code ? answer : 0; }
  TimePoint NextDue() const override { return due; }
  void OnTimer(TimePoint, screen::KeyBuffer&) override { ++timers; }
  void OnWait(TimePoint, screen::KeyBuffer& keys) override {
    ++waits;
    if (waited != 0) keys.Push(waited);
  }
  bool Pointable(int x, int) const override { return x == 1 && stops == Request::Kind::kPress; }
};

TEST(HookChainTest, ARequestTheFirstStopsGoesNoFurtherAndEachAnswersItsOwn) {
  Link first, second;
  second.stops = Request::Kind::kMove;
  app::HookChain chain(first, second);
  screen::KeyBuffer keys;
  chain.OnRequest({.kind = Request::Kind::kPress}, {}, keys);
  chain.OnRequest({.kind = Request::Kind::kMove}, {}, keys);
  EXPECT_EQ(first.heard, (std::vector{Request::Kind::kPress, Request::Kind::kMove}));
  EXPECT_EQ(second.heard, (std::vector{Request::Kind::kMove}));

  first.kept = U'a', second.kept = U'b';
  EXPECT_TRUE(chain.OnTypedKey(U'a'));
  EXPECT_TRUE(chain.OnTypedKey(U'b'));
  EXPECT_FALSE(chain.OnTypedKey(U'c'));

  first.code = 0x110001, first.answer = U'1';
  second.code = 0x11000D, second.answer = U'2';
  EXPECT_EQ(chain.OnTake(0x110001), U'1');
  EXPECT_EQ(chain.OnTake(0x11000D), U'2');
  EXPECT_EQ(chain.OnTake(0x110002), 0U);

  EXPECT_TRUE(chain.Pointable(1, 0));   // the first's
  EXPECT_FALSE(chain.Pointable(2, 0));  // neither's
}

TEST(HookChainTest, TheTimerOfEachComesWhenItsOwnIsDueAndTheSecondWaitsOnlyWhenTheFirstTypesNone) {
  Link first, second;
  app::HookChain chain(first, second);
  screen::KeyBuffer keys;
  const TimePoint start{};
  EXPECT_EQ(chain.NextDue(), TimePoint::max());
  first.due = start + 2s;
  second.due = start + 1s;
  EXPECT_EQ(chain.NextDue(), start + 1s);
  chain.OnTimer(start + 1s, keys);
  EXPECT_EQ(first.timers, 0);
  EXPECT_EQ(second.timers, 1);

  chain.OnWait(start, keys);
  EXPECT_EQ(first.waits, 1);
  EXPECT_EQ(second.waits, 1);
  first.waited = U'k';
  chain.OnWait(start, keys);
  EXPECT_EQ(first.waits, 2);
  EXPECT_EQ(second.waits, 1);
  EXPECT_EQ(keys.Take(), U'k');
}

}  // namespace
