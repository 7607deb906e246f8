// Two input hooks as one: each request goes to the first and, unless it stops there, on to the
// second; each hook answers its own codes, timer and waits.
#pragma once

#include <algorithm>

#include "screen/Input.h"
#include "screen/KeyBuffer.h"

namespace app {

// A hook that a HookChain joins to another: a request may stop at it.
class ChainedHook : public screen::InputHook {
 public:
  // A request, as OnRequest takes it; true when it stops here, so that the hook after this one
  // does not hear of it.
  virtual bool Answer(const screen::Request& request, screen::TimePoint now,
                      screen::KeyBuffer& keys) = 0;

  void OnRequest(const screen::Request& request, screen::TimePoint now,
                 screen::KeyBuffer& keys) final {
    Answer(request, now, keys);
  }
};

class HookChain final : public screen::InputHook {
 public:
  // Both must outlive the chain.
  HookChain(ChainedHook& first, ChainedHook& second) : first_(first), second_(second) {}

  void OnRequest(const screen::Request& request, screen::TimePoint now,
                 screen::KeyBuffer& keys) override {
    if (!first_.Answer(request, now, keys)) second_.Answer(request, now, keys);
  }
  // A key kept out of the buffer by the first does not reach the second.
  bool OnTypedKey(char32_t key) override {
    return first_.OnTypedKey(key) || second_.OnTypedKey(key);
  }
  // A code is the one hook's that answers it; the other answers none of it.
  char32_t OnTake(char32_t code) override {
    const char32_t key = first_.OnTake(code);
    return key != 0 ? key : second_.OnTake(code);
  }
  screen::TimePoint NextDue() const override {
    return std::min(first_.NextDue(), second_.NextDue());
  }
  void OnTimer(screen::TimePoint now, screen::KeyBuffer& keys) override {
    if (first_.NextDue() <= now) first_.OnTimer(now, keys);
    if (second_.NextDue() <= now) second_.OnTimer(now, keys);
  }
  // The second may type the wait's key when the first types none.
  void OnWait(screen::TimePoint now, screen::KeyBuffer& keys) override {
    first_.OnWait(now, keys);
    if (keys.Empty()) second_.OnWait(now, keys);
  }
  bool Pointable(int x, int y) const override {
    return first_.Pointable(x, y) || second_.Pointable(x, y);
  }

 private:
  ChainedHook& first_;
  ChainedHook& second_;
};

}  // namespace app
