// The number a key stands for.
#include "game/Game.h"

namespace game {

int KeyValue(std::string_view key) {
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0] - '0';
  return 0;
}

}  // namespace game
