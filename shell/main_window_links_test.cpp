// Link commands in the real shell window on the demo disc's shell files, with scripted prompts,
// recording launchers and a recording browser that raises the navigations the pages would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/shown_text.h"
#include "platform/window_test_env.h"
#include "shell/links/disc_prompt.h"
#include "shell/main_window.h"
#include "shell/shell_window_harness.h"

namespace velmora::shell {
namespace {

using Paths = std::vector<std::string>;

class MainWindowLinksTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareWindowTests();
    form_ = &disc_.CreateForm();
    form_->show();
    ASSERT_TRUE(RunUntil([&] { return form_->get_mapped(); }));
  }

  // The navigation as a link of a page raises it; returns the cancel flag.
  bool Follow(const std::string& url, bool from_own_pages = true) {
    return disc_.browser->RaiseBeforeNavigate(url, from_own_pages);
  }

  void InsertDisc(const std::string& id) { disc_.WriteFile("disk.id", id + "\r\n"); }
  // Demo disc files, as the shell names them.
  std::string OnDisc(const std::string& relative) const { return disc_.Folder() + relative; }

  // Closing goes through the window's ordinary close, which saves the preference.
  bool Closes() {
    return RunUntil([&] { return !form_->get_visible(); }, std::chrono::milliseconds(1500));
  }
  bool PreferenceSaved() {
    return disc_.registry.ReadValue(RegistryRoot::kCurrentUser, "Software\\Velmora", "FindCaseSens")
        .has_value();
  }

  ShellWindowHarness disc_;  // "disk.id" says CD1
  TForm1* form_ = nullptr;
};

TEST_F(MainWindowLinksTest, ADiscCommandWithTheRightDiscStartsWithoutAPrompt) {
  EXPECT_TRUE(Follow("d: CD1\\$$\\Tools\\demo program"));
  EXPECT_TRUE(Follow("D:  \\$$\\Tools\\demo program"));  // the disc the shell started from
  EXPECT_TRUE(disc_.message_boxes.requests().empty());
  EXPECT_EQ(disc_.launcher.started_processes(), Paths(2, OnDisc("Tools\\demo program")));
  EXPECT_FALSE(Closes());
}

TEST_F(MainWindowLinksTest, TheWrongDiscIsAskedForUntilItComes) {
  disc_.message_boxes.QueueAnswer(MessageAnswer::kOk);
  disc_.message_boxes.QueueAnswer(MessageAnswer::kOk);
  int shown = 0;
  // OK before the disc is changed asks again; OK after it goes ahead.
  disc_.message_boxes.WhileShown([&](const MessageRequest&) {
    if (++shown == 2) InsertDisc("CD2");
  });
  EXPECT_TRUE(Follow("d: CD2\\$$\\Tools\\demo program"));
  ASSERT_EQ(disc_.message_boxes.requests().size(), 2u);
  EXPECT_EQ(disc_.message_boxes.requests()[0], InsertDiscRequest("CD2", OnDisc("disk.id")));
  EXPECT_EQ(disc_.launcher.started_processes(), Paths{OnDisc("Tools\\demo program")});
  EXPECT_FALSE(Closes());
}

TEST_F(MainWindowLinksTest, CancelOpensNothingAndKeepsTheShell) {
  for (const char* url : {"d: CD2\\$$\\Tools\\demo program", "e: CD2\\$$\\Tools\\demo program"}) {
    disc_.message_boxes.QueueAnswer(MessageAnswer::kCancel);
    EXPECT_TRUE(Follow(url)) << url;
  }
  EXPECT_EQ(disc_.message_boxes.requests().size(), 2u);
  EXPECT_TRUE(disc_.launcher.started_processes().empty());
  EXPECT_FALSE(Closes());
  EXPECT_FALSE(PreferenceSaved());
}

TEST_F(MainWindowLinksTest, AConfirmedExitCommandStartsAndCloses) {
  disc_.message_boxes.QueueAnswer(MessageAnswer::kOk);
  disc_.message_boxes.WhileShown([&](const MessageRequest&) { InsertDisc("CD2"); });
  EXPECT_TRUE(Follow("e: CD2\\$$\\Tools\\demo program"));
  EXPECT_EQ(disc_.launcher.started_processes(), Paths{OnDisc("Tools\\demo program")});
  EXPECT_TRUE(Closes());
  EXPECT_TRUE(PreferenceSaved());
}

TEST_F(MainWindowLinksTest, AClosingCommandClosesEvenWhenTheLaunchFails) {
  disc_.launcher.SetFolderEnterable(false);
  EXPECT_TRUE(Follow("c:$$\\Missing\\setup"));
  EXPECT_EQ(disc_.launcher.started_processes(), Paths{OnDisc("Missing\\setup")});
  EXPECT_TRUE(Closes());
  EXPECT_TRUE(PreferenceSaved());
}

TEST_F(MainWindowLinksTest, ListedDocumentsOpenAndOtherLettersStartWithoutAsking) {
  EXPECT_TRUE(Follow("x:$$\\Docs\\README.TXT"));
  EXPECT_TRUE(Follow("1:$$Docs\\page.rtf"));
  EXPECT_TRUE(Follow("$$"));  // the disc's folder itself
  EXPECT_TRUE(disc_.message_boxes.requests().empty());
  EXPECT_EQ(disc_.documents.opened(),
            (Paths{OnDisc("Docs\\README.TXT"), OnDisc("Docs\\page.rtf")}));
  EXPECT_EQ(disc_.launcher.started_processes(), Paths{OnDisc("")});
  EXPECT_FALSE(Closes());
}

// A page of the disc may link to a web site; that site's links must not start the disc's files.
TEST_F(MainWindowLinksTest, ACommandFromAPageOutsideTheDiscDoesNothing) {
  for (const char* url : {"x:$$\\Tools\\demo program", "c:$$\\Tools\\demo program",
                          "e: CD2\\$$\\Tools\\demo program"}) {
    EXPECT_TRUE(Follow(url, false)) << url;
  }
  EXPECT_TRUE(disc_.message_boxes.requests().empty());
  EXPECT_TRUE(disc_.launcher.started_processes().empty());
  EXPECT_TRUE(disc_.documents.opened().empty());
  EXPECT_FALSE(Closes());
}

TEST_F(MainWindowLinksTest, TheTitleLineShowsTheTitleOfThePageAboutToOpen) {
  const std::string news = Utf8ToCp1251("Новости");  // written <TITLE> in capitals
  EXPECT_FALSE(Follow(OnDisc("Orvanti\\news.htm")));
  EXPECT_EQ(form_->HTMLTitle.Caption(), news);
  Follow("x:$$\\Docs\\readme.txt");  // a command leaves the line as it is
  EXPECT_EQ(form_->HTMLTitle.Caption(), news);
  EXPECT_FALSE(Follow(OnDisc("Orvanti\\license.htm")));  // a page without a title
  EXPECT_EQ(form_->HTMLTitle.Caption(), "");
  EXPECT_FALSE(Follow(OnDisc("ORVANTI\\HELP.HTM")));
  EXPECT_EQ(form_->HTMLTitle.Caption(), Utf8ToCp1251("Помощь"));
  EXPECT_FALSE(Follow("http://example.com/help.htm"));
  EXPECT_EQ(form_->HTMLTitle.Caption(), "");

  form_->ShowHTMLTitles = false;
  EXPECT_FALSE(Follow(OnDisc("Orvanti\\news.htm")));
  EXPECT_EQ(form_->HTMLTitle.Caption(), "");
}

TEST_F(MainWindowLinksTest, AnEndlessTitleIsShownCut) {
  const std::string title(3 * kLongestShownLine, 'T');
  disc_.WriteFile("Orvanti/endless.htm", "<title>" + title);
  EXPECT_FALSE(Follow(OnDisc("Orvanti\\endless.htm")));
  EXPECT_EQ(form_->HTMLTitle.Caption(), title);
  EXPECT_EQ(form_->HTMLTitle.label().get_text(), std::string(kLongestShownLine, 'T') + "…");
}

}  // namespace
}  // namespace velmora::shell
