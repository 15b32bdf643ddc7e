/*
 * Tests the two outline blocks against expectations written out independently: header words and
 * trailing zeros, the decoded rectangles, their order and extent, sample points inside and
 * outside, and how ReadRegionData rejects damaged copies. Layouts() pairs each block with its
 * expected size, count and tabs so the tests loop over both layouts.
 */
#include "shell/window_regions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velmora::shell {
namespace {

// Decodes a little-endian word with its own shifts instead of the reader's helper; the top byte is
// cast to 32-bit unsigned before its 24-bit shift.
std::uint32_t WordAt(std::span<const std::uint8_t> block, std::size_t offset) {
  return block[offset] | block[offset + 1] << 8 | block[offset + 2] << 16 |
         static_cast<std::uint32_t>(block[offset + 3]) << 24;
}

struct Layout {
  const char* name;
  std::span<const std::uint8_t> block;
  std::size_t size;
  std::uint32_t count;
  std::vector<RegionRect> tabs;  // the rectangles after the nine shared ones
};

// Written out here rather than taken from window_regions.cpp, so an edit to the common rectangles
// there makes these tests fail.
const std::vector<RegionRect> kShared = {
    {2, 0, 65, 91},   {73, 0, 578, 66},   {1, 1, 2, 90},   {65, 1, 66, 480},  {0, 2, 1, 89},
    {66, 2, 67, 480}, {67, 72, 578, 480}, {3, 91, 65, 92}, {24, 92, 65, 480},
};

std::vector<Layout> Layouts() {
  return {
      {"with screens",
       RegionWithScreens(),
       227,
       12,
       {{0, 108, 24, 220}, {0, 227, 24, 339}, {0, 345, 24, 457}}},
      {"without screens",
       RegionWithoutScreens(),
       243,
       13,
       {{10, 108, 24, 220}, {23, 220, 24, 457}, {10, 227, 23, 339}, {10, 345, 23, 457}}},
  };
}

TEST(WindowRegionsTest, BlocksHoldTheStoredHeaderRectanglesAndTrailingZeros) {
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    const auto block = layout.block;
    ASSERT_EQ(block.size(), layout.size);
    EXPECT_EQ(WordAt(block, 0), 32u);
    EXPECT_EQ(WordAt(block, 4), 1u);
    EXPECT_EQ(WordAt(block, 8), layout.count);
    EXPECT_EQ(WordAt(block, 12), 16 * layout.count);
    // The last three bytes of each block must be zero.
    for (std::size_t i = block.size() - 3; i < block.size(); ++i) EXPECT_EQ(block[i], 0) << i;

    const RegionData data = ReadRegionData(block);
    ASSERT_EQ(data.error, RegionError::kNone);
    EXPECT_EQ(data.bounds, (RegionRect{0, 0, 578, 480}));
    std::vector<RegionRect> expected = kShared;
    expected.insert(expected.end(), layout.tabs.begin(), layout.tabs.end());
    EXPECT_EQ(data.rects, expected);
  }
}

TEST(WindowRegionsTest, RectanglesAreOrderedByTopThenLeftAndStayInsideTheBounds) {
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    const RegionData data = ReadRegionData(layout.block);
    for (std::size_t i = 0; i < data.rects.size(); ++i) {
      const RegionRect& rect = data.rects[i];
      EXPECT_LT(rect.left, rect.right);
      EXPECT_LT(rect.top, rect.bottom);
      EXPECT_GE(rect.left, data.bounds.left);
      // Only the left, right and bottom edges are checked against the bounds; tops are covered by
      // the order check, whose first rectangle starts at y 0.
      EXPECT_LE(rect.bottom, data.bounds.bottom);
      EXPECT_LE(rect.right, data.bounds.right);
      if (i > 0) {
        const RegionRect& before = data.rects[i - 1];
        EXPECT_TRUE(before.top < rect.top || (before.top == rect.top && before.left < rect.left))
            << "rectangle " << i;
      }
    }
  }
}

// The gap between the left column, the top band and the body shows the desktop in both layouts.
TEST(WindowRegionsTest, GapBetweenColumnBandAndBodyIsOutside) {
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    const RegionData data = ReadRegionData(layout.block);
    // (67, 0) lies between the column, which ends before x 65, and the band, which starts at x 73;
    // (72, 71) is below the band, which ends before y 66, and above the body, which starts at y
    // 72.
    EXPECT_FALSE(data.Contains(67, 0));
    EXPECT_FALSE(data.Contains(72, 71));
    EXPECT_FALSE(data.Contains(73, 66));
    EXPECT_FALSE(data.Contains(577, 71));
    // Right and bottom edges are exclusive: (578, 100) and (100, 480) lie just past the bounds,
    // while (577, 479) is the body's last pixel.
    EXPECT_FALSE(data.Contains(578, 100));
    EXPECT_FALSE(data.Contains(100, 480));
    // (73, 65) is the bottom-left pixel of the band {73, 0, 578, 66}.
    EXPECT_TRUE(data.Contains(73, 65));
    EXPECT_TRUE(data.Contains(577, 479));
    EXPECT_TRUE(data.Contains(66, 479));
  }
  // The screenshot tabs start at x 0, while the narrow tabs start at x 10, so (9, 108) falls
  // outside.
  EXPECT_TRUE(ReadRegionData(RegionWithScreens()).Contains(0, 108));
  EXPECT_FALSE(ReadRegionData(RegionWithoutScreens()).Contains(9, 108));
}

TEST(WindowRegionsTest, DamagedBlocksGiveAnErrorAndNoRectangles) {
  const auto good = RegionWithScreens();
  // Each damaged case is a full copy of the good block with a single byte overwritten.
  auto damaged = [&](std::size_t offset, std::uint8_t byte) {
    std::vector<std::uint8_t> copy(good.begin(), good.end());
    copy[offset] = byte;
    return copy;
  };
  const std::vector<std::uint8_t> cut_in_header(good.begin(), good.begin() + 31);
  // 32 + 176 + 8 = 216 bytes: the header still claims 12 rectangles (192 bytes), but only 184
  // follow it, so the reader reports kTruncated.
  const std::vector<std::uint8_t> cut_in_rects(good.begin(), good.begin() + 32 + 16 * 11 + 8);
  const struct {
    const char* name;
    std::vector<std::uint8_t> block;
    RegionError error;
  } cases[] = {
      {"empty", {}, RegionError::kTooShort},
      {"cut in the header", cut_in_header, RegionError::kTooShort},
      {"header size 33", damaged(0, 33), RegionError::kBadHeader},
      {"kind 2", damaged(4, 2), RegionError::kBadHeader},
      {"count 13 with 192 bytes", damaged(8, 13), RegionError::kBadCount},
      {"rectangle part 193 bytes", damaged(12, 193), RegionError::kBadCount},
      {"cut in the rectangles", cut_in_rects, RegionError::kTruncated},
      {"huge count", damaged(11, 0x10), RegionError::kBadCount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RegionData data = ReadRegionData(c.block);
    EXPECT_EQ(data.error, c.error);
    EXPECT_TRUE(data.rects.empty());
  }
}

// Raising the count and the stored size together keeps them consistent, so the count check passes
// and the length check has to catch it.
TEST(WindowRegionsTest, CountAndSizeRaisedTogetherPastTheEndIsTruncated) {
  std::vector<std::uint8_t> block(RegionWithScreens().begin(), RegionWithScreens().end());
  block[8] = 0xFF;  // 255 rectangles
  block[12] = 0xF0;
  // Bytes 12 and 13 together make 0x0FF0 = 4080 = 255 × 16, far more than the 195 bytes after the
  // header.
  block[13] = 0x0F;  // 4080 bytes
  EXPECT_EQ(ReadRegionData(block).error, RegionError::kTruncated);
}

}  // namespace
}  // namespace velmora::shell
