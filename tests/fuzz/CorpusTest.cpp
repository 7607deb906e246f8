// Plays every file of a fuzzed stream's corpus folders (the build names the stream,
// HANOI_FUZZED_STREAM) as a game: a broken rule aborts, as it does in the fuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "fuzz/InputStream.h"
#include "fuzz/KeyStream.h"

namespace stream = HANOI_FUZZED_STREAM;

int main(int argc, char** argv) {
  std::set<std::filesystem::path> files;  // in order of their names, whatever the file system's
  for (int i = 1; i < argc; ++i) {
    for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
      if (entry.is_regular_file()) files.insert(entry.path());
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER...: no files found\n", argv[0]);
    return 2;
  }
  std::uint64_t inputs = 0;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const fuzz::Played played = stream::Play(bytes);
    std::printf("%s: %zu bytes, %llu %s, %llu passes\n", path.filename().c_str(), bytes.size(),
                static_cast<unsigned long long>(played.inputs), stream::kInputs,
                static_cast<unsigned long long>(played.passes));
    inputs += played.inputs;
  }
  std::printf("%zu games, %llu %s\n", files.size(), static_cast<unsigned long long>(inputs),
              stream::kInputs);
  return 0;
}
