/*
 * Writes uncompressed BMP files into a byte string. Headers builds the 14-byte file header and the
 * 40-byte info header from the size, bit depth and palette length; the two encoders then append an
 * optional palette and the pixel rows from the bottom row up, padding each row to its stride.
 * Every multi-byte field is written little-endian through Put16 and Put32.
 */
#include "tools/demo_disc/bmp_writer.h"

#include <cstdint>

namespace velmora::demo {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch
constexpr std::uint32_t kPaletteEntries = 256;

void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  // Writes the low 16 bits first, keeping the whole word little-endian.
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Rounds each row up to whole 32-bit words: width 5 at 24 bits is 120 bits, (120 + 31) / 32 = 4
// words, 16 bytes, 15 of pixels and 1 of padding.
std::uint32_t RowStride(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// Both headers; `palette_entries` of 4 bytes each follow them.
std::string Headers(int width, int height, int bits, std::uint32_t palette_entries) {
  // Pixels start right after the headers and palette: 54 for 24 bits, 54 + 1024 = 1078 for 8 bits.
  const std::uint32_t pixel_offset = kFileHeaderSize + kInfoHeaderSize + 4 * palette_entries;
  const std::uint32_t image_size = RowStride(width, bits) * height;
  std::string out;
  out += "BM";
  // The file size field counts the headers, the palette and every padded row.
  Put32(out, pixel_offset + image_size);
  Put32(out, 0);  // reserved
  Put32(out, pixel_offset);
  Put32(out, kInfoHeaderSize);
  Put32(out, width);
  Put32(out, height);  // positive: bottom-up rows
  Put16(out, 1);       // planes
  Put16(out, bits);
  Put32(out, 0);  // no compression
  Put32(out, image_size);
  Put32(out, kPixelsPerMetre);
  Put32(out, kPixelsPerMetre);
  Put32(out, palette_entries);
  Put32(out, 0);  // all colours matter
  return out;
}

void PadRow(std::string& out, size_t row_start, std::uint32_t stride) {
  // Fills the rest of the current row with zeros; it never has to shrink, because the stride is at
  // least the row's pixel bytes, e.g. 15 bytes written with a stride of 16 adds one zero.
  out.append(stride - (out.size() - row_start), '\0');
}

}  // namespace

std::string EncodeBmp24(const Picture& picture) {
  const int width = picture.width();
  std::string out = Headers(width, picture.height(), 24, 0);
  const std::uint32_t stride = RowStride(width, 24);
  // The positive height in the header means bottom-up rows, so the last picture row is written
  // first.
  for (int y = picture.height() - 1; y >= 0; --y) {
    const size_t row_start = out.size();
    for (int x = 0; x < width; ++x) {
      const Rgb pixel = picture.At(x, y);
      // Each pixel is stored blue, green, red.
      out += static_cast<char>(pixel.b);
      out += static_cast<char>(pixel.g);
      out += static_cast<char>(pixel.r);
    }
    PadRow(out, row_start, stride);
  }
  return out;
}

std::string EncodeBmp8(const IndexedPicture& picture) {
  const Canvas<std::uint8_t>& pixels = picture.pixels;
  std::string out = Headers(pixels.width(), pixels.height(), 8, kPaletteEntries);
  for (std::uint32_t i = 0; i < kPaletteEntries; ++i) {
    // Missing entries are written as black, and entries beyond the 256th are never written.
    const Rgb colour = i < picture.palette.size() ? picture.palette[i] : Rgb{};
    out += static_cast<char>(colour.b);
    out += static_cast<char>(colour.g);
    out += static_cast<char>(colour.r);
    // The fourth byte of each palette entry is reserved and left zero.
    out += '\0';
  }
  const std::uint32_t stride = RowStride(pixels.width(), 8);
  for (int y = pixels.height() - 1; y >= 0; --y) {
    const size_t row_start = out.size();
    for (int x = 0; x < pixels.width(); ++x) out += static_cast<char>(pixels.At(x, y));
    PadRow(out, row_start, stride);
  }
  return out;
}

}  // namespace velmora::demo
