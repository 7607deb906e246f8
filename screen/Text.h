// UTF-8 decoding and the column width of a character on the text grid.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace screen {

// What a malformed sequence, or a number that names no character, reads as.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the character that starts at `pos` and moves `pos` past it.
// A malformed sequence yields U+FFFD and consumes one byte, so every input ends.
char32_t DecodeNext(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of `ch`.
void AppendUtf8(std::string& out, char32_t ch);

// ASCII and half-width katakana take one column; every other character two.
constexpr int ColumnWidth(char32_t ch) {
  return (ch < 0x80 || (ch >= 0xFF61 && ch <= 0xFF9F)) ? 1 : 2;
}

// The columns `text` takes on the grid, each character by its ColumnWidth.
std::size_t TextColumns(std::string_view text);

}  // namespace screen
