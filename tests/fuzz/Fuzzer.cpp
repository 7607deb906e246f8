// The libFuzzer target of one fuzzed stream (the build names it, HANOI_FUZZED_STREAM): each input
// is a game played from its bytes. At its end it tells how many inputs the games were given, and
// how many a second.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "fuzz/InputStream.h"
#include "fuzz/KeyStream.h"

namespace {

namespace stream = HANOI_FUZZED_STREAM;

std::uint64_t inputs_tried = 0;
std::uint64_t games_played = 0;
const auto started = std::chrono::steady_clock::now();

void TellInputsTried() {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(stderr, "%s: %llu %s tried in %llu games and %.0f s, %.0f %s/s\n", stream::kName,
               static_cast<unsigned long long>(inputs_tried), stream::kInputs,
               static_cast<unsigned long long>(games_played), seconds,
               seconds > 0 ? static_cast<double>(inputs_tried) / seconds : 0.0, stream::kInputs);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit(TellInputsTried);
  return 0;
}

namespace {

#ifdef HANOI_FUZZED_INPUT_STREAM
// With HANOI_PLANTED_FAULT=drop-at-disk-count, the input stream's watch plants the fault it knows
// of, to show how soon its checks find it.
const input_stream::Planted planted = [] {
  const char* named = std::getenv("HANOI_PLANTED_FAULT");
  return named != nullptr && std::string_view(named) == "drop-at-disk-count"
             ? input_stream::Planted::kDropAtDiskCount
             : input_stream::Planted::kNone;
}();
#endif

fuzz::Played PlayOne(std::span<const std::uint8_t> bytes) {
#ifdef HANOI_FUZZED_INPUT_STREAM
  return stream::Play(bytes, planted);
#else
  return stream::Play(bytes);
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  inputs_tried += PlayOne({data, size}).inputs;
  ++games_played;
  return 0;
}
