// The light of the image buttons: at most one button is lit; it lights when the pointer moves
// onto it and goes out at the first timer tick that finds the pointer outside it.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "shell/button_bitmaps.h"

namespace velmora::shell {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// A button's rectangle in screen coordinates: its top-left corner and the corner one pixel
// beyond its last pixel.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The edges are inclusive: the pixel column just right of the button and the row just below it
// still count as over it.
bool PointerLeft(const ScreenRect& button, const ScreenPoint& pointer);

class HoverLights {
 public:
  struct View {
    std::function<void(ImageButtonId, bool lit)> show_picture;
    std::function<void(bool running)> run_timer;
  };

  explicit HoverLights(View view) : view_(std::move(view)) {}

  std::optional<ImageButtonId> LitButton() const { return lit_; }

  // Puts out the lit button first, unless it is this one.
  void SetLightOn(ImageButtonId button);
  void SetLightOff();
  // A tick of the timer while a button is lit.
  void TimerTick(const ScreenRect& lit_button, const ScreenPoint& pointer);

 private:
  View view_;
  std::optional<ImageButtonId> lit_;
};

}  // namespace velmora::shell
