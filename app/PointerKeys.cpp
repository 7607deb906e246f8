// The pointer and its drags over the screen services' input hook.
#include "app/PointerKeys.h"

#include <utility>

#include "game/Pointer.h"

namespace app {

using game::Read;
using screen::Request;

namespace {

// A drop's place in the key buffer: the code stands for the oldest drop not yet taken.
constexpr char32_t kDropCode = screen::FunctionKeyCode(screen::kF12) + 1;

}  // namespace

bool PointerKeys::Answer(const Request& request, screen::TimePoint, screen::KeyBuffer& keys) {
  switch (request.kind) {
    case Request::Kind::kFunctionKey:
      return false;
    case Request::Kind::kMove:
      return true;
    case Request::Kind::kRelease:
      Release(request, keys);
      return true;
    case Request::Kind::kPress:
      break;
  }
  // A press ends a drag, and one that stops the demonstration begins none.
  drag_source_ = 0;
  if (help_.Demonstrating()) return false;
  const Read read = game_.Reading();
  const char32_t key = game::PressKey(read, request.button, request.x, request.y);
  if (key == 0) return true;
  keys.Push(key);
  drag_source_ = game::DragSource(read, request.button, request.x, request.y);
  return true;
}

void PointerKeys::Release(const Request& request, screen::KeyBuffer& keys) {
  if (request.button != screen::kPrimaryButton) return;
  const int source = std::exchange(drag_source_, 0);
  if (source == 0 || help_.Demonstrating()) return;
  const char32_t key = game::ReleaseKey(source, request.x, request.y);
  // Whether the press's key became that move's source is sure only when the release is taken.
  if (key != 0 && keys.Push(kDropCode)) drops_.push_back({source, key});
}

char32_t PointerKeys::OnTake(char32_t code) {
  if (code != kDropCode || drops_.empty()) return 0;
  const Drop drop = drops_.front();
  drops_.pop_front();
  const bool destination =
      game_.Reading() == Read::kDestination && game_.State().IMO == drop.source;
  return destination ? drop.key : 0;
}

bool PointerKeys::DragCanType() const {
  const Read read = game_.Reading();
  return read == Read::kNone || (read == Read::kDestination && game_.State().IMO == drag_source_);
}

bool PointerKeys::Pointable(int x, int y) const {
  if (drag_source_ != 0 && DragCanType()) return game::ReleaseKey(drag_source_, x, y) != 0;
  return game::Pointable(game_.Reading(), x, y);
}

}  // namespace app
