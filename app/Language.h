// The language of the game's texts, as the player's system asks for one.
#pragma once

#include <span>
#include <string>

#include "game/Texts.h"

namespace app {

// The languages the game's texts are written in.
enum class Language { kJapanese, kEnglish };

// The language for a player whose system asks for `wanted`, ISO 639 codes most wanted first (an
// empty one for the C locale, the program's own texts): the first of them the game speaks, "ja"
// or "en", with the C locale as Japanese. A system that asks only for others gets English, the
// one of the two more players read; one that asks for none gets Japanese, the game's own.
Language ChooseLanguage(std::span<const std::string> wanted);

// The table of the texts in `language`.
const game::Texts& TextsOf(Language language);

}  // namespace app
