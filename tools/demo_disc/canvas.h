// A grid of pixels with the few shapes the demo pictures are drawn from. Every shape tests the
// centre of each pixel, so the same call always paints the same pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velmora::demo {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

template <typename Pixel>
class Canvas {
 public:
  Canvas(int width, int height, Pixel fill)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Pixel At(int x, int y) const { return pixels_[Index(x, y)]; }

  // Pixels outside the canvas are left alone.
  void Set(int x, int y, Pixel pixel) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) pixels_[Index(x, y)] = pixel;
  }

  // Covers left to right - 1 and top to bottom - 1.
  void FillRect(int left, int top, int right, int bottom, Pixel pixel) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) Set(x, y, pixel);
    }
  }

  // The pixels whose centre lies at a distance from (cx, cy) in [inner, outer).
  void FillRing(double cx, double cy, double inner, double outer, Pixel pixel) {
    Paint(
        [&](double x, double y) {
          const double distance = std::hypot(x - cx, y - cy);
          return distance >= inner && distance < outer;
        },
        pixel);
  }

  void FillDisc(double cx, double cy, double radius, Pixel pixel) {
    FillRing(cx, cy, -1, radius, pixel);
  }

  // A stroke of the given half width around the segment from (x0, y0) to (x1, y1).
  void FillSegment(double x0, double y0, double x1, double y1, double half_width, Pixel pixel) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length_squared = dx * dx + dy * dy;
    Paint(
        [&](double x, double y) {
          const double t =
              length_squared == 0
                  ? 0
                  : std::clamp(((x - x0) * dx + (y - y0) * dy) / length_squared, 0.0, 1.0);
          return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= half_width;
        },
        pixel);
  }

  void FillTriangle(double ax, double ay, double bx, double by, double cx, double cy, Pixel pixel) {
    auto side = [](double px, double py, double qx, double qy, double x, double y) {
      return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    Paint(
        [&](double x, double y) {
          const double s1 = side(ax, ay, bx, by, x, y);
          const double s2 = side(bx, by, cx, cy, x, y);
          const double s3 = side(cx, cy, ax, ay, x, y);
          return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        },
        pixel);
  }

  // Sets every pixel whose centre passes the test.
  template <typename Test>
  void Paint(Test inside, Pixel pixel) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (inside(x + 0.5, y + 0.5)) pixels_[Index(x, y)] = pixel;
      }
    }
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};

using Picture = Canvas<Rgb>;

// An 8-bit picture: indices into a palette of up to 256 colours.
struct IndexedPicture {
  std::vector<Rgb> palette;
  Canvas<std::uint8_t> pixels;
};

}  // namespace velmora::demo
