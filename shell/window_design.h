// The fixed design of the shell window: client size, the places of its controls and the two
// layouts, with and without the screenshots.
#pragma once

#include <cstdint>
#include <span>

namespace velmora::shell {

// A place in client coordinates given as the top-left corner plus a size; width and height are
// sizes, not right and bottom edges, as LayoutFor's Shape1 arithmetic relies on.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Bounds&) const = default;
};

// The client area is 5 pixels wider and taller than design::BgrImg, which is 578 by 480.
inline constexpr int kClientWidth = 583;
inline constexpr int kClientHeight = 485;

// Colours as red, green, blue.
struct Colour {
  unsigned char r, g, b;
};
inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kPanelBlue{13, 56, 150};  // 96380D in blue-green-red order

namespace design {
inline constexpr Bounds BgrImg{0, 0, 578, 480};
inline constexpr Bounds Shape2{24, 109, 121, 112};
inline constexpr Bounds TitleShadowLabel{77, 4, 384, 58};
inline constexpr Bounds Screen1Img{17, 113, 121, 102};
inline constexpr Bounds TitleLabel{76, 3, 384, 58};
inline constexpr Bounds FindLabel{476, 111, 77, 17};
inline constexpr Bounds GamesLabel{495, 153, 80, 17};
inline constexpr Bounds CatalogLabel{495, 183, 80, 17};
inline constexpr Bounds OptionsLabel{495, 212, 80, 17};
inline constexpr Bounds HelpLabel{495, 241, 80, 17};
// Panel8 grown by 2 pixels on every side.
inline constexpr Bounds Shape1{154, 83, 310, 386};
inline constexpr Bounds Shape3{24, 228, 121, 112};
inline constexpr Bounds Screen2Img{17, 232, 121, 102};
inline constexpr Bounds Shape4{24, 346, 121, 112};
inline constexpr Bounds Screen3Img{17, 350, 121, 102};
inline constexpr Bounds HTMLTitle{76, 78, 384, 25};
inline constexpr Bounds FindEdit{475, 89, 91, 16};
inline constexpr Bounds Panel1{525, 5, 22, 22};
inline constexpr Bounds Panel2{551, 5, 22, 22};
inline constexpr Bounds Panel3{551, 109, 19, 19};
inline constexpr Bounds Panel4{471, 150, 22, 22};
inline constexpr Bounds Panel5{471, 180, 22, 22};
inline constexpr Bounds Panel6{471, 210, 22, 22};
inline constexpr Bounds Panel7{471, 238, 22, 22};
// The same bounds LayoutFor picks for Panel8 when the screenshots are shown.
inline constexpr Bounds Panel8{156, 85, 306, 382};
inline constexpr Bounds Panel9{471, 446, 22, 22};
inline constexpr Bounds Panel10{496, 446, 22, 22};
}  // namespace design

inline constexpr int kTimer1IntervalMs = 300;

// Everything that SetSSVisibility decides.
struct ScreenLayout {
  std::span<const std::uint8_t> region;  // a block of window_regions.h
  // Filled by LayoutFor from the two flags; LayoutFor sets Panel10Top equal to Panel9Top in both
  // modes.
  Bounds Panel8;
  Bounds Shape1;
  int Panel9Top = 0;
  int Panel10Top = 0;
  bool screens_visible = false;
  // LayoutFor sets this only when the screenshots are hidden and HTML titles are asked for; with
  // screenshots it stays false whatever the second flag says.
  bool html_title_visible = false;
};

// Has no state: the result depends only on the two flags, and its region span points at blocks
// with static storage, so it stays valid after the layout is copied.
ScreenLayout LayoutFor(bool show_screens, bool show_html_titles);

}  // namespace velmora::shell
