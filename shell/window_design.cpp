/*
 * Builds a ScreenLayout by choosing the region block and the Panel8 bounds for one of the two
 * modes, then deriving the frame and the lower button row from Panel8.
 */
#include "shell/window_design.h"

#include "shell/window_regions.h"

namespace velmora::shell {

ScreenLayout LayoutFor(bool show_screens, bool show_html_titles) {
  ScreenLayout layout;
  layout.region = show_screens ? RegionWithScreens() : RegionWithoutScreens();
  layout.Panel8 = show_screens ? Bounds{156, 85, 306, 382} : Bounds{40, 107, 420, 353};
  const Bounds& pane = layout.Panel8;
  // Shape1 frames the pane with a 2-pixel margin: {156, 85, 306, 382} gives {154, 83, 310, 386}.
  layout.Shape1 = {pane.left - 2, pane.top - 2, pane.width + 4, pane.height + 4};
  // The lower buttons sit 20 pixels above the pane's bottom edge: 85 + 382 - 20 = 447 with
  // screens, 107 + 353 - 20 = 440 without.
  layout.Panel9Top = pane.top + pane.height - 20;
  layout.Panel10Top = layout.Panel9Top;
  layout.screens_visible = show_screens;
  layout.html_title_visible = !show_screens && show_html_titles;
  return layout;
}

}  // namespace velmora::shell
