// The real viewer's dictionary: a Cyrillic letter typed into the query box lists the terms, and
// a term whose explanation is RTF shows it formatted, the term selected.
#include <gtest/gtest.h>

#include "e2e/e2e_session.h"
#include "e2e/viewer_e2e_helpers.h"

namespace velmora::e2e {
namespace {

namespace fs = std::filesystem;

// Where the design puts the dictionary tab's controls in the 983 x 696 window.
constexpr int kDictionaryTabX = 150;
constexpr int kTabsY = 18;
constexpr int kQueryX = 128;
constexpr int kQueryY = 58;
constexpr int kListTop = 80;
constexpr int kPaneWidth = 270;
constexpr int kExplanationTop = 298;

// The mean of one colour channel (0 to 1) in a rectangle of a picture.
double Mean(E2eSession& session, const fs::path& picture, const char* channel, int x, int y,
            int width, int height) {
  const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+" +
                           std::to_string(x) + "+" + std::to_string(y);
  return std::stod(session.Run({"convert", picture.string(), "-crop", crop, "-format",
                                std::string("%[fx:mean.") + channel + "]", "info:"}));
}

TEST(DictionaryE2eTest, ACyrillicLetterListsTermsAndAnRtfExplanationShowsFormatted) {
  E2eSession session;
  const pid_t viewer = session.Start("start");
  const std::string window = session.WaitForWindow(viewer);
  ASSERT_TRUE(PageDrawn(session, window, "start"));

  session.Click(window, kDictionaryTabX, kTabsY);
  session.Click(window, kQueryX, kQueryY);
  session.Type(window, "б");
  // БАЙТ, БИТ (its explanation is RTF), then the БЫСТРАЯ ... terms fill the list.
  ASSERT_TRUE(Eventually([&] {
    return Darkest(session, session.Screenshot("typed", window), 0, kListTop, kPaneWidth, 200) <
           0.3;
  }));
  const fs::path typed = session.Screenshot("typed", window);
  EXPECT_GT(Darkest(session, typed, 4, kExplanationTop + 2, kPaneWidth - 8, 300), 0.9)
      << "no explanation before a choice";

  // The second row: БИТ.
  session.Click(window, 60, kListTop + 27);
  fs::path chosen;
  ASSERT_TRUE(Eventually([&] {
    chosen = session.Screenshot("chosen", window);
    return Darkest(session, chosen, 0, kExplanationTop + 2, kPaneWidth, 60) < 0.3;
  }));
  // The heading БИТ is the first line and is selected: the selection's blue behind it. Shown as
  // plain text the document would begin with its markup, and the escaped term would not be found.
  EXPECT_GT(Mean(session, chosen, "b", 1, kExplanationTop + 2, 26, 14), 0.6);
  EXPECT_LT(Mean(session, chosen, "r", 1, kExplanationTop + 2, 26, 14), 0.5);
  // The empty paragraph after the heading: the paragraphs were read.
  EXPECT_GT(Darkest(session, chosen, 4, kExplanationTop + 20, kPaneWidth - 8, 12), 0.9);
  EXPECT_LT(Darkest(session, chosen, 0, kExplanationTop + 34, kPaneWidth, 14), 0.3);
}

}  // namespace
}  // namespace velmora::e2e
