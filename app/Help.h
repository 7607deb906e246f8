// The hint and the demonstration: keys typed for the player from the shortest way to a finished
// tower, as if the player had typed them.
#pragma once

#include <chrono>

#include "app/HookChain.h"
#include "game/Game.h"
#include "screen/Input.h"
#include "screen/KeyBuffer.h"

namespace app {

// The hint's function key (F1, or the page's button for it) enters the key buffer as its code, in
// order with the typed keys, and types the hint's key for the read that takes it: one press, one
// key, or nothing where the hint has none. The demonstration's (F2) starts the demonstration,
// which types the hint's key at each read, the first at once and then one every
// kDemonstrationPace, until the hint has none (the tower is finished, or the logic is at a read
// with no hint). Any key of the player that types a character, a press of the pointer, or either
// of the two function keys while it runs stops it and does nothing else; other keys without a
// character do nothing, as they always do.
class Help final : public ChainedHook {
 public:
  // Two keys a move, a move as long as a replayed one.
  static constexpr std::chrono::milliseconds kDemonstrationPace = game::kDemonstrationPace;

  explicit Help(const game::Game& game) : game_(game) {}

  // Keeps the hint's and the demonstration's keys, and a press that stops the demonstration.
  bool Answer(const screen::Request& request, screen::TimePoint now,
              screen::KeyBuffer& keys) override;
  bool OnTypedKey(char32_t key) override;
  char32_t OnTake(char32_t code) override;
  screen::TimePoint NextDue() const override;
  void OnTimer(screen::TimePoint now, screen::KeyBuffer& keys) override;
  void OnWait(screen::TimePoint now, screen::KeyBuffer& keys) override;

  bool Demonstrating() const { return demonstrating_; }

 private:
  // Whether the logic is at a read that has no hint whatever the board: the disk count, a
  // replay, its hold, the completion's pause.
  bool AtReadWithoutHint() const;

  const game::Game& game_;
  bool demonstrating_ = false;
  screen::TimePoint next_key_{};  // when the demonstration types its next key
  bool first_key_ = false;        // the next is the demonstration's first
};

}  // namespace app
