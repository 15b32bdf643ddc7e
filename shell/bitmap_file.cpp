/*
 * Checks a bitmap file against its own headers without decoding any pixels. It reads the file
 * header and then either the 12-byte OS/2 core header or an info header of at least 40 bytes. From
 * these it works out where the palette and any colour masks end. It then checks that the pixel
 * data the headers promise fits between the pixel offset and the end of the buffer. Sizes and
 * offsets are held in 64 bits, so no 32-bit header field can overflow the sums.
 */
#include "shell/bitmap_file.h"

#include <cstdint>
#include <cstdlib>

namespace velmora::shell {
namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint64_t kCoreHeaderSize = 12;  // OS/2 form: 16-bit sizes, 3-byte palette entries
constexpr std::uint64_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

// Little-endian value of size bytes at offset, built from the highest byte down; bytes 36 00 00 00
// give 54. The caller keeps offset + size within the buffer.
std::uint32_t Read(std::string_view bytes, size_t offset, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  }
  return value;
}

}  // namespace

bool IsCompleteBitmap(std::string_view bytes) {
  // Eighteen bytes cover the two reads made before the header is known: the pixel offset at 10 and
  // the header size at 14.
  if (bytes.size() < kFileHeaderSize + 4 || bytes.substr(0, 2) != "BM") return false;
  const std::uint64_t pixels_offset = Read(bytes, 10, 4);
  const std::uint64_t header_size = Read(bytes, kFileHeaderSize, 4);
  const bool core = header_size == kCoreHeaderSize;
  if (!core && header_size < kInfoHeaderSize) return false;
  // Once the whole header is in the buffer, every later field read falls inside it: core reads end
  // at byte 26 and info reads end at byte 50.
  if (kFileHeaderSize + header_size > bytes.size()) return false;

  const size_t info = kFileHeaderSize + 4;
  const std::uint64_t width = core ? Read(bytes, info, 2) : Read(bytes, info, 4);
  // Core heights are unsigned 16-bit; info heights are signed 32-bit, where a negative height
  // means top-down rows.
  const std::int64_t height = core ? static_cast<std::int64_t>(Read(bytes, info + 2, 2))
                                   : static_cast<std::int32_t>(Read(bytes, info + 4, 4));
  const std::uint32_t bit_count = core ? Read(bytes, info + 6, 2) : Read(bytes, info + 10, 2);
  const std::uint32_t compression = core ? kRgb : Read(bytes, info + 12, 4);
  const std::uint64_t image_size = core ? 0 : Read(bytes, info + 16, 4);
  const std::uint64_t colours_used = core ? 0 : Read(bytes, info + 28, 4);
  if (!core && static_cast<std::int32_t>(width) <= 0) return false;
  if (width == 0 || height == 0 || bit_count == 0 || bit_count > 32) return false;

  std::uint64_t palette = 0;
  // With no colour count given, the palette has 2^bits entries: 256 entries, or 1024 bytes, for 8
  // bits.
  if (bit_count <= 8) palette = colours_used ? colours_used : (1ull << bit_count);
  std::uint64_t palette_end = kFileHeaderSize + header_size + palette * (core ? 3 : 4);
  // A plain 40-byte header with bit fields is followed by three 4-byte colour masks.
  if (compression == kBitFields && header_size == kInfoHeaderSize) palette_end += 12;
  if (palette_end > pixels_offset || pixels_offset > bytes.size()) return false;

  const std::uint64_t available = bytes.size() - pixels_offset;
  if (compression == kRle8 || compression == kRle4) {
    // Compressed data cannot be sized without decoding it, so only the promised image size is held
    // against the bytes left.
    return image_size > 0 && image_size <= available;
  }
  if (compression != kRgb && compression != kBitFields) return false;
  // Rows are padded to 4 bytes: width 22 at 24 bits gives (528 + 31) / 32 * 4 = 68. Width and bit
  // count are both above zero here, so row is never 0.
  const std::uint64_t row = (width * bit_count + 31) / 32 * 4;
  // Divided, not multiplied: a forged size must not wrap around.
  return static_cast<std::uint64_t>(std::llabs(height)) <= available / row;
}

}  // namespace velmora::shell
