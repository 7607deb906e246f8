// The small pieces: UTF-8, column widths, typed characters, the fault text, the bell and the
// program's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "screen/Fault.h"
#include "screen/KeyBuffer.h"
#include "screen/RunLogic.h"
#include "screen/Text.h"
#include "screen/Tone.h"
#include "support/ScreenTexts.h"

namespace {

using testing_support::kScreenTexts;

TEST(TextTest, DecodesUtf8AndSurvivesMalformedInput) {
  struct Case {
    std::string_view bytes;
    std::u32string chars;
  } const cases[] = {
      {"a円", U"a円"},
      {"\xE5\x86", U"\uFFFD\uFFFD"},            // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xFF", U"\uFFFD"},
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    // DecodeNext moves pos on itself, so it has to advance on malformed bytes too or this loop
    // would never end. Each rejected byte gives its own U+FFFD: the two bytes of the cut-short
    // case come out as two, the surrogate's three as three.
    for (std::size_t pos = 0; pos < c.bytes.size();) decoded += screen::DecodeNext(c.bytes, pos);
    EXPECT_EQ(decoded, c.chars);
  }
  std::string encoded;
  for (char32_t ch : U"A円𠮷") screen::AppendUtf8(encoded, ch);
  // The range loop over a U"" literal also visits its terminating zero, so AppendUtf8 is called
  // with 0 as well and must append one zero byte, which is the '\0' expected here.
  EXPECT_EQ(encoded, std::string("A円𠮷") + '\0');
}

TEST(TextTest, ColumnWidths) {
  EXPECT_EQ(screen::ColumnWidth(U'?'), 1);
  EXPECT_EQ(screen::ColumnWidth(U'ｱ'), 1);  // half-width katakana
  EXPECT_EQ(screen::ColumnWidth(U'　'), 2);
  EXPECT_EQ(screen::ColumnWidth(U'：'), 2);
  // Being a Latin letter does not make a character narrow: this one takes two columns where the
  // ASCII question mark takes one.
  EXPECT_EQ(screen::ColumnWidth(U'é'), 2);
}

TEST(TextTest, FullWidthDigitsCountAsDigits) {
  EXPECT_EQ(screen::NormaliseTypedCharacter(U'０'), U'0');
  EXPECT_EQ(screen::NormaliseTypedCharacter(U'９'), U'9');
  // Only the digits are folded to ASCII; a full-width letter comes back unchanged.
  EXPECT_EQ(screen::NormaliseTypedCharacter(U'ａ'), U'ａ');
}

TEST(FaultTest, TheMessageNamesTheProgramAndTheLineAndItsPartsGoAroundTheLine) {
  struct Case {
    std::string_view program;
    unsigned line;
    std::string_view message;
  } const cases[] = {
      {"hanoi", 42, "続行不可能なエラーが発生しました hanoi [42行]\r\n"},
      {"%s%n%x", 7, "続行不可能なエラーが発生しました %s%n%x [7行]\r\n"},  // a name, never a format
      {"hanoi", 0, "続行不可能なエラーが発生しました hanoi [0行]\r\n"},
      {"hanoi", 4294967295u, "続行不可能なエラーが発生しました hanoi [4294967295行]\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen::FaultMessage(kScreenTexts, c.program, c.line), c.message);
    // The signal handler and the page put the line between the parts themselves.
    const screen::FaultMessageParts parts = screen::SplitFaultMessage(kScreenTexts, c.program);
    // The head runs through the opening bracket and the tail starts right after the number, so the
    // decimal digits fit between them with no padding.
    EXPECT_EQ(parts.head + std::to_string(c.line) + parts.tail, c.message);
    // The fatal fault's handler writes what was prepared, allocating nothing.
    screen::PreparedFaultMessage prepared;
    prepared.Prepare(kScreenTexts, c.program);
    std::string written;
    // The sink appends whatever it is given, so the message may arrive in several pieces, but they
    // must come in order.
    prepared.Write(screen::LineDigits(c.line), [&written](const char* data, std::size_t length) {
      written.append(data, length);
    });
    EXPECT_EQ(written, c.message);
  }
}

TEST(ToneTest, ABellFadesInAndOutThenFallsSilent) {
  const auto bell = screen::MakeBell(48000);
  // 120 ms at 48 samples a millisecond is 5760 samples: 3840 of tone, then 1920 of silence.
  ASSERT_EQ(bell.size(), 48000u * 120 / 1000);
  const auto loudest = *std::max_element(bell.begin(), bell.end());
  EXPECT_GT(loudest, 5000);
  // Sample 79 * 48 = 3792 lies one millisecond before the tone ends, when the fade should be
  // nearly done. The two edges together must stay below a fifth of the peak: for a peak of 6000,
  // below 1200.
  EXPECT_LT(std::abs(bell.front()) + std::abs(bell[79 * 48]), 2 * loudest / 10);  // soft edges
  const std::size_t tone_end = 48 * 80;
  EXPECT_TRUE(std::all_of(bell.begin() + tone_end, bell.end(), [](auto s) { return s == 0; }));
  EXPECT_GE(bell.size() - tone_end, 48u * 30);  // at least 30 ms apart
}

TEST(ProgramTest, TheNameIsTheExecutablesElseTheOneTheProgramGives) {
  // These are arrays because argv holds pointers to writable characters, which string literals do
  // not convert to.
  char installed[] = "/usr/games/hanoi.bin", empty[] = "", folder[] = "/opt/";
  char* installed_argv[] = {installed, nullptr};
  char* empty_argv[] = {empty, nullptr};
  char* folder_argv[] = {folder, nullptr};
  EXPECT_EQ(screen::ProgramName(1, installed_argv, "given"), "hanoi");
  // With no arguments argv may be null, so the count has to be checked before the first entry is
  // read.
  EXPECT_EQ(screen::ProgramName(0, nullptr, "given"), "given");
  EXPECT_EQ(screen::ProgramName(1, empty_argv, "given"), "given");
  // Nothing follows the last slash here, so the path leaves an empty name and the given one is
  // used.
  EXPECT_EQ(screen::ProgramName(1, folder_argv, "given"), "given");
}

}  // namespace
