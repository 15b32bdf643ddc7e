// The real viewer's contents: a click on a page entry, back and forward, the title search.
#include <gtest/gtest.h>

#include "e2e/e2e_session.h"
#include "e2e/viewer_e2e_helpers.h"

namespace velmora::e2e {
namespace {

namespace fs = std::filesystem;

// Where the design puts things in the 983 x 696 window.
constexpr int kRowX = 100;
constexpr int kRowHeight = 21;
constexpr int kFirstRowY = 48;
constexpr int kButtonsTop = 627;
constexpr int kBackLeft = 26;
constexpr int kForwardLeft = 67;
constexpr int kSearchBoxX = 130;
constexpr int kSearchBoxY = 580;

int RowY(int row) { return kFirstRowY + row * kRowHeight; }

// The browser pane's pixels, to tell pages apart.
std::string PagePixels(E2eSession& session, const fs::path& picture) {
  return session.Run({"convert", picture.string(), "-crop", "600x300+280+0", "-colorspace", "Gray",
                      "-depth", "8", "gray:-"});
}

// A picture button shows a dark picture while enabled and a grey one while disabled.
bool Enabled(E2eSession& session, const fs::path& picture, int left) {
  return Darkest(session, picture, left, kButtonsTop, 40, 40) < 0.4;
}

class ViewerContentsE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    viewer_ = session_.Start("start");
    window_ = session_.WaitForWindow(viewer_);
    ASSERT_TRUE(PageDrawn(session_, window_, "introduction"));
    introduction_ = PagePixels(session_, session_.Screenshot("introduction", window_));
  }

  // Waits until the browser pane differs from `other`, or equals it when `same`; returns the
  // last screenshot.
  fs::path WaitForPage(const std::string& name, const std::string& other, bool same = false) {
    fs::path shot;
    Eventually([&] {
      shot = session_.Screenshot(name, window_);
      return (PagePixels(session_, shot) == other) == same &&
             Darkest(session_, shot, kBrowserLeft, 0, 400, 200) < 0.5;
    });
    return shot;
  }

  E2eSession session_;
  pid_t viewer_ = -1;
  std::string window_;
  std::string introduction_;
};

TEST_F(ViewerContentsE2eTest, AClickOnAPageEntryOpensItAndTheHistoryButtonsFollow) {
  // Open the book and its first chapter ("О справочнике"): its first page is row 2.
  session_.Key(window_, "Right");
  session_.Run({"xdotool", "mousemove", "--sync", "--window", window_, std::to_string(kRowX),
                std::to_string(RowY(1)), "click", "--repeat", "2", "1"});
  const fs::path expanded = session_.Screenshot("chapter-open", window_);
  EXPECT_EQ(PagePixels(session_, expanded), introduction_) << "a chapter opens nothing";
  EXPECT_FALSE(Enabled(session_, expanded, kBackLeft));

  session_.Click(window_, kRowX, RowY(2));
  const fs::path page = WaitForPage("page", introduction_);
  const std::string page_pixels = PagePixels(session_, page);
  EXPECT_NE(page_pixels, introduction_);
  EXPECT_TRUE(Eventually(
      [&] { return Enabled(session_, session_.Screenshot("page", window_), kBackLeft); }));

  session_.Click(window_, kBackLeft + 20, kButtonsTop + 20);
  WaitForPage("back", introduction_, true);
  EXPECT_TRUE(Eventually([&] {
    const fs::path shot = session_.Screenshot("back", window_);
    return !Enabled(session_, shot, kBackLeft) && Enabled(session_, shot, kForwardLeft);
  }));

  session_.Click(window_, kForwardLeft + 20, kButtonsTop + 20);
  WaitForPage("forward", page_pixels, true);
  EXPECT_TRUE(Eventually([&] {
    const fs::path shot = session_.Screenshot("forward", window_);
    return Enabled(session_, shot, kBackLeft) && !Enabled(session_, shot, kForwardLeft);
  }));
  EXPECT_FALSE(session_.HasExited(viewer_));
}

TEST_F(ViewerContentsE2eTest, TheTitleSearchOpensThePageItFinds) {
  session_.Click(window_, kSearchBoxX, kSearchBoxY);
  session_.Type(window_, "интернет");
  session_.Key(window_, "Return");
  const fs::path found = WaitForPage("found", introduction_);
  EXPECT_NE(PagePixels(session_, found), introduction_);
  // The hit is selected inside its opened chapter: the tree now shows rows below the book.
  EXPECT_LT(Darkest(session_, found, 40, RowY(1) - 8, 200, 16), 0.5);
}

}  // namespace
}  // namespace velmora::e2e
