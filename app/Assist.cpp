// The hint, the demonstration and the pointer over the screen services' input hook.
#include "app/Assist.h"

#include "game/Pointer.h"

namespace app {

using game::Read;
using screen::Request;

bool Assist::AtReadWithoutHint() const {
  const Read read = game_.Reading();
  return read != Read::kNone && read != Read::kSource && read != Read::kDestination;
}

void Assist::OnRequest(const Request& request, screen::KeyBuffer& keys) {
  const bool help = request.kind == Request::Kind::kFunctionKey &&
                    (request.function_key == game::kHintFunctionKey ||
                     request.function_key == game::kDemonstrationFunctionKey);
  // Other function keys carry no character and do nothing, as the pointer's moves.
  if (!help && request.kind != Request::Kind::kPress) return;
  if (demonstrating_) {
    demonstrating_ = false;  // the press only stops it
    return;
  }
  if (request.kind == Request::Kind::kPress) {
    // The key of the place pressed, on the road of a typed key: behind a hint not yet answered.
    const char32_t key = game::PressKey(game_.Reading(), request.button, request.x, request.y);
    if (key != 0 && !OnTypedKey(key)) keys.Push(key);
    return;
  }
  if (request.function_key == game::kHintFunctionKey) {
    if (held_.size() < screen::KeyBuffer::kCapacity) held_.push_back(kHint);
  } else {
    demonstrating_ = true;
    first_key_ = true;
  }
}

bool Assist::Pointable(int x, int y) const { return game::Pointable(game_.Reading(), x, y); }

bool Assist::OnTypedKey(char32_t key) {
  if (demonstrating_) {
    demonstrating_ = false;  // the key only stops it and reaches no prompt
    return true;
  }
  if (held_.empty()) return false;
  // Behind a hint not yet answered: it goes in after the hint's key.
  if (held_.size() < screen::KeyBuffer::kCapacity) held_.push_back(key);
  return true;
}

screen::TimePoint Assist::NextDue() const {
  if (!held_.empty() || (demonstrating_ && first_key_)) return screen::TimePoint::min();
  return demonstrating_ ? next_key_ : screen::TimePoint::max();
}

void Assist::PassHeld(screen::KeyBuffer& keys, bool waiting) {
  while (!held_.empty()) {
    if (held_.front() != kHint) {
      keys.Push(held_.front());
    } else if (!keys.Empty()) {
      return;  // the logic takes those keys first: the hint is for the read after them
    } else if (waiting) {
      if (const char32_t key = game_.HintKey(); key != 0) keys.Push(key);
    } else if (!AtReadWithoutHint()) {
      // Between reads, or taking a key at a prompt: the read the hint is for is not sure yet.
      return;
    }
    held_.pop_front();
  }
}

void Assist::OnTimer(screen::TimePoint, screen::KeyBuffer& keys) {
  PassHeld(keys, false);
  // A replay, its hold, the completion's pause, the disk count: the demonstration has no key.
  if (demonstrating_ && keys.Empty() && AtReadWithoutHint()) demonstrating_ = false;
}

void Assist::OnWait(screen::TimePoint now, screen::KeyBuffer& keys) {
  PassHeld(keys, true);
  if (!demonstrating_ || !keys.Empty() || !held_.empty() || (!first_key_ && now < next_key_)) {
    return;
  }
  const char32_t key = game_.HintKey();
  if (key == 0) {
    demonstrating_ = false;  // a finished tower, a full history, or a read with no hint
    return;
  }
  keys.Push(key);
  // Each key a pace after the one before; a key held up (the logic was busy) sets it afresh.
  next_key_ = first_key_ ? now + kDemonstrationPace : next_key_ + kDemonstrationPace;
  if (next_key_ <= now) next_key_ = now + kDemonstrationPace;
  first_key_ = false;
}

}  // namespace app
