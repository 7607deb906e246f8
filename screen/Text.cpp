// UTF-8 decoding and encoding for the text plane and the key buffer.
#include "screen/Text.h"

namespace screen {

namespace {
// Continuation bytes have the form 10xxxxxx, so 0x80 to 0xBF pass.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

std::size_t TextColumns(std::string_view text) {
  std::size_t columns = 0;
  // No step here: DecodeNext moves `pos` by at least one byte, which ends the loop.
  for (std::size_t pos = 0; pos < text.size();) {
    columns += static_cast<std::size_t>(ColumnWidth(DecodeNext(text, pos)));
  }
  return columns;
}

// `pos` must be below text.size(), as the lead byte is read unchecked.
char32_t DecodeNext(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  char32_t ch = 0;
  char32_t least = 0;  // the smallest code of that length: shorter forms are malformed
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, ch = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, ch = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, ch = lead & 0x07, least = 0x10000;
  } else {
    ++pos;
    return kReplacementCharacter;
  }
  // A sequence cut off by the end of the text is refused before the loop could read past it.
  if (text.size() - pos < length) {
    ++pos;
    return kReplacementCharacter;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) {
      // Only the lead is consumed, so the byte that broke the sequence is decoded afresh: E3 41
      // gives U+FFFD, then 'A'.
      ++pos;
      return kReplacementCharacter;
    }
    // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    ch = (ch << 6) | (byte & 0x3F);
  }
  // C0 80, for one, decodes to 0, below its least 0x80.
  if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += length;
  return ch;
}

void AppendUtf8(std::string& out, char32_t ch) {
  // Replaced before the length is chosen, so DecodeNext can read back whatever is written.
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = kReplacementCharacter;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace screen
