// The hint, the demonstration and the pointer over the screen services' input hook.
#include "app/Assist.h"

#include <utility>

#include "game/Pointer.h"

namespace app {

using game::Read;
using screen::Request;

namespace {

// The codes a drag's release enters the key buffer as, above the function keys': one for each
// pair of the peg pressed and the digit of the peg let go on.
constexpr char32_t kDropCodes = screen::FunctionKeyCode(screen::kF12) + 1;
constexpr char32_t kDropStride = 16;

constexpr char32_t DropCode(int source, char32_t key) {
  return kDropCodes + static_cast<char32_t>(source) * kDropStride + (key - U'0');
}

}  // namespace

bool Assist::AtReadWithoutHint() const {
  const Read read = game_.Reading();
  return read != Read::kNone && read != Read::kSource && read != Read::kDestination;
}

void Assist::OnRequest(const Request& request, screen::TimePoint now, screen::KeyBuffer& keys) {
  const bool help = request.kind == Request::Kind::kFunctionKey &&
                    (request.function_key == game::kHintFunctionKey ||
                     request.function_key == game::kDemonstrationFunctionKey);
  if (request.kind == Request::Kind::kRelease) {
    Release(request, keys);
    return;
  }
  // Other function keys carry no character and do nothing, as the pointer's moves.
  if (!help && request.kind != Request::Kind::kPress) return;
  // A press of the pointer ends a drag, and one that stops the demonstration begins none.
  if (request.kind == Request::Kind::kPress) drag_source_ = 0;
  if (demonstrating_) {
    demonstrating_ = false;  // the press only stops it
    return;
  }
  if (request.kind == Request::Kind::kPress) {
    const Read read = game_.Reading();
    const char32_t key = game::PressKey(read, request.button, request.x, request.y);
    if (key == 0) return;
    keys.Push(key);
    drag_source_ = game::DragSource(read, request.button, request.x, request.y);
    return;
  }
  if (request.function_key == game::kHintFunctionKey) {
    // Which read takes it is sure only when it is taken.
    keys.Push(screen::FunctionKeyCode(game::kHintFunctionKey));
  } else {
    demonstrating_ = true;
    first_key_ = true;
    next_key_ = now;
  }
}

void Assist::Release(const Request& request, screen::KeyBuffer& keys) {
  if (request.button != screen::kPrimaryButton) return;
  const int source = std::exchange(drag_source_, 0);
  if (source == 0 || demonstrating_) return;
  const char32_t key = game::ReleaseKey(source, request.x, request.y);
  // Whether the press's key became that move's source is sure only when the release is taken.
  if (key != 0) keys.Push(DropCode(source, key));
}

char32_t Assist::OnTake(char32_t code) {
  if (code == screen::FunctionKeyCode(game::kHintFunctionKey)) return game_.HintKey();
  if (code < DropCode(0, U'0') || code > DropCode(game::kPegs, U'0' + game::kPegs)) return 0;
  const int source = static_cast<int>((code - kDropCodes) / kDropStride);
  const bool destination = game_.Reading() == Read::kDestination && game_.State().IMO == source;
  return destination ? U'0' + (code - kDropCodes) % kDropStride : 0;
}

bool Assist::DragCanType() const {
  const Read read = game_.Reading();
  return read == Read::kNone || (read == Read::kDestination && game_.State().IMO == drag_source_);
}

bool Assist::Pointable(int x, int y) const {
  if (drag_source_ != 0 && DragCanType()) return game::ReleaseKey(drag_source_, x, y) != 0;
  return game::Pointable(game_.Reading(), x, y);
}

bool Assist::OnTypedKey(char32_t) {
  if (!demonstrating_) return false;
  demonstrating_ = false;  // the key only stops it and reaches no prompt
  return true;
}

screen::TimePoint Assist::NextDue() const {
  return demonstrating_ ? next_key_ : screen::TimePoint::max();
}

void Assist::OnTimer(screen::TimePoint, screen::KeyBuffer& keys) {
  // A replay, its hold, the completion's pause, the disk count: the demonstration has no key.
  if (demonstrating_ && keys.Empty() && AtReadWithoutHint()) demonstrating_ = false;
}

void Assist::OnWait(screen::TimePoint now, screen::KeyBuffer& keys) {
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
