// The languages the player's system asks for, read from its settings' own names.
#include "screen/sdl/SystemLanguage.h"

namespace screen {

std::string LocaleLanguage(std::string_view locale) {
  const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
  if (language == "C" || language == "POSIX") return {};
  std::string lower;
  for (const char c : language) {
    lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return lower;
}

std::vector<std::string> MessagesLanguages(
    const std::function<std::optional<std::string>(const char*)>& variable) {
  const auto set = [&variable](const char* name) -> std::optional<std::string> {
    std::optional<std::string> value = variable(name);
    if (value && value->empty()) value.reset();
    return value;
  };
  std::optional<std::string> locale = set("LC_ALL");
  if (!locale) locale = set("LC_MESSAGES");
  if (!locale) locale = set("LANG");
  if (!locale || LocaleLanguage(*locale).empty()) return {};

  std::vector<std::string> languages;
  if (const std::optional<std::string> list = set("LANGUAGE")) {
    std::string_view rest = *list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view name = rest.substr(0, colon);
      rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
      if (name.empty()) continue;
      languages.push_back(LocaleLanguage(name));
      // gettext looks no further than a C name: the program's own texts.
      if (languages.back().empty()) break;
    }
  }
  // A LANGUAGE of nothing but colons names no language: the locale's own decides.
  if (languages.empty()) languages.push_back(LocaleLanguage(*locale));
  return languages;
}

}  // namespace screen
