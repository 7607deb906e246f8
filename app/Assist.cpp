// The hint and the demonstration over the screen services' input hook.
#include "app/Assist.h"

namespace app {

using screen::Request;

bool Assist::AtRead(const screen::KeyBuffer& keys) const {
  return game_.Reading() != game::Read::kNone && keys.Empty();
}

void Assist::OnRequest(const Request& request, screen::KeyBuffer&) {
  if (request.kind == Request::Kind::kMove) return;
  if (demonstrating_) {
    demonstrating_ = false;  // the press only stops it
    return;
  }
  if (request.kind != Request::Kind::kFunctionKey) return;
  if (request.function_key == game::kHintFunctionKey) {
    if (held_.size() < screen::KeyBuffer::kCapacity) held_.push_back(kHint);
  } else if (request.function_key == game::kDemonstrationFunctionKey) {
    demonstrating_ = true;
    first_key_ = true;
  }
}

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

void Assist::OnTimer(screen::TimePoint now, screen::KeyBuffer& keys) {
  while (!held_.empty()) {
    if (held_.front() != kHint) {
      keys.Push(held_.front());
    } else if (!AtRead(keys)) {
      return;  // the logic has yet to reach the read this hint answers
    } else if (const char32_t key = game_.HintKey(); key != 0) {
      keys.Push(key);
    }
    held_.pop_front();
  }
  if (!demonstrating_ || (!first_key_ && now < next_key_) || !AtRead(keys)) return;
  const char32_t key = game_.HintKey();
  if (key == 0) {
    demonstrating_ = false;  // a finished tower, or a read with no hint
    return;
  }
  keys.Push(key);
  // Each key a pace after the one before; a key held up (the logic was busy) sets it afresh.
  next_key_ = first_key_ ? now + kDemonstrationPace : next_key_ + kDemonstrationPace;
  if (next_key_ <= now) next_key_ = now + kDemonstrationPace;
  first_key_ = false;
}

}  // namespace app
