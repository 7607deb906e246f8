// The buffer of typed keys, oldest first.
#pragma once

#include <array>
#include <cstddef>

namespace screen {

class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 256;

  // Adds a key; a key typed while the buffer is full is dropped (returns false).
  bool Push(char32_t key);
  // Takes the oldest key; returns 0 when the buffer is empty.
  char32_t Take();
  bool Empty() const { return count_ == 0; }
  std::size_t Size() const { return count_; }

 private:
  std::array<char32_t, kCapacity> keys_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

// Maps a character that the window's text input delivers to the key the game
// sees: the full-width digits of an input method count as ASCII digits.
char32_t NormaliseTypedCharacter(char32_t ch);

}  // namespace screen
