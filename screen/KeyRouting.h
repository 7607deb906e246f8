// The routing of the player's input: typed keys through the program's input hook into the key
// buffer, requests to the hook, the hook's own codes answered as the logic takes them, its timer
// and waits, and the pointer's shape as the hook says.
#pragma once

#include <optional>

#include "screen/Backend.h"
#include "screen/Input.h"
#include "screen/KeyBuffer.h"

namespace screen {

// Where a backend's input arrives. Without a hook a typed key goes into the buffer, a request
// does nothing and the pointer stays an arrow.
class KeyRouting final : public Inbox {
 public:
  // The backend's clock times the requests, and its pointer shows the shape.
  explicit KeyRouting(Backend& backend) : backend_(backend) {}

  // nullptr for none; the hook must outlive its installation.
  void SetHook(InputHook* hook) { hook_ = hook; }

  void Push(char32_t key) override;
  void Ask(const Request& request) override;

  // The oldest key, a code of the hook's as the hook answers it; none when none is left.
  std::optional<char32_t> Take();
  bool Empty() const { return keys_.Empty(); }
  // The hook's timer, when it has come at `now`.
  void RunTimer(TimePoint now);
  // The logic is about to wait for a key and none is buffered: the hook may type one.
  void Waiting(TimePoint now) {
    if (hook_ != nullptr) hook_->OnWait(now, keys_);
  }
  // When the hook's timer is due next; TimePoint::max() when it is not (or there is no hook).
  TimePoint NextDue() const { return hook_ != nullptr ? hook_->NextDue() : TimePoint::max(); }
  // Asks the hook whether the pointer's point does something now, and shows it.
  void UpdatePointerShape();

 private:
  Backend& backend_;
  KeyBuffer keys_;
  InputHook* hook_ = nullptr;
  PointerShape pointer_shape_ = PointerShape::kArrow;
  // The picture point of the pointer's last move, press or release.
  int pointer_x_ = -1, pointer_y_ = -1;
};

}  // namespace screen
