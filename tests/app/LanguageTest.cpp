// The language of the texts for the languages a player's system asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Language.h"

namespace app {
namespace {

TEST(LanguageTest, TheFirstLanguageTheGameSpeaksDecides) {
  struct Case {
    std::vector<std::string> wanted;
    Language language;
  };
  const Case cases[] = {
      {{}, Language::kJapanese},            // nothing asked: the game's own
      {{""}, Language::kJapanese},          // the C locale: the game's own
      {{"ja"}, Language::kJapanese},
      {{"en"}, Language::kEnglish},
      {{"fr"}, Language::kEnglish},         // only others: the one more players read
      {{"fr", "de"}, Language::kEnglish},
      {{"fr", "ja", "en"}, Language::kJapanese},
      {{"de", "en", "ja"}, Language::kEnglish},
      {{"fr", ""}, Language::kJapanese},    // a C name in LANGUAGE's list after another
      {{"jav"}, Language::kEnglish},        // Javanese is not Japanese
  };
  for (const Case& test : cases) {
    std::string trace;
    for (const std::string& code : test.wanted) trace += "[" + code + "]";
    SCOPED_TRACE(trace);
    EXPECT_EQ(ChooseLanguage(test.wanted), test.language);
  }
}

}  // namespace
}  // namespace app
