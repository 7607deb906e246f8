// The libFuzzer target: each input is a stream of keys for one game (fuzz/KeyStream.h). At its
// end it tells how many keys the game was given, and how many a second.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/KeyStream.h"

namespace {

std::uint64_t keys_tried = 0;
std::uint64_t games_played = 0;
const auto started = std::chrono::steady_clock::now();

void TellKeysTried() {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(stderr, "key stream: %llu keys tried in %llu games and %.0f s, %.0f keys/s\n",
               static_cast<unsigned long long>(keys_tried),
               static_cast<unsigned long long>(games_played), seconds,
               seconds > 0 ? static_cast<double>(keys_tried) / seconds : 0.0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit(TellKeysTried);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  keys_tried += key_stream::Play({data, size}).keys;
  ++games_played;
  return 0;
}
