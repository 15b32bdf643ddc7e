/*
 * Keeps at most one image button lit, switching its picture and the view's timer together; each
 * timer tick uses PointerLeft to decide whether to put it out.
 */
#include "shell/hover_lights.h"

namespace velmora::shell {

bool PointerLeft(const ScreenRect& button, const ScreenPoint& pointer) {
  return pointer.x < button.left || pointer.x > button.right || pointer.y < button.top ||
         pointer.y > button.bottom;
}

void HoverLights::SetLightOn(ImageButtonId button) {
  // Returning early keeps repeated moves over the lit button from restarting the timer.
  if (lit_ == button) return;
  SetLightOff();
  lit_ = button;
  view_.show_picture(button, true);
  view_.run_timer(true);
}

void HoverLights::SetLightOff() {
  if (!lit_) return;
  view_.run_timer(false);
  view_.show_picture(*lit_, false);
  lit_.reset();
}

void HoverLights::TimerTick(const ScreenRect& lit_button, const ScreenPoint& pointer) {
  if (lit_ && PointerLeft(lit_button, pointer)) SetLightOff();
}

}  // namespace velmora::shell
