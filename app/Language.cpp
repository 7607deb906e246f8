// The language of the game's texts, as the player's system asks for one.
#include "app/Language.h"

namespace app {

Language ChooseLanguage(std::span<const std::string> wanted) {
  for (const std::string& code : wanted) {
    if (code.empty() || code == "ja") return Language::kJapanese;
    if (code == "en") return Language::kEnglish;
  }
  return wanted.empty() ? Language::kJapanese : Language::kEnglish;
}

const game::Texts& TextsOf(Language language) {
  return language == Language::kEnglish ? game::kEnglish : game::kJapanese;
}

}  // namespace app
