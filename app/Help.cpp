// The hint and the demonstration over the screen services' input hook.
#include "app/Help.h"

#include "game/Keypad.h"

namespace app {

using game::Read;
using screen::Request;

bool Help::AtReadWithoutHint() const {
  const Read read = game_.Reading();
  return read != Read::kNone && read != Read::kSource && read != Read::kDestination;
}

bool Help::Answer(const Request& request, screen::TimePoint now, screen::KeyBuffer& keys) {
  const bool help = request.kind == Request::Kind::kFunctionKey &&
                    (request.function_key == game::kHintFunctionKey ||
                     request.function_key == game::kDemonstrationFunctionKey);
  // Other function keys carry no character and do nothing, as the pointer's moves and releases.
  if (!help && request.kind != Request::Kind::kPress) return false;
  if (demonstrating_) {
    demonstrating_ = false;  // the key or the press only stops it
    return true;
  }
  if (!help) return false;  // a press is the pointer's
  if (request.function_key == game::kHintFunctionKey) {
    // Which read takes it is sure only when it is taken.
    keys.Push(screen::FunctionKeyCode(game::kHintFunctionKey));
  } else {
    demonstrating_ = true;
    first_key_ = true;
    next_key_ = now;
  }
  return true;
}

char32_t Help::OnTake(char32_t code) {
  return code == screen::FunctionKeyCode(game::kHintFunctionKey) ? game_.HintKey() : 0;
}

bool Help::OnTypedKey(char32_t) {
  if (!demonstrating_) return false;
  demonstrating_ = false;  // the key only stops it and reaches no prompt
  return true;
}

screen::TimePoint Help::NextDue() const {
  return demonstrating_ ? next_key_ : screen::TimePoint::max();
}

void Help::OnTimer(screen::TimePoint, screen::KeyBuffer& keys) {
  // A replay, its hold, the completion's pause, the disk count: the demonstration has no key.
  if (demonstrating_ && keys.Empty() && AtReadWithoutHint()) demonstrating_ = false;
}

void Help::OnWait(screen::TimePoint now, screen::KeyBuffer& keys) {
  if (!demonstrating_ || now < next_key_) return;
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
