/*
 * This builds the three 121 x 102 screenshots and the 578 x 480 palette background of the shell.
 * The screenshots are drawn with Picture's fill and paint calls. The background asks the shell's
 * region data for both window layouts and paints only the pixels inside either one. Pixels
 * touching the outside get the edge colour; the others take an index from BodyIndex into the
 * palette from BackgroundPalette.
 */
#include "tools/demo_disc/scene_pictures.h"

#include <cmath>
#include <cstdint>

#include "shell/window_regions.h"

namespace velmora::demo {
namespace {

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, double t) {
  // Adding 0.5 before truncating rounds to nearest; for example, Mix(40, 170, 0.5) is 40 + 65 +
  // 0.5 = 105.5, which gives 105.
  return static_cast<std::uint8_t>(from + (to - from) * t + 0.5);
}

Rgb Mix(Rgb from, Rgb to, double t) {
  return {Mix(from.r, to.r, t), Mix(from.g, to.g, t), Mix(from.b, to.b, t)};
}

// The same stars on every run.
class FixedRandom {
 public:
  int Below(int limit) {
    // This is a linear congruential step from a fixed seed, so every run yields the same sequence;
    // only bits 16 and up feed the result.
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(limit));
  }

 private:
  std::uint32_t state_ = 20030401u;
};

Picture Landscape() {
  Picture p(kScreenshotWidth, kScreenshotHeight, {});
  for (int y = 0; y < kScreenshotHeight; ++y) {
    p.FillRect(0, y, kScreenshotWidth, y + 1, Mix({40, 90, 200}, {170, 210, 255}, y / 60.0));
  }
  p.FillDisc(92, 22, 11, {255, 220, 60});
  // Paint colours every pixel whose centre satisfies the predicate, so each call lays down a
  // sine-edged hill, with the second one drawn in front.
  p.Paint([](double x, double y) { return y > 62 + 10 * std::sin(x / 14); }, {40, 150, 60});
  p.Paint([](double x, double y) { return y > 78 + 6 * std::sin(x / 9 + 2); }, {20, 110, 40});
  p.FillRect(24, 58, 40, 74, {150, 70, 40});
  p.FillTriangle(20, 58, 44, 58, 32, 46, {200, 40, 30});
  return p;
}

Picture NightSky() {
  Picture p(kScreenshotWidth, kScreenshotHeight, {8, 8, 32});
  FixedRandom random;
  for (int i = 0; i < 90; ++i) {
    // Below(106) gives 0 to 105, so star brightness runs from 150 to 255.
    const std::uint8_t light = static_cast<std::uint8_t>(150 + random.Below(106));
    p.Set(random.Below(kScreenshotWidth), random.Below(kScreenshotHeight), {light, light, light});
  }
  p.FillDisc(60, 52, 22, {200, 120, 60});
  p.FillRing(60, 52, 27, 31, {230, 200, 150});
  p.FillDisc(52, 44, 6, {230, 160, 90});
  return p;
}

Picture TileBoard() {
  const Rgb colours[] = {{220, 50, 50}, {50, 180, 70}, {60, 100, 220}, {240, 200, 40}};
  Picture p(kScreenshotWidth, kScreenshotHeight, {30, 30, 30});
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 7; ++column) {
      const int left = 4 + column * 16;
      const int top = 4 + row * 16;
      p.FillRect(left, top, left + 14, top + 14,
                 colours[(row * 3 + column * 5 + row * column) % 4]);
      p.FillRect(left, top, left + 14, top + 2, {255, 255, 255});
    }
  }
  return p;
}

// Palette of the background.
constexpr std::uint8_t kOutside = 0;
// The band takes indices 7 to 38 and the body 40 to 103, so the palette has 104 entries.
constexpr std::uint8_t kEdge = 1;
constexpr std::uint8_t kTab = 2;
constexpr std::uint8_t kDiscSilver = 3;
constexpr std::uint8_t kDiscShine = 4;
constexpr std::uint8_t kDiscHole = 5;
constexpr std::uint8_t kButtonColumn = 6;
constexpr std::uint8_t kBandFirst = 7;   // horizontal blend of the title band
constexpr std::uint8_t kBodyFirst = 40;  // vertical blend of the body
constexpr int kBandSteps = 32;
constexpr int kBodySteps = 64;

std::vector<Rgb> BackgroundPalette() {
  std::vector<Rgb> palette(kBodyFirst + kBodySteps);
  palette[kOutside] = {0, 0, 0};
  palette[kEdge] = {120, 170, 240};
  palette[kTab] = {150, 20, 20};
  palette[kDiscSilver] = {190, 195, 205};
  palette[kDiscShine] = {235, 240, 250};
  palette[kDiscHole] = {20, 30, 70};
  palette[kButtonColumn] = {20, 42, 100};
  for (int i = 0; i < kBandSteps; ++i) {
    // Dividing by steps - 1 makes the first and last entries equal the two end colours exactly.
    palette[kBandFirst + i] = Mix({10, 20, 70}, {30, 70, 170}, i / (kBandSteps - 1.0));
  }
  for (int i = 0; i < kBodySteps; ++i) {
    palette[kBodyFirst + i] = Mix({25, 50, 120}, {8, 16, 50}, i / (kBodySteps - 1.0));
  }
  return palette;
}

// Colour of a body pixel before edges are drawn: band, disc logo, tabs, button column, body.
std::uint8_t BodyIndex(int x, int y) {
  // The band spreads x 73 to 577 over 32 steps: x = 73 gives index 7, and x = 577 gives 504 * 32 /
  // 505 = 31, so index 38.
  if (y < 66 && x >= 73) return kBandFirst + (x - 73) * kBandSteps / (578 - 73);
  if (x < 67 && y < 92) {
    // The distance is measured from the pixel centre to (33, 46). Up to 5 is the hole, 14 to 18
    // the shine ring, up to 28 silver, and the rest of the 67 x 92 corner is button column.
    const double distance = std::hypot(x + 0.5 - 33, y + 0.5 - 46);
    if (distance < 5) return kDiscHole;
    if (distance < 28) return (distance > 14 && distance < 18) ? kDiscShine : kDiscSilver;
    return kButtonColumn;
  }
  if (x < 24) return kTab;
  if (x >= 466 && y >= 72) return kButtonColumn;
  // y from 0 to 479 maps to body steps 0 to 63; for example, y = 479 gives 479 * 64 / 480 = 63.
  return kBodyFirst + y * kBodySteps / 480;
}

}  // namespace

Picture ScreenshotPicture(int number) {
  switch (number) {
    case 1:
      return Landscape();
    case 2:
      return NightSky();
    default:
      return TileBoard();
  }
}

IndexedPicture BackgroundPicture() {
  const shell::RegionData with_screens = shell::ReadRegionData(shell::RegionWithScreens());
  const shell::RegionData without_screens = shell::ReadRegionData(shell::RegionWithoutScreens());
  auto body = [&](int x, int y) {
    // One picture serves both layouts, because a pixel counts as body when either outline contains
    // it.
    return with_screens.Contains(x, y) || without_screens.Contains(x, y);
  };
  IndexedPicture picture{BackgroundPalette(), Canvas<std::uint8_t>(578, 480, kOutside)};
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 578; ++x) {
      if (!body(x, y)) continue;
      // At the canvas border these tests ask about coordinates one pixel outside the canvas, and
      // Contains decides them.
      const bool edge = !body(x - 1, y) || !body(x + 1, y) || !body(x, y - 1) || !body(x, y + 1);
      picture.pixels.Set(x, y, edge ? kEdge : BodyIndex(x, y));
    }
  }
  return picture;
}

}  // namespace velmora::demo
