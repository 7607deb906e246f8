// The input stream's watch finds a fault of the pointer's rules: with a drag's release that types
// its peg at the disk-count prompt planted in the program's answers, the input that the fuzzer
// found it with breaks the drag's rule, and plays clean without it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/InputStream.h"

namespace {

std::vector<std::uint8_t> Input(const char* name) {
  std::ifstream in(std::string(HANOI_PLANTED_INPUTS) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PlantedFaultTest, ADragsReleaseThatTypesAtTheDiskCountPromptBreaksTheDragsRule) {
  const std::vector<std::uint8_t> bytes = Input("drop-at-the-disk-count");
  ASSERT_FALSE(bytes.empty());
  EXPECT_GT(input_stream::Play(bytes).inputs, 0u);  // no rule broken
  EXPECT_DEATH(input_stream::Play(bytes, input_stream::Planted::kDropAtDiskCount),
               "input stream: a drag's release from peg [1-3] to U\\+003[1-3] taken at read");
}

}  // namespace
