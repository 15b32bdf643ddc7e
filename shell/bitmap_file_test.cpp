/*
 * Tests IsCompleteBitmap on files built byte by byte. A helper writes a minimal whole bitmap with
 * a 40-byte info header, a full palette and padded rows. Whole files pass: bottom-up and top-down
 * rows, RLE8, and an OS/2 core header. Each failing case changes one field or cuts the bytes, so
 * that the headers promise more than the file holds.
 */
#include "shell/bitmap_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace velmora::shell {
namespace {

// Writes value little-endian into size bytes, the mirror of the reader: 40 in 4 bytes becomes 28
// 00 00 00.
void Put(std::string& bytes, size_t offset, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A whole bitmap with a 40-byte info header: palette for 8 bits and less, rows padded to 4.
std::string Bitmap(int width, int height, int bits, std::uint32_t compression = 0,
                   std::uint32_t image_size = 0) {
  // Palette size in bytes: at 8 bits, 256 entries of 4 bytes make 1024.
  const std::uint32_t palette = bits <= 8 ? (1u << bits) * 4 : 0;
  const std::uint32_t offset = 14 + 40 + palette;
  const std::uint32_t row = (width * bits + 31) / 32 * 4;
  // Compressed files hold exactly image_size bytes of data. Raw files hold the height's size times
  // the padded row, such as 22 rows of 68 bytes, 1496, at width 22 and 24 bits.
  const std::uint32_t pixels = compression ? image_size : row * std::abs(height);
  std::string bytes(offset + pixels, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put(bytes, 2, bytes.size(), 4);
  Put(bytes, 10, offset, 4);
  Put(bytes, 14, 40, 4);
  Put(bytes, 18, width, 4);
  // A negative height keeps its two's-complement bits, so the reader sees it as a top-down bitmap.
  Put(bytes, 22, static_cast<std::uint32_t>(height), 4);
  Put(bytes, 26, 1, 2);
  Put(bytes, 28, bits, 2);
  Put(bytes, 30, compression, 4);
  Put(bytes, 34, image_size, 4);
  return bytes;
}

TEST(BitmapFileTest, WholeBitmapsPass) {
  for (int bits : {1, 4, 8, 24, 32}) {
    EXPECT_TRUE(IsCompleteBitmap(Bitmap(22, 22, bits))) << bits;
    EXPECT_TRUE(IsCompleteBitmap(Bitmap(19, -19, bits))) << bits << " top-down";
  }
  // Passes with only 1000 bytes of data for 578 by 480 pixels, because RLE data is held only
  // against its stated image size.
  EXPECT_TRUE(IsCompleteBitmap(Bitmap(578, 480, 8, 1, 1000)));  // RLE8
  // Width 8 at 1 bit gives 4-byte rows. The 2-entry palette takes 6 bytes, so the pixels start at
  // 32.
  std::string core(14 + 12 + 2 * 3 + 4 * 2, '\0');  // OS/2 header, 2 colours, 2 rows of 4 bytes
  core[0] = 'B';
  core[1] = 'M';
  Put(core, 10, 14 + 12 + 6, 4);
  Put(core, 14, 12, 4);
  // The core fields are 16 bits each: width 8, height 2, planes 1, 1 bit per pixel.
  Put(core, 18, 8, 2);
  Put(core, 20, 2, 2);
  Put(core, 22, 1, 2);
  Put(core, 24, 1, 2);
  EXPECT_TRUE(IsCompleteBitmap(core));
}

TEST(BitmapFileTest, CutOrOverpromisingFilesFail) {
  const std::string whole = Bitmap(22, 22, 24);
  std::string taller = whole;
  // Height 23 needs 23 rows of 68 bytes, one more than the file holds.
  Put(taller, 22, 23, 4);
  std::string huge = whole;
  // The row is then billions of bytes, so 1496 bytes hold zero rows; multiplying height by row
  // instead would reach about 2^63.
  Put(huge, 18, 0x7FFFFFFF, 4);
  Put(huge, 22, 0x7FFFFFFF, 4);
  std::string rle_overpromise = Bitmap(22, 22, 8, 1, 100);
  // Promises 101 bytes of RLE data where only 100 follow the offset.
  Put(rle_overpromise, 34, 101, 4);
  std::string palette_cut = Bitmap(22, 22, 8);
  // Offset 154 lies before the palette end at 14 + 40 + 1024 = 1078.
  Put(palette_cut, 10, 14 + 40 + 100, 4);  // pixels start inside the palette
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"junk", "not a picture at all, just text"},
      {"no BM", "XY" + whole.substr(2)},
      {"cut in the pixels", whole.substr(0, whole.size() - 1)},
      {"cut in the header", whole.substr(0, 30)},
      {"one row more than the file holds", taller},
      {"forged size", huge},
      {"RLE data past the end", rle_overpromise},
      {"pixels inside the palette", palette_cut},
      {"zero width", Bitmap(0, 22, 24)},
      {"unknown compression", Bitmap(22, 22, 24, 9, 10)},
  };
  for (const auto& c : cases) EXPECT_FALSE(IsCompleteBitmap(c.bytes)) << c.name;
}

}  // namespace
}  // namespace velmora::shell
