// The region-block reader, with a few points tested against the rectangles it gives.
#include <span>

#include "fuzz/fuzz_input.h"
#include "shell/window_regions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velmora::shell::RegionError;
  const velmora::shell::RegionData region = velmora::shell::ReadRegionData(std::span(data, size));
  FUZZ_CHECK(region.error == RegionError::kNone || region.rects.empty());
  // 32 bytes of header and 16 per rectangle.
  if (region.error == RegionError::kNone) FUZZ_CHECK(32 + 16 * region.rects.size() <= size);
  for (const auto& rect : region.rects) {
    region.Contains(rect.left, rect.top);
    region.Contains(rect.right, rect.bottom);
  }
  region.Contains(0, 0);
  return 0;
}
