// The languages the player's system asks programs to speak, as its own settings say them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace screen {

// The language of a locale's name, in lower case: "ja" for "ja_JP.UTF-8", "en" for "en-GB" or
// "en_US@euro", "pt" for "pt_BR". Empty for the C locale ("C", "C.UTF-8", "POSIX") and for an
// empty name.
std::string LocaleLanguage(std::string_view locale);

// The languages a POSIX system asks a program's messages in, most wanted first, as gettext reads
// them from the environment (`variable` gives a variable's value, none when it is not set). The
// locale is the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. In the C locale,
// or with none of them set, the list is empty: gettext then ignores LANGUAGE as well. Otherwise
// LANGUAGE, when it names anything, decides with its list (names apart by colons, empty ones
// skipped), which ends at a C name, kept as an empty language: the program's own texts. The
// locale's own language decides only when LANGUAGE names nothing.
std::vector<std::string> MessagesLanguages(
    const std::function<std::optional<std::string>(const char*)>& variable);

// The languages the player's system asks for now: the environment's on POSIX
// (MessagesLanguages), the user's interface language on Windows. Empty when it asks for none.
std::vector<std::string> SystemLanguages();

}  // namespace screen
