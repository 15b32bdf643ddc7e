/*
 * Exercises the contents tab of the viewer window on the fixture's package, whose outline kOutline
 * gives seven nodes numbered 0 to 6 in line order. Each test opens the window, usually shown so
 * that the recording browser exists, and clears the browser's recorded calls. It then calls the
 * handlers directly or emits the button signals. Finally it compares the calls the browser
 * recorded and the message boxes that were requested, queuing an answer before any call expected
 * to show a box.
 */
#include <gtest/gtest.h>

#include "viewer/main_window_fixture.h"
#include "viewer/viewer_texts.h"

namespace velmora::viewer {
namespace {

using ContentsTest = MainWindowTest;

// Select moves the cursor as the keyboard does, and that opens nothing. Only TreeView1Click
// navigates, and only for nodes with a file marker: node 1 is a chapter, while nodes 2 and 4 are
// pages.
TEST_F(ContentsTest, AClickOpensPageEntriesOnly) {
  TForm1& form = OpenShown();
  browser_->ClearCalls();
  Select(1);
  form.TreeView1Click();
  Select(2);
  EXPECT_TRUE(browser_->calls().empty()) << "a chapter opens nothing, nor does the keyboard";
  form.TreeView1Click();
  Select(4);
  form.TreeView1Click();
  EXPECT_EQ(browser_->calls(), (std::vector{NavigateTo("data\\information\\hw.htm"),
                                            NavigateTo("data\\information\\sub\\cd.htm")}));
}

// The search goes down from the selection and stops at the first title containing the query, with
// case ignored. For example, "сети" first stops at chapter 5, then at page 6, then runs off the
// end.
TEST_F(ContentsTest, TheTitleSearchGoesDownFromTheSelectionToTheEnd) {
  TForm1& form = OpenShown();
  browser_->ClearCalls();
  form.Edit3.set_text("сети");
  form.SpeedButton6Click();
  EXPECT_EQ(form.SelectedNode(), 5);
  EXPECT_TRUE(browser_->calls().empty()) << "the chapter found opens nothing";

  // Emitting clicked shows that the button is wired to the same search. From node 5 the next match
  // is page 6, so its collapsed chapter is expanded, the tree takes the focus and the page opens.
  form.SpeedButton6.clicked();
  EXPECT_EQ(form.SelectedNode(), 6) << "capitals fold, inside a collapsed chapter";
  EXPECT_TRUE(form.TreeView1.row_expanded(Gtk::TreePath("0:1")));
  EXPECT_EQ(form.get_focus(), &form.TreeView1);
  EXPECT_EQ(browser_->calls(), std::vector{NavigateTo("data\\information\\lan.htm")});

  // Searching on from node 6 finds nothing. A plain box titled with the book's name from
  // config.ini reports the end, and the selection returns to node 0, so the next search starts
  // from the top.
  boxes_.QueueAnswer(MessageAnswer::kOk);
  GdkEventKey enter{};
  enter.type = GDK_KEY_PRESS;
  enter.keyval = GDK_KEY_Return;
  EXPECT_FALSE(form.Edit3KeyPress(&enter)) << "Enter goes on to the edit box";
  ASSERT_EQ(boxes_.requests().size(), 1u);
  EXPECT_EQ(boxes_.requests()[0].text, SearchFinishedText());
  EXPECT_EQ(boxes_.requests()[0].kind, MessageKind::kPlain);
  EXPECT_EQ(boxes_.requests()[0].title, Utf8ToCp1251("Книга"));
  EXPECT_EQ(form.SelectedNode(), 0);
  EXPECT_EQ(browser_->calls().size(), 1u) << "the browser keeps its page";

  // Only node 0 holds this query, and the search starts below the selection, so it reports the end
  // again.
  form.Edit3.set_text("СПРАВОЧНИК");
  boxes_.QueueAnswer(MessageAnswer::kOk);
  form.SpeedButton6Click();
  EXPECT_EQ(boxes_.requests().size(), 2u) << "node 0 is never found";

  form.Edit3.set_text("");
  boxes_.QueueAnswer(MessageAnswer::kOk);
  form.SpeedButton6Click();
  EXPECT_EQ(boxes_.requests().size(), 3u) << "an empty query matches nothing";
}

// foreach walks the rows depth first, which matches the file's line order. The index column counts
// that position, and page titles keep the blank left where their marker was cut off.
TEST_F(ContentsTest, TheTreeHoldsTheOutlineInLineOrder) {
  TForm1& form = Open();
  std::vector<std::string> rows;
  form.ContentsModel()->foreach ([&](const Gtk::TreePath& path, const Gtk::TreeIter& row) {
    const int index = (*row)[form.ContentsColumnsOf().index];
    const Glib::ustring text = (*row)[form.ContentsColumnsOf().text];
    rows.push_back(path.to_string() + " " + std::to_string(index) + " " + text.raw());
    return false;
  });
  EXPECT_EQ(rows,
            (std::vector<std::string>{"0 0 Справочник", "0:0 1 Компьютер", "0:0:0 2 Устройство ",
                                      "0:0:1 3 Носители", "0:0:1:0 4 Компакт-диски ", "0:1 5 Сети",
                                      "0:1:0 6 Локальные СЕТИ "}));
}

// An empty index.cfg yields no nodes, so the click and the search return without navigating or
// showing a box.
TEST_F(ContentsTest, AnEmptyTreeIgnoresClicksAndSearches) {
  Write("data/shared/index.cfg", "");
  TForm1& form = OpenShown();
  browser_->ClearCalls();
  form.TreeView1Click();
  form.Edit3.set_text("x");
  form.SpeedButton6Click();
  EXPECT_TRUE(browser_->calls().empty());
  EXPECT_TRUE(boxes_.requests().empty());
}

// Buttons 1 to 5 drive back, forward, refresh, the intro page and the find dialog. Once the
// browser refuses, back, forward and refresh each report an error box, while a refused find dialog
// shows nothing.
TEST_F(ContentsTest, ButtonsDriveTheBrowserAndReportRefusals) {
  TForm1& form = OpenShown();
  browser_->ClearCalls();
  form.SpeedButton1.clicked();
  form.SpeedButton2.clicked();
  form.SpeedButton3.clicked();
  form.SpeedButton4.clicked();
  form.SpeedButton5.clicked();
  EXPECT_EQ(browser_->calls(), (std::vector<BrowserCall>{{BrowserStep::kGoBack},
                                                         {BrowserStep::kGoForward},
                                                         {BrowserStep::kRefresh},
                                                         NavigateTo("data\\shared\\intro.html"),
                                                         {BrowserStep::kOpenFindDialog}}));
  EXPECT_TRUE(boxes_.requests().empty());

  for (BrowserStep step : {BrowserStep::kGoBack, BrowserStep::kGoForward, BrowserStep::kRefresh,
                           BrowserStep::kOpenFindDialog}) {
    browser_->Refuse(step);
  }
  for (int i = 0; i < 3; ++i) boxes_.QueueAnswer(MessageAnswer::kOk);
  form.SpeedButton1.clicked();
  form.SpeedButton2.clicked();
  form.SpeedButton3.clicked();
  form.SpeedButton5.clicked();
  ASSERT_EQ(boxes_.requests().size(), 3u) << "a failing find dialog says nothing";
  for (const MessageRequest& box : boxes_.requests()) {
    EXPECT_EQ(box.kind, MessageKind::kError);
    EXPECT_EQ(box.text, "refused.");
  }
}

// The rows run in order, and each expectation builds on the state left by the rows before it.
// Commands -1, 0 and 3 leave both buttons as they were.
TEST_F(ContentsTest, CommandStatesEnableBackAndForward) {
  TForm1& form = OpenShown();
  const struct {
    int command;
    bool enable;
    bool back, forward;
  } steps[] = {
      {kBrowserCommandBack, false, false, true},
      {kBrowserCommandForward, false, false, false},
      {kBrowserCommandForward, true, false, true},
      {-1, false, false, true},
      {0, false, false, true},
      {3, true, false, true},
      {kBrowserCommandBack, true, true, true},
  };
  for (const auto& s : steps) {
    browser_->RaiseCommandStateChange(s.command, s.enable);
    EXPECT_EQ(form.SpeedButton1.get_sensitive(), s.back) << s.command << " " << s.enable;
    EXPECT_EQ(form.SpeedButton2.get_sensitive(), s.forward) << s.command << " " << s.enable;
  }
}

// The fraction comes from the maximum alone, read as a percentage and clamped to 0..1, whatever
// the progress is: 37 gives 0.37, 1000 gives 1.0 and -7 gives 0.0.
TEST_F(ContentsTest, TheProgressBarShowsTheMaximumWithinItsRange) {
  TForm1& form = OpenShown();
  const struct {
    int progress, maximum;
    double fraction;
  } cases[] = {{10, 50, 0.5}, {50, 10, 0.1}, {0, 100, 1.0}, {5, 1000, 1.0},
               {5, 0, 0.0},   {5, -7, 0.0},  {-1, 37, 0.37}};
  for (const auto& c : cases) {
    browser_->RaiseProgressChange(c.progress, c.maximum);
    EXPECT_DOUBLE_EQ(form.ProgressBar1.get_fraction(), c.fraction) << c.maximum;
  }
}

// When the pane widens from 273 to 300, the edit box, the search button and the progress bar widen
// with it, and Edit2's size request follows. The 40-pixel picture buttons keep their size.
TEST_F(ContentsTest, MovingTheSplitterFitsTheLeftPaneControls) {
  TForm1& form = OpenShown();
  form.Splitter1.set_position(300);
  RunUntil([&] { return form.Panel2.get_allocated_width() == 300; });
  // The always-false predicate just runs the main loop for 100 ms, so the children finish their
  // new layout.
  RunUntil([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(form.Edit3.get_allocated_width(), 283);
  EXPECT_EQ(form.SpeedButton6.get_allocated_width(), 283);
  EXPECT_EQ(form.ProgressBar1.get_allocated_width(), 285);
  int width, height;
  form.Edit2.get_size_request(width, height);
  EXPECT_EQ(width, 277);
  EXPECT_EQ(height, 24);
  EXPECT_EQ(form.SpeedButton1.get_allocated_width(), 40) << "the picture buttons stay";
}

}  // namespace
}  // namespace velmora::viewer
