// The languages the system asks for, as gettext reads the environment's variables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "screen/sdl/SystemLanguage.h"

namespace screen {
namespace {

TEST(SystemLanguageTest, LocaleNamesGiveTheirLanguage) {
  const std::map<std::string, std::string> cases = {
      {"ja_JP.UTF-8", "ja"}, {"ja", "ja"},       {"en_US.UTF-8", "en"}, {"en-GB", "en"},
      {"de_DE@euro", "de"},  {"pt_BR", "pt"},    {"EN_us", "en"},       {"C", ""},
      {"C.UTF-8", ""},       {"POSIX", ""},      {"", ""},
  };
  for (const auto& [locale, language] : cases) {
    EXPECT_EQ(LocaleLanguage(locale), language) << locale;
  }
}

TEST(SystemLanguageTest, TheEnvironmentAsGettextReadsIt) {
  using Environment = std::map<std::string, std::string>;
  struct Case {
    Environment environment;
    std::vector<std::string> languages;
  };
  const Case cases[] = {
      {{}, {}},
      {{{"LANG", "ja_JP.UTF-8"}}, {"ja"}},
      {{{"LANG", "en_US.UTF-8"}}, {"en"}},
      {{{"LANG", "fr_FR.UTF-8"}}, {"fr"}},
      {{{"LANG", "C.UTF-8"}}, {}},
      {{{"LANG", "POSIX"}}, {}},
      // The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty is the locale.
      {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "de_DE"}}, {"en"}},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US"}}, {"ja"}},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_US"}}, {"en"}},
      {{{"LC_ALL", "C"}, {"LANG", "en_US"}}, {}},
      // Other categories do not speak.
      {{{"LC_CTYPE", "en_US.UTF-8"}, {"LC_TIME", "en_US.UTF-8"}}, {}},
      // LANGUAGE's list comes before the locale, and replaces it...
      {{{"LANGUAGE", "en_GB:ja"}, {"LANG", "ja_JP.UTF-8"}}, {"en", "ja"}},
      {{{"LANGUAGE", "fr:de"}, {"LANG", "ja_JP.UTF-8"}}, {"fr", "de"}},
      {{{"LANGUAGE", "::ja::"}, {"LANG", "en_US.UTF-8"}}, {"ja"}},
      // ...up to a C name in it, the program's own texts...
      {{{"LANGUAGE", "fr:C:en"}, {"LANG", "en_US.UTF-8"}}, {"fr", ""}},
      // ...unless it names nothing...
      {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, {"en"}},
      {{{"LANGUAGE", ":"}, {"LANG", "en_US.UTF-8"}}, {"en"}},
      // ...or the locale is C or missing: then gettext ignores it.
      {{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, {}},
      {{{"LANGUAGE", "en"}}, {}},
      {{{"LANGUAGE", "en"}, {"LC_ALL", "POSIX"}, {"LANG", "ja_JP.UTF-8"}}, {}},
  };
  for (const Case& test : cases) {
    std::string trace;
    for (const auto& [name, value] : test.environment) trace += name + "=" + value + " ";
    SCOPED_TRACE(trace);
    const auto variable = [&test](const char* name) -> std::optional<std::string> {
      const auto found = test.environment.find(name);
      if (found == test.environment.end()) return std::nullopt;
      return found->second;
    };
    EXPECT_EQ(MessagesLanguages(variable), test.languages);
  }
}

#ifdef _WIN32
// Windows's interface language, as the run asks wine for it (tests/windows/wine_run.sh gives wine
// the environment's locale) and names it in HANOI_INTERFACE_LANGUAGE.
TEST(SystemLanguageTest, WindowsAsksForItsInterfaceLanguage) {
  const char* expected = std::getenv("HANOI_INTERFACE_LANGUAGE");
  if (expected == nullptr) GTEST_SKIP() << "the run names no interface language";
  EXPECT_EQ(SystemLanguages(), std::vector<std::string>{expected});
}
#endif

}  // namespace
}  // namespace screen
