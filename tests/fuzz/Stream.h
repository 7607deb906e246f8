// What the two fuzzed streams (the key stream and the input stream) share: the typed key a byte
// stands for, and what a game played from the bytes tells.
#pragma once

#include <cstdint>

namespace fuzz {

struct Played {
  std::uint64_t inputs = 0;  // keys, and requests of the input stream, handed to the game
  std::uint64_t passes = 0;  // calls of ServiceEvents
};

// 0x20..0x7F the key itself; CR and LF Return; TAB, BS and ESC themselves; 0xE0..0xEF a key
// beyond ASCII (kOddKeys in TypedKeys.cpp); every other byte below 0xF0 the digit of its last
// decimal place. Bytes from 0xF0 on are each stream's own.
char32_t KeyOfByte(std::uint8_t byte);

}  // namespace fuzz
