/*
 * Tests the hover-light call sequence through a recording View, the pointer check at the button
 * edges, window dragging, press routing, and the two layouts from LayoutFor.
 */
#include "shell/hover_lights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/window_design.h"
#include "shell/window_drag.h"

namespace velmora::shell {
namespace {

class HoverLightsTest : public testing::Test {
 protected:
  // Every View call is appended here in order, as "lit N" or "unlit N" with the button's TagOf, or
  // as "start" or "stop" for the timer.
  std::vector<std::string> events_;
  HoverLights lights_{{[this](ImageButtonId id, bool lit) {
                         events_.push_back((lit ? "lit " : "unlit ") + std::to_string(TagOf(id)));
                       },
                       [this](bool running) { events_.push_back(running ? "start" : "stop"); }}};
};

TEST_F(HoverLightsTest, MovingToAnotherButtonPutsOutTheFirstBeforeLightingTheSecond) {
  lights_.SetLightOn(ImageButtonId::kGames);
  lights_.SetLightOn(ImageButtonId::kGames);  // further moves over the same button change nothing
  lights_.SetLightOn(ImageButtonId::kCatalog);
  EXPECT_EQ(events_,
            (std::vector<std::string>{"lit 6", "start", "stop", "unlit 6", "lit 8", "start"}));
  EXPECT_EQ(lights_.LitButton(), ImageButtonId::kCatalog);
  lights_.SetLightOff();
  lights_.SetLightOff();
  EXPECT_FALSE(lights_.LitButton());
  EXPECT_EQ(events_.back(), "unlit 8");
  // Eight events: the six above, plus "stop" and "unlit 8" from the first SetLightOff; the second
  // call adds none because nothing is lit.
  EXPECT_EQ(events_.size(), 8u);
}

TEST_F(HoverLightsTest, TickPutsOutOnlyWhenThePointerIsPastTheInclusiveEdges) {
  // With left 100 and right 122, x 122 stays lit because PointerLeft only counts x greater than
  // right; x 123 puts the light out, and y behaves the same around 200 and 222.
  const ScreenRect button{100, 200, 122, 222};  // 22 x 22
  const struct {
    ScreenPoint pointer;
    bool stays_lit;
  } cases[] = {
      {{100, 200}, true},  {{122, 222}, true},  {{122, 210}, true}, {{110, 222}, true},
      {{123, 210}, false}, {{110, 223}, false}, {{99, 210}, false}, {{110, 199}, false},
  };
  for (const auto& c : cases) {
    lights_.SetLightOn(ImageButtonId::kHelp);
    lights_.TimerTick(button, c.pointer);
    EXPECT_EQ(lights_.LitButton().has_value(), c.stays_lit) << c.pointer.x << "," << c.pointer.y;
    // Putting the light out after each case lets the next SetLightOn light kHelp afresh instead of
    // returning early.
    lights_.SetLightOff();
  }
  events_.clear();
  lights_.TimerTick(button, {0, 0});  // a late tick with nothing lit
  EXPECT_TRUE(events_.empty());
}

TEST(WindowDragTest, TheGrabbedPointStaysUnderThePointer) {
  WindowDrag drag;
  EXPECT_EQ(drag.DragX, -100);
  EXPECT_FALSE(drag.MouseMove(50, 60, {300, 200}));  // no press yet
  drag.MouseDown(10, 20);
  // The pointer's offset from the press point moves the window: a press at 10,20 and a move to
  // 15,18 shifts 300,200 by 5,-2 to 305,198.
  EXPECT_EQ(drag.MouseMove(15, 18, {300, 200}), (WindowPosition{305, 198}));
  EXPECT_EQ(drag.MouseMove(-40, -30, {300, 200}), (WindowPosition{250, 150}));
  drag.MouseUp();
  EXPECT_EQ(drag.DragX, -100);
  EXPECT_FALSE(drag.MouseMove(15, 18, {300, 200}));
  drag.MouseDown(0, 0);  // the very corner still starts a drag
  EXPECT_EQ(drag.MouseMove(1, 1, {0, 0}), (WindowPosition{1, 1}));
}

TEST(WindowDragTest, OnlyTheLeftButtonCapturesAndOnlyTheRightOneIsEatenWhenInactive) {
  EXPECT_TRUE(ReachesPressedControl(MouseButton::kLeft, false));
  EXPECT_FALSE(ReachesPressedControl(MouseButton::kRight, false));
  EXPECT_FALSE(ReachesPressedControl(MouseButton::kMiddle, false));
  EXPECT_TRUE(ReachesPressedControl(MouseButton::kRight, true));
  EXPECT_TRUE(EatsActivatingPress(MouseButton::kRight, false));
  EXPECT_FALSE(EatsActivatingPress(MouseButton::kRight, true));
  EXPECT_FALSE(EatsActivatingPress(MouseButton::kLeft, false));
  EXPECT_FALSE(EatsActivatingPress(MouseButton::kMiddle, false));
}

TEST(WindowDesignTest, TheTwoLayouts) {
  const ScreenLayout with = LayoutFor(true, true);
  EXPECT_EQ(with.region.size(), 227u);
  // In both layouts Shape1 starts two pixels above and left of Panel8, and its last two numbers
  // are four larger.
  EXPECT_EQ(with.Panel8, (Bounds{156, 85, 306, 382}));
  EXPECT_EQ(with.Shape1, (Bounds{154, 83, 310, 386}));
  EXPECT_EQ(with.Panel9Top, 447);  // one pixel below the design's 446
  EXPECT_EQ(with.Panel10Top, 447);
  EXPECT_TRUE(with.screens_visible);
  EXPECT_FALSE(with.html_title_visible);  // whatever ShowHTMLTitles says

  const ScreenLayout without = LayoutFor(false, true);
  EXPECT_EQ(without.region.size(), 243u);
  EXPECT_EQ(without.Panel8, (Bounds{40, 107, 420, 353}));
  EXPECT_EQ(without.Shape1, (Bounds{38, 105, 424, 357}));
  EXPECT_EQ(without.Panel9Top, 440);
  EXPECT_FALSE(without.screens_visible);
  EXPECT_TRUE(without.html_title_visible);
  EXPECT_FALSE(LayoutFor(false, false).html_title_visible);
}

}  // namespace
}  // namespace velmora::shell
