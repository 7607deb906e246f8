// The whole input road played from a stream of bytes, the rules of every read and the hint's
// promise checked.
#include "fuzz/InputStream.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Assist.h"
#include "app/PlayGame.h"
#include "fuzz/KeyStream.h"
#include "fuzz/Stream.h"
#include "game/Game.h"
#include "game/Pointer.h"
#include "screen/Backend.h"
#include "screen/Input.h"
#include "screen/Screen.h"
#include "support/Board.h"
#include "support/Planes.h"
#include "support/Positions.h"
#include "support/Session.h"

namespace input_stream {

namespace {

using namespace std::chrono_literals;
using game::Read;
using screen::Request;
using screen::TimePoint;
using testing_support::Prompt;

// No pace, a frame only when the logic waits for a key, and events asked for at every reading
// of the clock, which moves a nanosecond a reading: a reading comes at most 1,024 passes apart,
// and at the first pass after every read.
constexpr screen::Timing kTiming{.pass = 0ns, .poll = 1ns, .frame = 1h};

// From a frame's time to past two of the demonstration's keys, either side of its pace.
constexpr std::array<std::chrono::milliseconds, 16> kClockSteps = {
    1ms,   2ms,   5ms,   10ms,  16ms,  30ms,  60ms, 100ms,
    200ms, 250ms, 449ms, 450ms, 451ms, 900ms, 2s,   10s};

constexpr int kHintsPerRunStep = 10;

// The least moves from every position of n disks to the nearer tower, for n = 2..7.
class Distances {
 public:
  Distances() {
    for (int n = 2; n <= 7; ++n) {
      const testing_support::Positions positions(n);
      const std::vector<int> to_peg2 = positions.DistancesTo(2);
      std::vector<int> nearer = positions.DistancesTo(3);
      for (std::size_t code = 0; code < nearer.size(); ++code)
        nearer[code] = std::min(nearer[code], to_peg2[code]);
      by_disks_[n] = std::move(nearer);
    }
  }
  // The least moves from `position` of n disks, once the move from `from` to `to` is made (no
  // move for 0, 0).
  int After(int n, game::Position position, int from = 0, int to = 0) const {
    const testing_support::Positions positions(n);
    if (from != 0) position = positions.Moved(position, from, to);
    return by_disks_[n][static_cast<std::size_t>(positions.Code(position))];
  }

 private:
  std::array<std::vector<int>, 8> by_disks_;
};

const Distances& TheDistances() {
  static const Distances distances;
  return distances;
}

// The backend of the bytes, and the watch over the game: every call of the program's hook
// passes through it on its way to the program's Assist.
class Player final : public screen::Backend, public screen::InputHook {
 public:
  Player(std::span<const std::uint8_t> bytes, Planted planted)
      : bytes_(bytes), plant_drop_at_disk_count_(planted == Planted::kDropAtDiskCount) {}

  fuzz::Played Play() {
    try {
      app::PlayWatchedGame(screen_,
                           [this](const game::Game& game, app::Assist& assist) -> InputHook& {
                             game_ = &game;
                             assist_ = &assist;
                             return *this;
                           });
    } catch (const screen::ProgramEnd&) {
    }
    Expect(testing_support::TextFault(screen_), "at the end");
    Expect(testing_support::DrawingFault(screen_), "at the end");
    return {.inputs = events_, .passes = screen_.ServiceCalls()};
  }

  // The backend.
  screen::EventResult PumpEvents(screen::Inbox& inbox) override {
    inbox_ = &inbox;
    KeepReplayCount();
    if (FreeReplaySpent()) CutReplay(inbox);
    if (busy_ > 0) {
      --busy_;
      if (const std::optional<Event> event = NextEvent(TimePoint::max())) Deliver(inbox, *event);
    }
    return {};
  }
  // A wait that OnWait handed no event: the clock's steps have come to the hook's time.
  screen::EventResult WaitEvents(screen::Inbox& inbox, TimePoint until) override {
    inbox_ = &inbox;
    KeepReplayCount();
    if (clock_ >= until || DeliverForWait(inbox, until) || clock_ >= until) return {};
    return {.quit = true};  // the bytes are used up
  }
  void Present(const screen::Picture&, screen::Rows) override {}
  void PlayTone() override {}
  TimePoint Now() override { return clock_ += 1ns; }
  void SleepUntil(TimePoint when) override { clock_ = std::max(clock_, when); }

  // The watch: the program's hook, and the checks at every wait and every hint taken.
  void OnRequest(const Request& request, TimePoint now, screen::KeyBuffer& keys) override {
    const bool pointer =
        request.kind == Request::Kind::kPress || request.kind == Request::Kind::kRelease;
    if (!pointer || keys.Size() == screen::KeyBuffer::kCapacity) {
      // A full buffer takes nothing more: no press or release has a key to check there.
      if (pointer) ExpectNoDrag(request);
      assist_->hook.OnRequest(request, now, keys);
      return;
    }
    // What the press or release types is seen in a buffer of its own, then handed on.
    const bool demonstrating = assist_->help.Demonstrating();
    const Read read = game_->Reading();
    screen::KeyBuffer typed;
    assist_->hook.OnRequest(request, now, typed);
    std::vector<char32_t> keys_typed;
    while (!typed.Empty()) keys_typed.push_back(typed.Take());
    ExpectPointerKeys(request, read, demonstrating, keys_typed);
    for (const char32_t key : keys_typed) keys.Push(key);
  }
  bool OnTypedKey(char32_t key) override { return assist_->hook.OnTypedKey(key); }
  char32_t OnTake(char32_t code) override {
    char32_t key = assist_->hook.OnTake(code);
    if (code == screen::FunctionKeyCode(screen::kF1)) ExpectHint(key, "a hint taken");
    if (!drops_.empty() && code == drops_.front().code) {
      const Drop drop = drops_.front();
      drops_.pop_front();
      if (plant_drop_at_disk_count_ && game_->Reading() == Read::kDiskCount) key = drop.key;
      ExpectDropKey(drop, key);
    }
    return key;
  }
  TimePoint NextDue() const override { return assist_->hook.NextDue(); }
  void OnTimer(TimePoint now, screen::KeyBuffer& keys) override {
    assist_->hook.OnTimer(now, keys);
  }
  // The logic waits at a read with no key buffered: the position and the prompt are checked, the
  // text plane at every sixteenth wait, and the key the hint would type here, which is the key
  // the demonstration types.
  void OnWait(TimePoint now, screen::KeyBuffer& keys) override {
    const Prompt prompt = testing_support::PromptShown(screen_);
    if (prompt == Prompt::kNone) Fail("the game waits for a key at no prompt");
    Expect(testing_support::PromptFault(screen_, game_->State()), "at a prompt");
    if (checks_++ % 16 == 0) Expect(testing_support::TextFault(screen_), "at a prompt");
    ExpectHint(game_->HintKey(), "the hint at a wait");
    assist_->hook.OnWait(now, keys);
    // The wait's events come as the logic begins to wait, as the last pump before it might have
    // brought them, until one of them types a key (the hook's timer and its wait answering each
    // as the wait's end would): the wait then shows no picture, which costs as much to compose as
    // a hundred events. When the clock's steps come to the hook's time first, the logic waits for
    // it; once the bytes are used up the window is closed, a demonstration running or not.
    while (keys.Empty() && inbox_ != nullptr) {
      const TimePoint until = assist_->hook.NextDue();
      if (!DeliverForWait(*inbox_, until)) {
        if (clock_ < until) throw screen::ProgramEnd{};  // the bytes are used up
        return;
      }
      if (assist_->hook.NextDue() <= clock_) assist_->hook.OnTimer(clock_, keys);
      if (keys.Empty()) assist_->hook.OnWait(clock_, keys);
    }
  }

  bool Pointable(int x, int y) const override { return assist_->hook.Pointable(x, y); }

 private:
  // A drag's release waiting in the key buffer as its code, oldest first.
  struct Drop {
    char32_t code;
    int source;    // the peg pressed
    char32_t key;  // the digit of the peg let go on
  };

  struct Event {
    bool typed = true;
    char32_t key = 0;
    Request request;
  };

  // The next event of the bytes, taking the clock's steps and the modes on the way; none when the
  // bytes or the events allowed are used up, or when a step brings the clock to `until`.
  std::optional<Event> NextEvent(TimePoint until) {
    while (events_ < kMaxEvents && (hints_ > 0 || next_ < bytes_.size())) {
      if (hints_ > 0) {
        --hints_;
        return FunctionKey(screen::kF1);
      }
      const std::uint8_t byte = bytes_[next_++];
      if (byte >= 0xA0 && byte <= 0xAF) {
        clock_ += kClockSteps[byte - 0xA0];
        if (clock_ >= until) return std::nullopt;
      } else if (byte >= 0xB0 && byte <= 0xBF) {
        busy_ = byte - 0xAF;
      } else if (byte >= 0xC0 && byte <= 0xCF) {
        together_ = byte - 0xBF;  // this many after the next
      } else if (byte >= 0x80 && byte <= 0x8F) {
        return FunctionKey(byte <= 0x8B ? byte - 0x7F
                                        : (byte % 2 == 0 ? screen::kF1 : screen::kF2));
      } else if (byte >= 0x90 && byte <= 0x9F) {
        return PointerEvent(byte);
      } else if (byte >= 0xF8) {
        hints_ = (byte - 0xF7) * kHintsPerRunStep;
      } else if (byte >= 0xF0) {
        return Event{.key = U'0' + (byte & 3), .request = {}};
      } else {
        return Event{.key = fuzz::KeyOfByte(byte), .request = {}};
      }
    }
    return std::nullopt;
  }

  // The next event for a wait and those that come with it; false when there is none, or when the
  // clock's steps come to `until` first.
  bool DeliverForWait(screen::Inbox& inbox, TimePoint until) {
    std::optional<Event> event = NextEvent(until);
    if (!event) return false;
    busy_ = busy_ > 0 ? busy_ - 1 : 0;
    Deliver(inbox, *event);
    for (; together_ > 0; --together_) {
      event = NextEvent(TimePoint::max());
      if (!event) break;
      Deliver(inbox, *event);
    }
    return true;
  }

  static Event FunctionKey(int number) {
    return {.typed = false,
            .request = {.kind = Request::Kind::kFunctionKey, .function_key = number}};
  }

  Event PointerEvent(std::uint8_t byte) {
    static constexpr Request::Kind kKinds[] = {Request::Kind::kPress, Request::Kind::kRelease,
                                               Request::Kind::kMove, Request::Kind::kPress};
    Request request{.kind = kKinds[byte & 3],
                    .button = (byte & 4) != 0 ? screen::kSecondaryButton : screen::kPrimaryButton};
    if ((byte & 8) == 0 && next_ + 2 <= bytes_.size()) {
      request.x = bytes_[next_] * 5 / 2;
      request.y = bytes_[next_ + 1] * 25 / 16;
      next_ += 2;
    }
    return Event{.typed = false, .request = request};
  }

  void Deliver(screen::Inbox& inbox, Event event) {
    ++events_;
    if (FreeReplaySpent()) {
      // Replays are spent: a 5 asks for none.
      if (event.typed && event.key == U'5') event.key = U'4';
      const Request& r = event.request;
      if (!event.typed && r.kind == Request::Kind::kPress &&
          game::PressKey(game_->Reading(), r.button, r.x, r.y) == U'5') {
        event.request.kind = Request::Kind::kMove;
      }
    }
    if (event.typed) {
      inbox.Push(screen::NormaliseTypedCharacter(event.key));  // as the backends hand keys over
    } else {
      inbox.Ask(event.request);
    }
  }

  // Counts the passes of the replays, as the key stream does, to the same allowance.
  void KeepReplayCount() {
    const Read read = game_ == nullptr ? Read::kNone : game_->Reading();
    const bool replaying = read == Read::kReplay || read == Read::kHold;
    if (replaying && !replaying_) replay_started_ = screen_.ServiceCalls();
    if (!replaying && replaying_) replay_passes_ += screen_.ServiceCalls() - replay_started_;
    if (read != cut_read_) cut_read_ = Read::kNone;
    replaying_ = replaying;
  }
  bool FreeReplaySpent() const {
    const std::uint64_t running = replaying_ ? screen_.ServiceCalls() - replay_started_ : 0;
    return replay_passes_ + running >= key_stream::kFreeReplayPasses;
  }
  // Return once for a replay running, the space once for a hold.
  void CutReplay(screen::Inbox& inbox) {
    const Read read = game_->Reading();
    if ((read != Read::kReplay && read != Read::kHold) || read == cut_read_) return;
    cut_read_ = read;
    inbox.Push(read == Read::kHold ? U' ' : U'\r');
  }

  // The hint's promise: at a source or destination read, a key the hint types is the next key of
  // a shortest way from the position (at the destination, "0" when the disk lit moves on none);
  // it types none only on a finished tower, at a source read with a full history, and at the
  // other reads.
  void ExpectHint(char32_t key, const char* where) const {
    const game::GameState& s = game_->State();
    const Read read = game_->Reading();
    const auto fail = [&](const char* what) {
      Fail(std::string(where) + ": " + what + " (key " + testing_support::CodePoint(key) + ")");
    };
    if (read != Read::kSource && read != Read::kDestination) {
      if (key != 0) fail("a key at a read without a hint");
      return;
    }
    const Distances& distances = TheDistances();
    const game::Position position = game::PositionOf(s);
    const int left = distances.After(s.EN, position);
    const auto shortest = [&](int from, int to) {
      return testing_support::Positions::Legal(position, from, to) &&
             distances.After(s.EN, position, from, to) == left - 1;
    };
    const auto moves_on = [&](int from) {
      for (int to = 1; to <= game::kPegs; ++to)
        if (shortest(from, to)) return true;
      return false;
    };
    if (left == 0 || (read == Read::kSource && s.IDS == game::kHistory)) {
      if (key != 0) fail("a key where the hint has none");
      return;
    }
    if (key == 0) return fail("no key on a way not finished");
    const int peg = static_cast<int>(key) - '0';
    if (read == Read::kSource) {
      if (peg < 1 || peg > game::kPegs || !moves_on(peg)) fail("a source off every shortest way");
    } else if (peg == 0) {
      if (moves_on(s.IMO)) fail("a cancel of a disk that moves on a shortest way");
    } else if (peg < 1 || peg > game::kPegs || !shortest(s.IMO, peg)) {
      fail("a destination off every shortest way");
    }
  }

  // The pointer's rule: a press types the key of the place pressed for the read in progress
  // (nothing while the demonstration runs, which it stops), and begins a drag from the peg it
  // types as a move's source; letting go of the primary button over another peg enters one code
  // for the read that takes it, and nothing else types anything.
  void ExpectPointerKeys(const Request& request, Read read, bool demonstrating,
                         const std::vector<char32_t>& typed) {
    std::vector<char32_t> expected;
    if (request.kind == Request::Kind::kPress) {
      drag_source_ = 0;
      if (!demonstrating) {
        if (const char32_t key = game::PressKey(read, request.button, request.x, request.y)) {
          expected.push_back(key);
          drag_source_ = game::DragSource(read, request.button, request.x, request.y);
        }
      }
      if (typed != expected) {
        FailKeys("a press", request, read, typed, expected);
      }
      return;
    }
    if (request.button != screen::kPrimaryButton) {
      if (!typed.empty()) FailKeys("a release of the secondary button", request, read, typed, {});
      return;
    }
    const int source = std::exchange(drag_source_, 0);
    const char32_t key =
        source == 0 || demonstrating ? 0 : game::ReleaseKey(source, request.x, request.y);
    if (key == 0 ? !typed.empty()
                 : typed.size() != 1 || typed.front() < screen::kFunctionKeyCodes) {
      FailKeys("a drag's release", request, read, typed, {});
    }
    if (key != 0) drops_.push_back({typed.front(), source, key});
  }
  // A press or release that the buffer has no room for begins and ends no drag.
  void ExpectNoDrag(const Request& request) {
    if (request.kind == Request::Kind::kPress || request.button == screen::kPrimaryButton) {
      drag_source_ = 0;
    }
  }
  // The drag's rule: a release over another peg types that peg's digit when the read that takes
  // it is the destination of the move from the peg pressed, and nothing otherwise.
  void ExpectDropKey(const Drop& drop, char32_t key) const {
    const bool destination =
        game_->Reading() == Read::kDestination && game_->State().IMO == drop.source;
    const char32_t expected = destination ? drop.key : 0;
    if (key != expected) {
      Fail("a drag's release from peg " + std::to_string(drop.source) + " to " +
           testing_support::CodePoint(drop.key) + " taken at read " +
           std::to_string(static_cast<int>(game_->Reading())) + " types " +
           testing_support::CodePoint(key) + ", not " + testing_support::CodePoint(expected));
    }
  }
  [[noreturn]] void FailKeys(const char* what, const Request& request, Read read,
                             const std::vector<char32_t>& typed,
                             const std::vector<char32_t>& expected) const {
    const auto list = [](const std::vector<char32_t>& keys) {
      std::string text;
      for (const char32_t key : keys) text += " " + testing_support::CodePoint(key);
      return keys.empty() ? std::string(" nothing") : text;
    };
    Fail(std::string(what) + " at (" + std::to_string(request.x) + ", " +
         std::to_string(request.y) + ") during read " + std::to_string(static_cast<int>(read)) +
         " types" + list(typed) + ", not" + list(expected));
  }

  void Expect(const std::string& fault, const char* where) const {
    if (!fault.empty()) Fail(std::string(where) + ": " + fault);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    std::fprintf(stderr, "input stream: %s (after %llu events, %zu of %zu bytes read)\n",
                 what.c_str(), static_cast<unsigned long long>(events_), next_, bytes_.size());
    std::abort();
  }

  std::span<const std::uint8_t> bytes_;
  bool plant_drop_at_disk_count_ = false;
  std::size_t next_ = 0;  // the next byte to read
  int busy_ = 0;          // events still to come while the logic works
  int together_ = 0;      // events still to come with the one before
  int hints_ = 0;         // presses of F1 still to come in a run
  std::uint64_t events_ = 0;
  std::uint64_t checks_ = 0;
  TimePoint clock_{};
  bool replaying_ = false;
  std::uint64_t replay_started_ = 0;  // the pass at which the replay running began
  std::uint64_t replay_passes_ = 0;   // passes in the replays that have ended
  Read cut_read_ = Read::kNone;       // the replay's read already cut, until it changes
  screen::Inbox* inbox_ = nullptr;    // the screen services' inbox, once a pump has named it
  int drag_source_ = 0;               // the peg of the drag under way by the pointer's rule
  std::deque<Drop> drops_;            // the releases that wait in the key buffer
  const game::Game* game_ = nullptr;
  app::Assist* assist_ = nullptr;
  screen::Screen screen_{*this, kTiming};
};

}  // namespace

fuzz::Played Play(std::span<const std::uint8_t> bytes, Planted planted) {
  // The screen keeps its 1 MB picture and its planes: off the stack.
  return std::make_unique<Player>(bytes, planted)->Play();
}

}  // namespace input_stream
