// The game's bell on SDL2: queued samples, and a device locked asleep between bells.
#include "screen/sdl/Bell.h"

#include <SDL.h>

#include <chrono>

#include "screen/Tone.h"

namespace screen {
namespace {

constexpr Uint32 kMaxQueuedAudioBytes =
    kToneSampleRate / 1000 * kMaxQueuedToneMilliseconds * sizeof(std::int16_t);

// How long after its last sample a bell is given before the device is quietened: SDL has
// handed the samples to the system by then.
constexpr auto kBellTail = std::chrono::milliseconds(30);

TimePoint Now() { return std::chrono::steady_clock::now(); }

}  // namespace

Bell::Bell() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
  SDL_AudioSpec want{};
  want.freq = kToneSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // ~11 ms: a bell starts soon, and closing drains little
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);  // SDL converts if it must
  if (device_ == 0) return;
  samples_ = MakeBell();
  SDL_PauseAudioDevice(device_, 0);
  SDL_LockAudioDevice(device_);  // quiet until the first bell
  quiet_ = true;
}

Bell::~Bell() {
  if (device_ == 0) return;
  if (quiet_) SDL_UnlockAudioDevice(device_);  // closing waits for the device's thread
  SDL_CloseAudioDevice(device_);
}

void Bell::Ring() {
  if (device_ == 0) return;
  const auto bytes = static_cast<Uint32>(samples_.size() * sizeof(std::int16_t));
  const Uint32 queued = SDL_GetQueuedAudioSize(device_);
  if (queued + bytes > kMaxQueuedAudioBytes) return;
  if (SDL_QueueAudio(device_, samples_.data(), bytes) != 0) return;
  const auto samples = (queued + bytes) / sizeof(std::int16_t);
  end_ = Now() + std::chrono::microseconds(samples * 1000000 / kToneSampleRate) + kBellTail;
  if (quiet_) {
    SDL_UnlockAudioDevice(device_);
    quiet_ = false;
  }
}

void Bell::QuietenWhenPlayed() {
  if (device_ == 0 || quiet_ || Now() < end_) return;
  if (SDL_GetQueuedAudioSize(device_) != 0) {
    end_ = Now() + kBellTail;  // the device is late: look again soon
    return;
  }
  // The device's thread blocks at its next turn on this lock, and sleeps there: a stopped
  // stream simply runs dry. The next bell unlocks it.
  SDL_LockAudioDevice(device_);
  quiet_ = true;
}

}  // namespace screen
