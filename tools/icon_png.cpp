// Writes the window's icon as a PNG file of any size, for the desktop's icon theme.
//
//   icon_png SIZE FILE
//
// Each pixel of the SIZE x SIZE picture is the average of the icon's pixels under it, weighted
// by how much of each it covers. At a whole multiple of 32 that is every icon pixel repeated
// (nearest neighbour, the picture unchanged); at 16 it is the mean of 2 x 2 pixels and at 48 a
// 1.5-fold enlargement whose shared pixels blend the two neighbours, so no line of the tower
// becomes thicker than the others.
//
// The PNG is written here, uncompressed (deflate's stored blocks), so the build needs no
// image library.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen/Icon.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Crc32(const std::uint8_t* data, std::size_t length, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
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

void PutBig32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(Bytes& out, const char (&type)[5], const Bytes& body) {
  PutBig32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored deflate blocks, each at most 65535 bytes.
Bytes StoredZlib(const Bytes& data) {
  Bytes out = {0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t length = std::min<std::size_t>(data.size() - at, 65535);
    const bool last = at + length == data.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(~length));
    out.push_back(static_cast<std::uint8_t>(~length >> 8));
    out.insert(out.end(), data.begin() + at, data.begin() + at + length);
    at += length;
  } while (at < data.size());
  PutBig32(out, Adler32(data));
  return out;
}

// `argb` holds size x size pixels, row by row; the PNG is 8-bit RGBA.
Bytes Png(const std::vector<std::uint32_t>& argb, int size) {
  Bytes rows;
  rows.reserve(static_cast<std::size_t>(size) * (1 + 4 * size));
  for (int y = 0; y < size; ++y) {
    rows.push_back(0);  // filter: none
    for (int x = 0; x < size; ++x) {
      const std::uint32_t p = argb[y * size + x];
      for (int shift : {16, 8, 0, 24}) rows.push_back(static_cast<std::uint8_t>(p >> shift));
    }
  }
  Bytes header;
  PutBig32(header, static_cast<std::uint32_t>(size));
  PutBig32(header, static_cast<std::uint32_t>(size));
  // Depth 8, RGBA, deflate, the standard filters, no interlace.
  header.insert(header.end(), {8, 6, 0, 0, 0});

  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", StoredZlib(rows));
  PutChunk(out, "IEND", {});
  return out;
}

// The icon at size x size, by the area each icon pixel covers of each new pixel.
std::vector<std::uint32_t> Scaled(int size) {
  constexpr int kFrom = screen::kIconSize;
  const auto icon = screen::IconPixels();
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_png SIZE FILE\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 1 || size > 4096) {
    std::fprintf(stderr, "icon_png: size %s is not between 1 and 4096\n", argv[1]);
    return 2;
  }
  const Bytes png = Png(Scaled(size), size);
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
