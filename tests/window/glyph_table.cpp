// Prints the font's glyph of every character of its argument (UTF-8, written in hexadecimal
// digits, so that it passes unchanged through any system's code page), one a line: the code, the
// width in points and the 16 rows as numbers (bit 15 the leftmost point). For the tests that read
// a text back from the picture point by point.
#include <cstdio>
#include <string>
#include <string_view>

#include "screen/Font.h"
#include "screen/Text.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glyph_table HEX-UTF-8\n");
    return 2;
  }
  std::string text;
  const std::string_view hex = argv[1];
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    text += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t code = screen::DecodeNext(text, pos);
    const screen::Glyph* glyph = screen::FindGlyph(code);
    if (glyph == nullptr) {
      std::fprintf(stderr, "no glyph for U+%04X\n", static_cast<unsigned>(code));
      return 1;
    }
    std::printf("%u %u", static_cast<unsigned>(code), static_cast<unsigned>(glyph->width));
    for (const std::uint16_t row : glyph->rows) std::printf(" %u", static_cast<unsigned>(row));
    std::printf("\n");
  }
  return 0;
}
