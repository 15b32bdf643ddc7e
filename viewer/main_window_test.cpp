/*
 * Tests of the main window, built by the MainWindowTest fixture: Open creates the form on a
 * freshly written content package, Show puts it on screen, and RunUntil runs the main loop until a
 * condition holds. They check the loaded title, tree and dictionary, the first page that waits for
 * the window to show, the error boxes the loading raises, and the default size chosen for the
 * screen width. Message boxes are scripted, so every test that expects a box queues its answer
 * before the window opens.
 */
#include "viewer/main_window.h"

#include <gtest/gtest.h>

#include "viewer/main_window_fixture.h"
#include "viewer/viewer_texts.h"

namespace velmora::viewer {
namespace {

TEST_F(MainWindowTest, AWholePackageFillsTheWindow) {
  TForm1& form = Open();
  EXPECT_EQ(Title(), "Книга");
  EXPECT_EQ(NodeCount(), 7);
  EXPECT_EQ(form.ContentsModel()->children().size(), 1u) << "one top-level node";
  // The tree picture list runs disc 0, page 1, book 2: the first node keeps the disc and the
  // others are books or pages after their outline lines.
  EXPECT_EQ(Pictures(), (std::vector<int>{0, 2, 1, 2, 1, 2, 1}));
  EXPECT_EQ(form.OutlineLines().size(), 7u);
  EXPECT_EQ(form.Dictionary().Term(1), "FILE");
  EXPECT_TRUE(boxes_.requests().empty());
  // Navigate only queues the page before the window shows, so no browser object exists yet.
  EXPECT_EQ(browser_, nullptr) << "the browser comes once the window is on screen";

  Show();
  // ASSERT rather than EXPECT, since the lines below dereference browser_.
  ASSERT_TRUE(RunUntil([this] { return browser_ != nullptr; }));
  EXPECT_EQ(browser_->calls(), std::vector{NavigateTo("data\\shared\\intro.html")});
  int width, height;
  form.get_size(width, height);
  // The full size, which the small-screen test also expects for screens 720 and 1024 wide.
  EXPECT_EQ(width, 983);
  EXPECT_EQ(height, 696);
  EXPECT_EQ(form.get_focus(), &form.TreeView1);
  // FormShow set the cursor to path "0" because the focused tree had no selection; SelectedNode
  // reads the index column of that row.
  EXPECT_EQ(form.SelectedNode(), 0) << "the focused tree selects its first node";
  EXPECT_FALSE(form.TreeView1.row_expanded(Gtk::TreePath("0"))) << "nodes start collapsed";
  EXPECT_EQ(form.PageControl1.get_current_page(), 0);
  EXPECT_EQ(form.PageControl1.get_tab_label_text(form.TabSheet1), "Оглавление");
  EXPECT_EQ(form.PageControl1.get_tab_label_text(form.TabSheet3), "Словарь");
  EXPECT_EQ(form.Panel2.get_allocated_width(), 273);
  EXPECT_EQ(form.Edit3.get_allocated_width(), 257);
  EXPECT_EQ(form.SpeedButton1.get_allocated_width(), 40);
  EXPECT_EQ(form.SpeedButton1.get_allocated_height(), 40);
  EXPECT_EQ(form.Panel6.get_allocated_height(), 134);
}

// The refusal can only come once the engine exists, so the error box appears after Show, not
// during Open; the single queued kOk answers it.
TEST_F(MainWindowTest, ARefusedFirstPageIsReportedOnceTheWindowShows) {
  refuse_navigation_ = true;
  boxes_.QueueAnswer(MessageAnswer::kOk);
  Open();
  EXPECT_TRUE(boxes_.requests().empty());
  Show();
  // Waits on the box rather than on the browser, because the error follows the navigation call.
  ASSERT_TRUE(RunUntil([this] { return !boxes_.requests().empty(); }));
  EXPECT_EQ(browser_->calls(), std::vector{NavigateTo("data\\shared\\intro.html")});
  ASSERT_EQ(boxes_.requests().size(), 1u);
  EXPECT_EQ(boxes_.requests()[0].kind, MessageKind::kError);
  EXPECT_EQ(boxes_.requests()[0].text, "refused.");
  // The title is compared in CP1251 because application_title_ keeps the caption's raw bytes,
  // while only the window title gets the UTF-8 conversion.
  EXPECT_EQ(boxes_.requests()[0].title, Utf8ToCp1251("Книга"));
  EXPECT_TRUE(form_->get_visible());
}

TEST_F(MainWindowTest, PictureButtonsHaveTheirHintsAsNamesAndTooltips) {
  TForm1& form = Open();
  const std::pair<Gtk::Button*, const char*> buttons[] = {
      {&form.SpeedButton1, "Назад"},    {&form.SpeedButton2, "Вперёд"},
      {&form.SpeedButton3, "Обновить"}, {&form.SpeedButton4, "О программе"},
      {&form.SpeedButton5, "Поиск"},
  };
  for (const auto& [button, hint] : buttons) {
    EXPECT_EQ(button->get_tooltip_text(), hint);
    EXPECT_EQ(button->get_accessible()->get_name(), hint);
    EXPECT_TRUE(button->get_image()) << hint;
    EXPECT_TRUE(button->get_sensitive()) << hint;
  }
  EXPECT_EQ(form.SpeedButton6.get_label(), "Искать ...");
  EXPECT_EQ(form.SpeedButton6.get_tooltip_text(),
            "Искать в оглавлении начиная с выделенного пункта...");
  for (int picture = 0; picture < 3; ++picture) {
    // Three pictures, one for each tree picture index 0 to 2.
    ASSERT_TRUE(form.ImageList1[picture]) << picture;
    EXPECT_EQ(form.ImageList1[picture]->get_width(), 16);
  }
}

// A missing caption value leaves the title empty but still loads all seven nodes.
TEST_F(MainWindowTest, AConfigurationWithoutTheValueGivesAnEmptyCaption) {
  Write("data/shared/config.ini", "[information]\r\nother=x\r\n");
  Open();
  EXPECT_EQ(Title(), "");
  EXPECT_EQ(NodeCount(), 7);
}

// Each failure of the loading shows its error and leaves what was loaded before it.
TEST_F(MainWindowTest, LoadingFailuresLeaveWhatWasLoadedBefore) {
  // Each case damages a freshly written package, then gives the one expected error, the caption
  // and the pictures left afterwards. The empty captions of the first two cases show that those
  // files are read before the caption, and the outline failure keeps it.
  const struct {
    const char* name;
    std::function<void(MainWindowTest&)> damage;
    std::string error;  // relative to the program folder where it names a file
    const char* caption;
    std::vector<int> pictures;
  } cases[] = {
      {"term file missing",
       [](MainWindowTest& t) { fs::remove(t.folder_ / "data/cfg/lb.bs"); },
       "data\\cfg\\lb.bs: No such file or directory.",
       "",
       {}},
      {"name file a folder",
       [](MainWindowTest& t) {
         fs::remove(t.folder_ / "data/cfg/lb_1.bs");
         fs::create_directory(t.folder_ / "data/cfg/lb_1.bs");
       },
       "data\\cfg\\lb_1.bs: Is a directory.",
       "",
       {}},
      {"outline missing",
       [](MainWindowTest& t) { fs::remove(t.folder_ / "data/shared/index.cfg"); },
       "Cannot open file \"<folder>data\\shared\\index.cfg\". No such file or directory.",
       "Книга",
       {}},
      {"level skipped",
       [](MainWindowTest& t) {
         // The second line is two blanks deep under a top-level line: depth 2 is more than 0 + 1,
         // so the build stops with only node 0 (the disc, picture 0). "Страница " keeps its blank
         // because DisplayText cuts only from the "<".
         t.Write("data/shared/index.cfg", "Книга\r\n  Страница <file=a>\r\n");
       },
       "Invalid level (2) for item \"Страница \"",
       "Книга",
       {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The form goes before its folder, and the package is rewritten from scratch so one case's
    // damage never reaches the next; the fresh boxes get one kOk for the single error.
    form_.reset();
    fs::remove_all(folder_);
    WritePackage();
    c.damage(*this);
    boxes_ = ScriptedMessageBoxes();
    boxes_.QueueAnswer(MessageAnswer::kOk);
    OpenShown();
    ASSERT_EQ(boxes_.requests().size(), 1u);
    const MessageRequest& box = boxes_.requests()[0];
    std::string error = c.error;
    // 8 is the length of "<folder>", replaced by the program folder inside the message; messages
    // that start with "data\" get the folder in front, and the level error stays as it is.
    if (const size_t at = error.find("<folder>"); at != std::string::npos) {
      error.replace(at, 8, paths_.ProgramFolder());
    } else if (error.starts_with("data\\")) {
      error = paths_.ProgramFolder() + error;
    }
    // The box text is CP1251, so it is converted before it is compared.
    EXPECT_EQ(Cp1251ToUtf8(box.text), error);
    EXPECT_EQ(box.kind, MessageKind::kError);
    EXPECT_EQ(box.buttons, MessageButtons::kOk);
    EXPECT_EQ(Title(), c.caption);
    EXPECT_EQ(Pictures(), c.pictures);
    EXPECT_TRUE(form_->get_visible()) << "the window opens all the same";
    // After any failure the content is not complete, so LoadContent navigates nowhere.
    EXPECT_TRUE(browser_->calls().empty()) << "no first page";
  }
}

// Widths 800 and 640 get their own smaller sizes and the advice box, while 720 and 1024 keep 983 x
// 696 with no box.
TEST_F(MainWindowTest, SmallScreensGetASmallerWindowAfterTheMessage) {
  const struct {
    int screen;
    int width, height;
    bool message;
  } cases[] = {{800, 750, 550, true},
               {640, 620, 460, true},
               {720, 983, 696, false},
               {1024, 983, 696, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    form_.reset();
    boxes_ = ScriptedMessageBoxes();
    if (c.message) boxes_.QueueAnswer(MessageAnswer::kOk);
    TForm1& form = Open(c.screen);
    int width, height;
    // The default size, since the window is never shown here.
    form.get_default_size(width, height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    std::vector<MessageRequest> expected;
    if (c.message) {
      // The title is the application name: FormCreate shows this box before LoadContent sets
      // application_title_ from the caption.
      expected.push_back({MessageKind::kPlain, Utf8ToCp1251(Glib::get_application_name().raw()),
                          ResolutionMessageText(), MessageButtons::kOk});
    }
    EXPECT_EQ(boxes_.requests(), expected) << "shown before the caption is read";
  }
}

}  // namespace
}  // namespace velmora::viewer
