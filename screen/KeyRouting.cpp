// The player's input through the program's input hook.
#include "screen/KeyRouting.h"

#include "screen/Text.h"

namespace screen {

void KeyRouting::Push(char32_t key) {
  if (hook_ != nullptr && hook_->OnTypedKey(key)) return;
  // Codes above the characters' are the hook's own, answered as they are taken.
  keys_.Push(key < kFunctionKeyCodes ? key : kReplacementCharacter);
}

void KeyRouting::Ask(const Request& request) {
  if (request.kind != Request::Kind::kFunctionKey) {
    pointer_x_ = request.x;
    pointer_y_ = request.y;
  }
  if (hook_ == nullptr) return;
  if (request.kind == Request::Kind::kMove) UpdatePointerShape();
  hook_->OnRequest(request, backend_.Now(), keys_);
  // A press may begin a drag and a release end one, which changes where the hand shows.
  if (request.kind == Request::Kind::kPress || request.kind == Request::Kind::kRelease) {
    UpdatePointerShape();
  }
}

void KeyRouting::UpdatePointerShape() {
  const bool pointable = hook_ != nullptr && pointer_x_ >= 0 && pointer_y_ >= 0 &&
                         hook_->Pointable(pointer_x_, pointer_y_);
  const PointerShape shape = pointable ? PointerShape::kHand : PointerShape::kArrow;
  if (shape == pointer_shape_) return;
  pointer_shape_ = shape;
  backend_.SetPointerShape(shape);
}

std::optional<char32_t> KeyRouting::Take() {
  while (!keys_.Empty()) {
    const char32_t key = keys_.Take();
    if (key < kFunctionKeyCodes) return key;
    if (hook_ == nullptr) continue;
    if (const char32_t answer = hook_->OnTake(key); answer != 0) return answer;
  }
  return std::nullopt;
}

void KeyRouting::RunTimer(TimePoint now) {
  if (hook_ != nullptr && hook_->NextDue() <= now) hook_->OnTimer(now, keys_);
}

}  // namespace screen
