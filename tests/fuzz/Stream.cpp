// The typed key of a byte, for both fuzzed streams.
#include "fuzz/Stream.h"

namespace fuzz {

namespace {

// Keys beyond ASCII as the window's text input or the page hand them over: characters of one
// column and of two, blanks that are not the space, a full-width digit (which counts as its
// digit), and numbers that name no character, which the page may send all the same.
constexpr char32_t kOddKeys[16] = {
    0,    0x85,  0xA0,   U'é',   U'　',   U'あ',    U'円',    U'Ａ',
    U'｡', U'５', 0xFFFD, 0xD800, 0x1F600, 0x10FFFF, 0x110000, 0x7FFFFFFF,
};

}  // namespace

char32_t KeyOfByte(std::uint8_t byte) {
  switch (byte) {
    case '\r':
    case '\n':
      return 13;
    case '\t':
    case '\b':
    case 0x1B:
      return byte;
    default:
      break;
  }
  if (byte >= 0x20 && byte <= 0x7F) return byte;
  if (byte >= 0xE0 && byte < 0xF0) return kOddKeys[byte - 0xE0];
  return U'0' + byte % 10;
}

}  // namespace fuzz
