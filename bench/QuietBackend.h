// A backend that does nothing: the screen services alone, at their own pace.
#pragma once

#include "screen/Backend.h"

namespace bench_support {

class QuietBackend : public screen::Backend {
 public:
  screen::EventResult PumpEvents(screen::KeyBuffer&) override { return {}; }
  screen::EventResult WaitEvents(screen::KeyBuffer&) override { return {}; }
  void Present(const screen::Picture&) override {}
  void PlayTone() override {}
};

}  // namespace bench_support
