// Plays every file of the fuzzer's corpus folders as a game (fuzz/KeyStream.h): a broken rule
// aborts, as it does in the fuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "fuzz/KeyStream.h"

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
  std::uint64_t keys = 0;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const key_stream::Played played = key_stream::Play(bytes);
    std::printf("%s: %zu bytes, %llu keys, %llu passes\n", path.filename().c_str(), bytes.size(),
                static_cast<unsigned long long>(played.keys),
                static_cast<unsigned long long>(played.passes));
    keys += played.keys;
  }
  std::printf("%zu games, %llu keys\n", files.size(), static_cast<unsigned long long>(keys));
  return 0;
}
