// Writes the game's icon (game/Icon.h) as a PNG file of any size, for the desktop's icon
// theme and the web page's manifest:
//
//   icon_png SIZE FILE
//
// Each pixel of the SIZE x SIZE picture is the average of the icon's pixels under it, weighted
// by how much of each it covers. At a whole multiple of 32 that is every icon pixel repeated
// (nearest neighbour, the picture unchanged); at 16 it is the mean of 2 x 2 pixels and at 48 a
// 1.5-fold enlargement whose shared pixels blend the two neighbours, so no line of the tower
// becomes thicker than the others.
//
// The PNG is 8-bit RGBA, written here so the build needs no image library, and compressed with
// fixed-Huffman deflate whose matches look back one pixel or one row: a scaled icon is made of
// runs and repeated rows, so that is enough.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "game/Icon.h"

namespace {

constexpr int kMaxSize = 4096;

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// Bits in deflate's order: the first bit goes to the lowest place of each byte.
class BitWriter {
 public:
  void Bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
  }
  // A Huffman code goes most significant bit first.
  void Code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  Bytes Finish() {
    if (used_ != 0) out_.push_back(current_);
    return std::move(out_);
  }

 private:
  void Bit(std::uint32_t bit) {
    current_ |= static_cast<std::uint8_t>(bit << used_);
    if (++used_ == 8) {
      out_.push_back(current_);
      current_ = 0;
      used_ = 0;
    }
  }
  Bytes out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed literal/length code of RFC 1951, 3.2.6.
void Symbol(BitWriter& out, int symbol) {
  if (symbol < 144) {
    out.Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    out.Code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    out.Code(symbol - 256, 7);
  } else {
    out.Code(0xC0 + symbol - 280, 8);
  }
}

// The code, extra bits and their count of a value in a table of bases (RFC 1951, 3.2.5).
template <std::size_t N>
void Ranged(BitWriter& out, int value, const std::array<int, N>& base,
            const std::array<int, N>& extra, int first_symbol, bool distance) {
  std::size_t i = N - 1;
  while (base[i] > value) --i;
  if (distance) {
    out.Code(static_cast<std::uint32_t>(i), 5);
  } else {
    Symbol(out, first_symbol + static_cast<int>(i));
  }
  out.Bits(static_cast<std::uint32_t>(value - base[i]), extra[i]);
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// A zlib stream of `data` in one fixed-Huffman block; matches reach back by the distances given.
Bytes Deflate(const Bytes& data, const std::vector<int>& distances) {
  BitWriter out;
  out.Bits(1, 1);  // the last block
  out.Bits(1, 2);  // fixed Huffman codes
  std::size_t i = 0;
  while (i < data.size()) {
    int best_length = 0, best_distance = 0;
    for (int distance : distances) {
      if (distance > 32768 || static_cast<std::size_t>(distance) > i) continue;
      int length = 0;
      while (length < 258 && i + length < data.size() &&
             data[i + length] == data[i + length - distance]) {
        ++length;
      }
      if (length > best_length) best_length = length, best_distance = distance;
    }
    if (best_length >= 3) {
      Ranged(out, best_length, kLengthBase, kLengthExtra, 257, false);
      Ranged(out, best_distance, kDistanceBase, kDistanceExtra, 0, true);
      i += static_cast<std::size_t>(best_length);
    } else {
      Symbol(out, data[i]);
      ++i;
    }
  }
  Symbol(out, 256);             // the end of the block
  Bytes stream = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  const Bytes body = out.Finish();
  stream.insert(stream.end(), body.begin(), body.end());
  const std::uint32_t adler = Adler32(data);
  for (int shift = 24; shift >= 0; shift -= 8) stream.push_back((adler >> shift) & 0xFF);
  return stream;
}

void BigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xFF);
}

void Chunk(Bytes& png, const char type[4], const Bytes& data) {
  BigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  BigEndian(png, Crc32(png.data() + start, png.size() - start));
}

// The icon at size x size, by the area each icon pixel covers of each new pixel.
std::vector<std::uint32_t> Scaled(int size) {
  constexpr int kFrom = game::kIconSize;
  const auto icon = game::IconPixels();
  // Along one axis, in units of 1/(kFrom * size) of the picture: new pixel i spans
  // [i * kFrom, (i + 1) * kFrom), icon pixel j spans [j * size, (j + 1) * size).
  auto overlap = [size](int i, int j) {
    const int lo = std::max(i * kFrom, j * size), hi = std::min((i + 1) * kFrom, (j + 1) * size);
    return std::max(0, hi - lo);
  };
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * size);
  const long long whole = static_cast<long long>(kFrom) * kFrom;  // the area of one new pixel
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      long long sum[4] = {0, 0, 0, 0};
      for (int j = y * kFrom / size; j < kFrom && j * size < (y + 1) * kFrom; ++j) {
        for (int i = x * kFrom / size; i < kFrom && i * size < (x + 1) * kFrom; ++i) {
          const long long weight = static_cast<long long>(overlap(y, j)) * overlap(x, i);
          const std::uint32_t p = icon[j * kFrom + i];
          for (int c = 0; c < 4; ++c) sum[c] += weight * ((p >> (8 * c)) & 0xFF);
        }
      }
      std::uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) {
        pixel |= static_cast<std::uint32_t>((sum[c] + whole / 2) / whole) << (8 * c);
      }
      out[y * size + x] = pixel;
    }
  }
  return out;
}

// The icon as a PNG of `size` x `size` pixels.
Bytes IconPng(int size) {
  const std::vector<std::uint32_t> pixels = Scaled(size);
  const std::size_t stride = 1 + 4 * static_cast<std::size_t>(size);  // a filter byte, then RGBA
  Bytes raw;
  raw.reserve(stride * size);
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < size; ++x) {
      const std::uint32_t argb = pixels[static_cast<std::size_t>(y) * size + x];
      for (int shift : {16, 8, 0, 24}) raw.push_back((argb >> shift) & 0xFF);
    }
  }
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  BigEndian(header, static_cast<std::uint32_t>(size));
  BigEndian(header, static_cast<std::uint32_t>(size));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Deflate(raw, {4, static_cast<int>(stride)}));
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_png SIZE FILE\n");
    return 2;
  }
  const std::string_view size_text(argv[1]);
  int size = 0;
  const auto [end, error] =
      std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
  if (error != std::errc{} || end != size_text.data() + size_text.size() || size < 1 ||
      size > kMaxSize) {
    std::fprintf(stderr, "icon_png: SIZE must be a whole number from 1 to %d\n", kMaxSize);
    return 2;
  }
  const Bytes png = IconPng(size);
  std::FILE* file = std::fopen(argv[2], "wb");
  if (file == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  if (std::fclose(file) != 0 || !written) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
