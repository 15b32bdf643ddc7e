/*
 * Draws the window's button pictures: each glyph function paints a shape in the glyph colour onto
 * a square Picture already filled with the ground colour. ButtonPictures draws every button twice,
 * as name.bmp in the unlit colours and nameover.bmp in the lit ones. Close and min get the red
 * colours and the rest the blue ones; find is 19 pixels square and the others 22.
 */
#include "tools/demo_disc/button_pictures.h"

#include <cmath>
#include <functional>
#include <utility>

namespace velmora::demo {
namespace {

struct Colours {
  Rgb ground;
  Rgb glyph;
};

// The window's own panel colours under the unlit pictures; the lit ones glow.
constexpr Colours kRedUnlit{{190, 0, 0}, {255, 255, 255}};
constexpr Colours kRedLit{{255, 96, 32}, {255, 236, 64}};
constexpr Colours kBlueUnlit{{13, 56, 150}, {255, 255, 255}};
constexpr Colours kBlueLit{{48, 132, 240}, {255, 236, 64}};

using Glyph = std::function<void(Picture&, Rgb)>;

// Two segments crossing at the centre, from corner to opposite corner of the square 6 to 16.
void Close(Picture& p, Rgb c) {
  p.FillSegment(6, 6, 16, 16, 1.6, c);
  p.FillSegment(16, 6, 6, 16, 1.6, c);
}

void Minimise(Picture& p, Rgb c) { p.FillRect(5, 14, 17, 17, c); }

void Find(Picture& p, Rgb c) {
  p.FillRing(8, 8, 3.5, 5.5, c);
  p.FillSegment(11.5, 11.5, 16, 16, 1.4, c);
}

// A die showing five.
void Games(Picture& p, Rgb c) {
  // Reads the ground colour from corner (0, 0), which the die does not cover, so the pips can be
  // cut back out of the die in that colour.
  const Rgb ground = p.At(0, 0);
  p.FillRect(4, 4, 18, 18, c);
  for (const auto& [x, y] :
       {std::pair{7.5, 7.5}, {14.5, 7.5}, {11, 11}, {7.5, 14.5}, {14.5, 14.5}}) {
    p.FillDisc(x, y, 1.5, ground);
  }
}

// A list of three bulleted lines.
void Catalog(Picture& p, Rgb c) {
  for (int top : {5, 10, 15}) {
    p.FillRect(4, top, 6, top + 2, c);
    p.FillRect(8, top, 18, top + 2, c);
  }
}

// A gear: a ring with eight teeth round a hole.
void Options(Picture& p, Rgb c) {
  p.FillRing(11, 11, 2.5, 6, c);
  for (int i = 0; i < 8; ++i) {
    // Steps of pi / 4 put eight teeth 45 degrees apart, each reaching 8 pixels from the centre,
    // beyond the ring's outer radius of 6.
    const double angle = i * 3.14159265358979 / 4;
    p.FillSegment(11, 11, 11 + 8 * std::cos(angle), 11 + 8 * std::sin(angle), 1.2, c);
  }
  // Must come after the teeth: each tooth starts at the centre (11, 11) and covers the hole, and
  // repainting the disc in the corner's ground colour opens it again.
  p.FillDisc(11, 11, 2.5, p.At(0, 0));
}

// A question mark: the upper half of a ring, a stem and a dot.
void Help(Picture& p, Rgb c) {
  p.Paint(
      [](double x, double y) {
        const double distance = std::hypot(x - 11, y - 8);
        // Keeps the ring between radius 2.5 and 4.8 around (11, 8) only above its centre or to its
        // right, which leaves the lower-left quarter open as the hook of the mark.
        return distance >= 2.5 && distance < 4.8 && (y < 8 || x > 11);
      },
      c);
  // The stem runs from the ring's right side down to the block below it, and the dot sits apart
  // from the block, below it.
  p.FillSegment(13.5, 10, 11, 13, 1.2, c);
  p.FillRect(10, 13, 12, 15, c);
  p.FillRect(10, 16, 12, 18, c);
}

void Back(Picture& p, Rgb c) {
  // The arrow head points left, with its tip at (4, 11) and its base at x 11 from y 4 to 18; the
  // shaft overlaps the base by one pixel. Next mirrors it.
  p.FillTriangle(4, 11, 11, 4, 11, 18, c);
  p.FillRect(10, 9, 18, 13, c);
}

void Next(Picture& p, Rgb c) {
  p.FillTriangle(18, 11, 11, 4, 11, 18, c);
  p.FillRect(4, 9, 12, 13, c);
}

// The square is filled with the ground colour first, so the glyph functions can read the ground
// back from a corner.
Picture Draw(int size, const Colours& colours, const Glyph& glyph) {
  Picture picture(size, size, colours.ground);
  glyph(picture, colours.glyph);
  return picture;
}

}  // namespace

std::vector<NamedPicture> ButtonPictures() {
  const struct {
    const char* name;
    int size;
    bool red;
    Glyph glyph;
  } buttons[] = {
      {"close", 22, true, Close},  {"min", 22, true, Minimise},     {"find", 19, false, Find},
      {"games", 22, false, Games}, {"catalog", 22, false, Catalog}, {"options", 22, false, Options},
      {"help", 22, false, Help},   {"back", 22, false, Back},       {"next", 22, false, Next},
  };
  std::vector<NamedPicture> pictures;
  for (const auto& button : buttons) {
    // Turned into std::string so the two file names can be built with +.
    const std::string name = button.name;
    pictures.push_back(
        {name + ".bmp", Draw(button.size, button.red ? kRedUnlit : kBlueUnlit, button.glyph)});
    pictures.push_back(
        {name + "over.bmp", Draw(button.size, button.red ? kRedLit : kBlueLit, button.glyph)});
  }
  return pictures;
}

}  // namespace velmora::demo
