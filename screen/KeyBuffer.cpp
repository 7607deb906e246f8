// The ring of typed keys.
#include "screen/KeyBuffer.h"

namespace screen {

bool KeyBuffer::Push(char32_t key) {
  if (count_ == kCapacity) return false;
  // The free slot lies count_ past the oldest key: head_ 250 with 10 keys writes slot 4.
  keys_[(head_ + count_) % kCapacity] = key;
  ++count_;
  return true;
}

char32_t KeyBuffer::Take() {
  if (count_ == 0) return 0;
  const char32_t key = keys_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return key;
}

char32_t NormaliseTypedCharacter(char32_t ch) {
  // U'３' is 3 past U'０', so it becomes U'3'.
  if (ch >= U'０' && ch <= U'９') return U'0' + (ch - U'０');
  return ch;
}

}  // namespace screen
