// The line a fresh copy of the program is asked to show a fault's box for, as the environment
// hands it over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "screen/sdl/Signals.h"
#include "screen/sdl/ProcessEnvironment.h"

namespace screen {
namespace {

void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
  ::_putenv_s(name, value.c_str());
#else
  ::setenv(name, value.c_str(), 1);
#endif
}

TEST(FaultLineTest, OnlyDigitsAskForABoxAndTheRequestIsNotPassedOn) {
  struct Case {
    std::string value;
    std::optional<unsigned> line;
  };
  const Case cases[] = {
      {"42", 42u},
      {"0", 0u},
      {"4294967295", 4294967295u},
      {"4294967296", std::nullopt},  // beyond any line
      {"12x", std::nullopt},
      {"-3", std::nullopt},
      {" 7", std::nullopt},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.value);
    SetVariable(kFaultLineVariable, test.value);
    unsigned line = 99;
    EXPECT_EQ(FaultLineToShow(line), test.line.has_value());
    if (test.line) {
      EXPECT_EQ(line, *test.line);
    }
    EXPECT_EQ(std::getenv(kFaultLineVariable), nullptr);
  }
  unsigned line = 0;
  EXPECT_FALSE(FaultLineToShow(line));  // an ordinary run
}

TEST(FaultLineTest, TheValueTakenIsACopyThatOutlivesTheVariable) {
  // The C runtime may free or reuse the value once the variable is gone or set again.
  SetVariable("HANOI_TEST_TAKEN", "1234567890");
  const std::optional<std::string> taken = TakeEnvironmentVariable("HANOI_TEST_TAKEN");
  SetVariable("HANOI_TEST_TAKEN", "abcdefghij");
  EXPECT_EQ(taken, "1234567890");
  EXPECT_EQ(TakeEnvironmentVariable("HANOI_TEST_TAKEN"), "abcdefghij");
  EXPECT_EQ(std::getenv("HANOI_TEST_TAKEN"), nullptr);
  EXPECT_EQ(TakeEnvironmentVariable("HANOI_TEST_TAKEN"), std::nullopt);
}

}  // namespace
}  // namespace screen
