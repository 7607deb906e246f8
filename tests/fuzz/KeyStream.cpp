// A whole game played from a stream of bytes, the rules of every position and prompt checked
// before every key.
#include "fuzz/KeyStream.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "fuzz/Stream.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "screen/Input.h"
#include "screen/KeyBuffer.h"
#include "screen/Screen.h"
#include "support/Board.h"
#include "support/Planes.h"
#include "support/ScriptedBackend.h"
#include "support/Session.h"

namespace key_stream {

namespace {

using testing_support::Prompt;

// The player types through the input hook, when the game is about to wait for a key and while a
// replay runs: nothing is asked of the backend, and a wait with no key pending, which shows the
// picture (composing it costs as much as a thousand keys), comes only at the end. No pace: the
// clock is scripted, and a pass then costs its call alone.
constexpr screen::Timing kTiming{.pass = std::chrono::nanoseconds(0),
                                 .poll = std::chrono::hours(1),
                                 .frame = std::chrono::hours(1)};

constexpr int kMovesPerRunStep = 20;

// The player: types the keys of the bytes into the game through the input hook, and checks the
// game's rules each time it waits at a prompt.
class Player final : public screen::InputHook {
 public:
  explicit Player(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    screen_.SetInputHook(this);
  }

  fuzz::Played Play() {
    try {
      game_.GameMain();
    } catch (const screen::ProgramEnd&) {
    }
    Expect(testing_support::TextFault(screen_), "at the end");
    Expect(testing_support::DrawingFault(screen_), "at the end");
    return {.inputs = keys_typed_, .passes = screen_.ServiceCalls()};
  }

  // The game waits at a prompt with no key pending: the position and the prompt are checked, and
  // the text plane before every sixteenth key (it costs as much to read as the game's work for a
  // key; a cell broken by a write outside its place stays broken until it is printed over). Once
  // the keys are used up the player closes the window, which ends the game as closing it during a
  // wait does, before the wait composes a picture.
  void OnWait(screen::TimePoint, screen::KeyBuffer& keys) override {
    if (replaying_) {
      replaying_ = holding_ = false;
      replay_passes_ += screen_.ServiceCalls() - replay_started_;
    }
    const Prompt prompt = testing_support::PromptShown(screen_);
    if (prompt == Prompt::kNone) Fail("the game waits for a key at no prompt");
    Expect(testing_support::PromptFault(screen_, game_.State()), "at a prompt");
    if (checks_++ % 16 == 0) Expect(testing_support::TextFault(screen_), "at a prompt");
    const std::optional<char32_t> key = keys_typed_ < kMaxKeys ? KeyAt(prompt) : std::nullopt;
    if (!key) throw screen::ProgramEnd{};
    Type(*key, keys);
  }

  // While a replay runs its bar stands below the pegs, and the player types a key whenever the
  // replay has taken the last one.
  screen::TimePoint NextDue() const override {
    return testing_support::ReplayRunning(screen_) ? screen::TimePoint::min()
                                                   : screen::TimePoint::max();
  }
  void OnTimer(screen::TimePoint, screen::KeyBuffer& keys) override {
    if (!replaying_) {
      replaying_ = true;
      replay_started_ = screen_.ServiceCalls();
    }
    if (keys.Empty()) Type(KeyDuringReplay(), keys);
  }

 private:
  void Type(char32_t key, screen::KeyBuffer& keys) {
    keys.Push(screen::NormaliseTypedCharacter(key));  // as the backends hand keys over
    ++keys_typed_;
  }

  // The next key from the bytes for the prompt, or none when they are used up.
  std::optional<char32_t> KeyAt(Prompt prompt) {
    for (;;) {
      if (run_ > 0 && prompt != Prompt::kDiskCount) return RunKey(prompt);
      run_ = 0;  // a run has no move to make at the disk-count prompt
      if (next_ == bytes_.size()) return std::nullopt;
      const std::uint8_t byte = bytes_[next_++];
      if (byte >= 0xF0) {
        run_ = (byte - 0xEF) * kMovesPerRunStep;
        continue;
      }
      const char32_t key = fuzz::KeyOfByte(byte);
      if (key == U'5' && prompt == Prompt::kSource && FreeReplaySpent()) return U'4';
      return key;
    }
  }

  // During a replay: the next key of the bytes, or, once the replays' free moves are spent (or the
  // bytes or the game's keys are), Return, which ends the replay at its next move; a hold takes
  // its keys from the bytes while there are any, and then a space. A space taken at a move's end
  // begins a hold, and the next one taken ends it.
  char32_t KeyDuringReplay() {
    for (;;) {
      const bool ended = next_ == bytes_.size() || keys_typed_ >= kMaxKeys;
      if (ended || (!holding_ && FreeReplaySpent())) {
        if (!holding_) return U'\r';
        holding_ = false;
        return U' ';
      }
      const std::uint8_t byte = bytes_[next_++];
      if (byte >= 0xF0) {
        run_ = (byte - 0xEF) * kMovesPerRunStep;  // for the prompts after the replay
        continue;
      }
      const char32_t key = fuzz::KeyOfByte(byte);
      if (key == U' ') holding_ = !holding_;
      return key;
    }
  }

  bool FreeReplaySpent() const {
    const std::uint64_t running = replaying_ ? screen_.ServiceCalls() - replay_started_ : 0;
    return replay_passes_ + running >= kFreeReplayPasses;
  }

  // The keys of a run: a legal move's source and then its destination. A run that begins at the
  // destination prompt carries the chosen disk to a peg that takes it, or cancels.
  char32_t RunKey(Prompt prompt) {
    const game::GameState& s = game_.State();
    auto takes = [&](int peg, int size) { return size < s.BJO[peg][s.BES[peg]]; };
    if (prompt == Prompt::kSource) {
      // A full history ends the run with the 301st move, which the game refuses.
      run_ = s.IDS == game::kHistory ? 0 : run_ - 1;
      std::pair<int, int> moves[6];
      int count = 0;
      for (int from = 1; from <= game::kPegs; ++from)
        for (int to = 1; to <= game::kPegs; ++to)
          if (from != to && s.BES[from] > 0 && takes(to, s.BJO[from][s.BES[from]]))
            moves[count++] = {from, to};
      if (count == 0) return U'0';
      const auto [from, to] = moves[NextRandom() % static_cast<unsigned>(count)];
      planned_destination_ = to;
      return static_cast<char32_t>(U'0' + from);
    }
    int to = std::exchange(planned_destination_, 0);
    if (to == 0) {
      for (int peg = 1; peg <= game::kPegs && to == 0; ++peg)
        if (peg != s.IMO && takes(peg, s.O)) to = peg;
    }
    return static_cast<char32_t>(U'0' + to);
  }

  std::uint32_t NextRandom() {  // xorshift32: the same moves for the same bytes
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return random_;
  }

  void Expect(const std::string& fault, const char* where) const {
    if (!fault.empty()) Fail(std::string(where) + ": " + fault);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    std::fprintf(stderr, "key stream: %s (after %llu keys, %zu of %zu bytes read)\n", what.c_str(),
                 static_cast<unsigned long long>(keys_typed_), next_, bytes_.size());
    std::abort();
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;  // the next byte to read
  int run_ = 0;           // legal moves still to play
  int planned_destination_ = 0;
  std::uint32_t random_ = 2463534242u;
  bool replaying_ = false;
  bool holding_ = false;              // the replay holds, or will at its next move's end
  std::uint64_t replay_started_ = 0;  // the pass at which the replay running began
  std::uint64_t replay_passes_ = 0;   // passes in the replays that have ended
  std::uint64_t keys_typed_ = 0;
  std::uint64_t checks_ = 0;
  testing_support::ScriptedBackend backend_;  // no script: every key comes through the hook
  screen::Screen screen_{backend_, kTiming};
  game::Game game_{screen_, game::kJapanese};
};

}  // namespace

fuzz::Played Play(std::span<const std::uint8_t> bytes) {
  // The screen keeps its 1 MB picture and its planes: off the stack.
  return std::make_unique<Player>(bytes)->Play();
}

}  // namespace key_stream
