// The two outlines of the shell window, stored as the program has always stored them: blocks in
// the Windows region-data layout (a 32-byte header, 16 bytes per rectangle, three zero bytes),
// handed whole to region creation.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velmora::shell {

// Covers the pixels from left to right - 1 and from top to bottom - 1.
struct RegionRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const RegionRect&) const = default;
};

// Layout with the three screenshots: 12 rectangles, 227 bytes.
std::span<const std::uint8_t> RegionWithScreens();
// Layout without screenshots: 13 rectangles, 243 bytes.
std::span<const std::uint8_t> RegionWithoutScreens();

enum class RegionError {
  kNone,
  kTooShort,   // smaller than the header
  kBadHeader,  // header size is not 32 or the kind is not a rectangle list
  kBadCount,   // rectangle part size does not match the count
  kTruncated,  // the rectangles run past the end of the block
};

struct RegionData {
  RegionError error = RegionError::kNone;
  RegionRect bounds;
  std::vector<RegionRect> rects;  // in stored order; empty on error

  bool Contains(int x, int y) const;
};

// Reads a block as region creation would; a damaged block gives an error and no rectangles.
RegionData ReadRegionData(std::span<const std::uint8_t> block);

}  // namespace velmora::shell
