/*
 * Builds the two window-outline blocks at compile time in the Windows region-data layout and reads
 * such blocks back into rectangles. EncodeBlock writes the 32-byte header (header size, kind,
 * count, rectangle byte size, bounds) and then the nine common rectangles followed by one layout's
 * tabs, all little-endian. The two results are constants whose spans are handed out as they are.
 * ReadRegionData checks the header fields in a fixed order and stops at the first failure, so a
 * damaged block never yields rectangles.
 */
#include "shell/window_regions.h"

#include <array>
#include <cstddef>

namespace velmora::shell {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kRectSize = 16;
constexpr std::uint32_t kRectangleKind = 1;
constexpr RegionRect kBounds{0, 0, 578, 480};

// The left column, the top band and the body: the same in both layouts.
constexpr std::array<RegionRect, 9> kCommonRects = {{
    {2, 0, 65, 91},
    {73, 0, 578, 66},
    {1, 1, 2, 90},
    {65, 1, 66, 480},
    {0, 2, 1, 89},
    {66, 2, 67, 480},
    {67, 72, 578, 480},
    {3, 91, 65, 92},
    {24, 92, 65, 480},
}};

// Tabs along the left edge at the heights of the screenshots.
constexpr std::array<RegionRect, 3> kScreenTabs = {{
    {0, 108, 24, 220},
    {0, 227, 24, 339},
    {0, 345, 24, 457},
}};

// Without screenshots the three tabs start at x 10 instead of 0, and a 1-pixel strip at x 23 from
// y 220 to 457 links them.
constexpr std::array<RegionRect, 4> kNarrowTabs = {{
    {10, 108, 24, 220},
    {23, 220, 24, 457},
    {10, 227, 23, 339},
    {10, 345, 23, 457},
}};

template <std::size_t N>
constexpr void PutLittleEndian(std::array<std::uint8_t, N>& block, std::size_t offset,
                               std::int32_t value) {
  // Converting to unsigned first makes the shifts well defined and writes a negative value as its
  // two's-complement bytes.
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) block[offset + i] = (bits >> (8 * i)) & 0xFF;
}

template <std::size_t N>
constexpr void PutRect(std::array<std::uint8_t, N>& block, std::size_t offset, RegionRect rect) {
  PutLittleEndian(block, offset, rect.left);
  PutLittleEndian(block, offset + 4, rect.top);
  PutLittleEndian(block, offset + 8, rect.right);
  PutLittleEndian(block, offset + 12, rect.bottom);
}

// The block of the common rectangles followed by the layout's tabs, with three zero bytes.
template <std::size_t Tabs>
constexpr auto EncodeBlock(const std::array<RegionRect, Tabs>& tabs) {
  constexpr std::size_t kCount = kCommonRects.size() + Tabs;
  // 32 + 16 × count + 3 bytes: 12 rectangles give 227 and 13 give 243; the braces zero the array,
  // which leaves the last three bytes zero.
  std::array<std::uint8_t, kHeaderSize + kRectSize * kCount + 3> block{};
  PutLittleEndian(block, 0, kHeaderSize);
  PutLittleEndian(block, 4, kRectangleKind);
  PutLittleEndian(block, 8, kCount);
  PutLittleEndian(block, 12, kRectSize * kCount);
  // The bounds fill header bytes 16 to 31, so the first rectangle starts at offset 32.
  PutRect(block, 16, kBounds);
  std::size_t offset = kHeaderSize;
  for (const RegionRect& rect : kCommonRects) {
    PutRect(block, offset, rect);
    offset += kRectSize;
  }
  for (const RegionRect& rect : tabs) {
    PutRect(block, offset, rect);
    offset += kRectSize;
  }
  return block;
}

// constexpr, so both blocks exist for the whole run and the spans returned below stay valid.
constexpr auto kWithScreensBlock = EncodeBlock(kScreenTabs);
constexpr auto kWithoutScreensBlock = EncodeBlock(kNarrowTabs);
static_assert(kWithScreensBlock.size() == 227);
static_assert(kWithoutScreensBlock.size() == 243);

std::uint32_t GetLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value = 0;
  // Starts from the highest byte and shifts it up, so bytes 01 00 00 00 give 1.
  for (std::size_t i = 4; i-- > 0;) value = (value << 8) | bytes[offset + i];
  return value;
}

RegionRect GetRect(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Casting back to int32 restores any negative coordinate written by PutLittleEndian.
  return {static_cast<std::int32_t>(GetLittleEndian(bytes, offset)),
          static_cast<std::int32_t>(GetLittleEndian(bytes, offset + 4)),
          static_cast<std::int32_t>(GetLittleEndian(bytes, offset + 8)),
          static_cast<std::int32_t>(GetLittleEndian(bytes, offset + 12))};
}

RegionData Failed(RegionError error) {
  RegionData data;
  data.error = error;
  return data;
}

}  // namespace

// Each call returns a view of the same static block; callers read it in place.
std::span<const std::uint8_t> RegionWithScreens() { return kWithScreensBlock; }

std::span<const std::uint8_t> RegionWithoutScreens() { return kWithoutScreensBlock; }

// A point is inside when any rectangle holds it; the bounds in the header are not consulted.
bool RegionData::Contains(int x, int y) const {
  for (const RegionRect& rect : rects) {
    if (rect.Contains(x, y)) return true;
  }
  return false;
}

RegionData ReadRegionData(std::span<const std::uint8_t> block) {
  if (block.size() < kHeaderSize) return Failed(RegionError::kTooShort);
  if (GetLittleEndian(block, 0) != kHeaderSize || GetLittleEndian(block, 4) != kRectangleKind) {
    return Failed(RegionError::kBadHeader);
  }
  // 64-bit arithmetic: a damaged count must not wrap around.
  const std::uint64_t count = GetLittleEndian(block, 8);
  // The example of damaging byte 11 to 0x10: count becomes 0x1000000C, and count × 16 is 2^32 +
  // 192, which in 32-bit arithmetic would wrap to the stored 192 and pass.
  if (GetLittleEndian(block, 12) != count * kRectSize) return Failed(RegionError::kBadCount);
  // The subtraction cannot wrap, because the block was already found to hold at least 32 bytes;
  // 255 rectangles need 4080 bytes while a 227-byte block has 195 after the header.
  if (count * kRectSize > block.size() - kHeaderSize) return Failed(RegionError::kTruncated);

  RegionData data;
  data.bounds = GetRect(block, 16);
  // Reserving only after every check keeps the reservation bounded by the block's own size.
  data.rects.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    data.rects.push_back(GetRect(block, kHeaderSize + kRectSize * i));
  }
  return data;
}

}  // namespace velmora::shell
