// The dictionary tab of the real window: lookup, extent, explanations, finding and scrolling.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "browser/recording_browser.h"
#include "common/cp1251.h"
#include "platform/fixed_screen.h"
#include "platform/scripted_message_boxes.h"
#include "platform/window_test_env.h"
#include "viewer/main_window.h"
#include "viewer/text_view_find.h"

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;

// Short lines: display line n is line n of the file.
std::string Lines(int count, int term_line, const std::string& term) {
  std::string text;
  for (int line = 0; line < count; ++line) {
    text += line == term_line ? "Здесь " + term + " стоит." : "Строка " + std::to_string(line);
    text += "\r\n";
  }
  return text;
}

// Builds its own package. lb.bs lists the terms, and lb_1.bs gives, row by row, the file holding
// each term's explanation, so КОД and КОДЕКС ЗАКОНОВ share code.txt and Кит's whale.txt is not
// written. The constructor opens the window on the dictionary tab and waits until RichEdit2 is
// wider than one pixel, the width FindDialog3Find needs before it counts display lines.
class DictionaryTabTest : public testing::Test {
 public:
  // The process id and a counter keep apart the folders of parallel test processes and of
  // successive fixtures.
  DictionaryTabTest() : folder_(fs::temp_directory_path() / ("dictionary-tab-" + Unique())) {
    PrepareWindowTests();
    Write("data/shared/index.cfg", "Книга\r\n");
    Write("data/cfg/lb.bs",
          "КОТ\r\nКОД\r\nКит\r\nКОДЕКС ЗАКОНОВ\r\nЛИНИЯ ДВАДЦАТЬ\r\nЛИНИЯ ДВАДЦАТЬ ПЯТЬ\r\n"
          "МОСТ\r\n");
    Write("data/cfg/lb_1.bs", "cat\r\ncode\r\nwhale\r\ncode\r\nline20\r\nline25\r\nbridge\r\n");
    Write("data/term/cat.txt", "Кошка. Слово КОТ пишут и так: кот.\r\n");
    Write("data/term/code.txt", "О знаках.\r\nКОДЕКС ЗАКОНОВ — свод.\r\nКОД — знаки.\r\n");
    Write("data/term/line20.txt", Lines(60, 20, "ЛИНИЯ ДВАДЦАТЬ"));
    Write("data/term/line25.txt", Lines(60, 25, "линия двадцать пять"));
    // An RTF file whose \' escapes are CP1251 bytes; Write's conversion leaves the ASCII markup as
    // it is.
    Write("data/term/bridge.txt",
          "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}{\\b \\'cc\\'ce\\'d1\\'d2} "
          "\\endash  \\'f1\\'ee\\'ee\\'f0\\'f3\\'e6\\'e5\\'ed\\'e8\\'e5.\\par}");
    form_ = MakeForm();
    form_->PageControl1.set_current_page(1);
    form_->show();
    EXPECT_TRUE(RunUntil([this] { return form_->RichEdit2.get_allocated_width() > 1; }));
  }
  ~DictionaryTabTest() override {
    form_.reset();
    fs::remove_all(folder_);
  }

  std::unique_ptr<TForm1> MakeForm() {
    return std::make_unique<TForm1>(ViewerServices{NativePaths(folder_), boxes_, screen_, [] {
                                                     return std::make_unique<RecordingBrowser>();
                                                   }});
  }

  static std::string Unique() {
    static int count = 0;
    return std::to_string(getpid()) + "-" + std::to_string(++count);
  }

  void Write(const std::string& path, const std::string& utf8) {
    const fs::path file = folder_ / path;
    fs::create_directories(file.parent_path());
    // Content files are stored in CP1251, and binary mode keeps the CRLF endings exactly.
    std::ofstream(file, std::ios::binary) << Utf8ToCp1251(utf8);
  }

  // set_text emits Edit2's changed signal, so Edit2Change refills the list at once.
  void Type(const std::string& utf8) { form_->Edit2.set_text(utf8); }

  std::vector<std::string> Terms() {
    std::vector<std::string> terms;
    for (const auto& row : form_->ListBoxEndB.get_model()->children()) {
      Glib::ustring text;
      row.get_value(TermListModel::kTermColumn, text);
      terms.push_back(text);
    }
    return terms;
  }
  std::vector<std::string> Pages() {
    std::vector<std::string> pages;
    const PageList page_list = form_->ListBoxPage();
    // ListBoxPage holds the file names, parallel to the listed terms.
    for (int item = 0; item < page_list.Count(); ++item) pages.push_back(page_list.Item(item));
    return pages;
  }

  // As a click does: the cursor moves to the row and selects it.
  void Choose(int item) { form_->ListBoxEndB.set_cursor(Gtk::TreePath(std::to_string(item))); }
  std::string Explanation() { return form_->RichEdit2.get_buffer()->get_text(); }
  std::string Selected() {
    Gtk::TextIter start, end;
    // No selection, as after a find that matched nothing, reads as an empty string.
    if (!form_->RichEdit2.get_buffer()->get_selection_bounds(start, end)) return "";
    return form_->RichEdit2.get_buffer()->get_text(start, end);
  }
  // A key press as the window gets it from the keyboard: it goes to the focus widget. Without a
  // window manager the window never gets the keyboard focus, so the test hands it over.
  void PressKey(guint keyval) {
    GdkEvent* focus = gdk_event_new(GDK_FOCUS_CHANGE);
    // The window is referenced because gdk_event_free drops a reference to the event's window.
    focus->focus_change.window = GDK_WINDOW(g_object_ref(form_->get_window()->gobj()));
    focus->focus_change.in = TRUE;
    gtk_main_do_event(focus);
    gdk_event_free(focus);

    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(form_->get_window()->gobj()));
    event->key.time = GDK_CURRENT_TIME;
    event->key.keyval = keyval;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    // The hardware keycode comes from the first keymap entry for the keyval; when the keymap has
    // none, it stays zero.
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                          keyval, &keys, &count)) {
      event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    }
    g_free(keys);
    // The event is tied to the seat's keyboard as its source device, as a real key press would be.
    gdk_event_set_device(
        event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(event);
    gdk_event_free(event);
  }
  double Scroll() { return form_->RichEdit2.get_vadjustment()->get_value(); }
  // This is the column's fixed width set by AdjustTermListExtent: 50 for an empty list, otherwise
  // the widest term's pixel width plus 50.
  int Extent() { return form_->ListBoxEndB.get_column(0)->get_fixed_width(); }
  int TextWidth(const std::string& utf8) {
    int width, height;
    form_->ListBoxEndB.create_pango_layout(utf8)->get_pixel_size(width, height);
    return width;
  }

  fs::path folder_;
  ScriptedMessageBoxes boxes_;
  FixedScreen screen_{1280};
  std::unique_ptr<TForm1> form_;
};

// A term matches when it begins with the query, with case ignored, and the terms keep the table's
// order. So "к" also brings Кит, "ко" drops it, a trailing blank matches nothing and an empty
// query lists nothing.
TEST_F(DictionaryTabTest, TypingListsTermsAndPagesInTableOrder) {
  EXPECT_EQ(Extent(), 50);
  Type("к");
  EXPECT_EQ(Terms(), (std::vector<std::string>{"КОТ", "КОД", "Кит", "КОДЕКС ЗАКОНОВ"}));
  EXPECT_EQ(Pages(), (std::vector<std::string>{"cat", "code", "whale", "code"}));
  EXPECT_EQ(Extent(), TextWidth("КОДЕКС ЗАКОНОВ") + 50);
  Type("ко");
  EXPECT_EQ(Terms(), (std::vector<std::string>{"КОТ", "КОД", "КОДЕКС ЗАКОНОВ"}));
  // A screen reader reads the rows: the list's cells carry the terms.
  AtkObject* list = gtk_widget_get_accessible(GTK_WIDGET(form_->ListBoxEndB.gobj()));
  ASSERT_TRUE(ATK_IS_TABLE(list));
  EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(list)), 3);
  // atk_table_ref_at returns a new reference, which is released below with g_object_unref.
  AtkObject* cell = atk_table_ref_at(ATK_TABLE(list), 2, 0);
  ASSERT_TRUE(ATK_IS_TEXT(cell));
  gchar* text = atk_text_get_text(ATK_TEXT(cell), 0, -1);
  EXPECT_STREQ(text, "КОДЕКС ЗАКОНОВ");
  g_free(text);
  g_object_unref(cell);
  Type("КОД ");  // blanks count
  EXPECT_TRUE(Terms().empty());
  Type("");
  EXPECT_TRUE(Terms().empty());
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(Extent(), 50);
  EXPECT_TRUE(boxes_.requests().empty());
}

// cat.txt holds both КОТ and кот, and the first match is selected. The found term is kept in
// CP1251, and the focus goes back to the list.
TEST_F(DictionaryTabTest, ChoosingShowsTheExplanationWithTheTermSelected) {
  Type("ко");
  Choose(0);
  EXPECT_EQ(form_->CurrentTermFile, "cat");
  EXPECT_EQ(Explanation(), "Кошка. Слово КОТ пишут и так: кот.\r\n");
  EXPECT_EQ(Selected(), "КОТ");
  EXPECT_TRUE(form_->ListBoxEndB.is_focus());
  EXPECT_EQ(form_->FindDialog3.FindText, Utf8ToCp1251("КОТ"));
}

TEST_F(DictionaryTabTest, SameFileIsNotReadAgainButSearchedAgain) {
  Type("код");
  Choose(0);  // КОД
  EXPECT_EQ(Selected(), "КОД");
  const std::string first = Explanation();
  // The change on disc shows whether the second choice reads the file again.
  Write("data/term/code.txt", "changed on the disc");
  Choose(1);  // КОДЕКС ЗАКОНОВ, the same file
  EXPECT_EQ(Explanation(), first);
  EXPECT_EQ(Selected(), "КОДЕКС ЗАКОНОВ");
  // Another file in between, and the changed file is read.
  Type("к");
  Choose(0);
  Type("код");
  Choose(0);
  // Since cat.txt was shown in between, CurrentTermFile no longer names code, so code.txt is read
  // again. Its new text lacks КОД, so nothing is selected and the cursor stays at the start.
  EXPECT_EQ(Explanation(), "changed on the disc");
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(form_->RichEdit2.get_buffer()->get_insert()->get_iter().get_offset(), 0);
}

TEST_F(DictionaryTabTest, TermBelowLine20ScrollsTwentyLines) {
  Type("линия");
  Choose(1);                                     // on display line 25
  EXPECT_EQ(Selected(), "линия двадцать пять");  // case ignored
  ASSERT_TRUE(RunUntil([this] { return TopDisplayLine(form_->RichEdit2) == 20; }));

  Choose(0);  // on display line 20: from the top, not scrolled
  EXPECT_EQ(Selected(), "ЛИНИЯ ДВАДЦАТЬ");
  ASSERT_TRUE(RunUntil([this] { return Scroll() == 0; }));
  RunUntil([] { return false; }, std::chrono::milliseconds(300));  // nothing scrolls later
  EXPECT_EQ(Scroll(), 0);
}

TEST_F(DictionaryTabTest, LinesAreCountedOnceTheExplanationHasItsSize) {
  // Replacing form_ destroys the shown window. The new one has no width, so FindDialog3Find waits
  // for the explanation's size_allocate before it scrolls.
  form_ = MakeForm();  // not shown yet: the explanation box has no size
  Type("линия");
  Choose(1);  // on display line 25
  EXPECT_EQ(Selected(), "линия двадцать пять");
  form_->PageControl1.set_current_page(1);
  form_->show();
  EXPECT_TRUE(RunUntil([this] { return TopDisplayLine(form_->RichEdit2) == 20; }));
}

TEST_F(DictionaryTabTest, ArrowKeysChooseAndTheFocusStaysInTheList) {
  Type("ко");
  form_->ListBoxEndB.grab_focus();
  Choose(0);
  ASSERT_TRUE(RunUntil([this] { return form_->ListBoxEndB.is_focus(); }));
  EXPECT_EQ(form_->CurrentTermFile, "cat");
  // Down moves the cursor to row 1, КОД. The selection change runs ListBoxEndBClick, which loads
  // code.txt and gives the focus back to the list.
  PressKey(GDK_KEY_Down);
  ASSERT_TRUE(RunUntil([this] { return form_->CurrentTermFile == "code"; }));
  EXPECT_EQ(Selected(), "КОД");
  EXPECT_TRUE(form_->ListBoxEndB.is_focus());
}

TEST_F(DictionaryTabTest, RtfExplanationShowsFormatted) {
  Type("м");
  Choose(0);
  EXPECT_EQ(Explanation(), "МОСТ \u2013 сооружение.\n");
  EXPECT_EQ(Selected(), "МОСТ");
  bool bold = false;
  // The tags at the first character show that the RTF's bold group was kept.
  for (const auto& tag : form_->RichEdit2.get_buffer()->begin().get_tags()) {
    bold = bold || (tag->property_weight_set() && tag->property_weight() == Pango::WEIGHT_BOLD);
  }
  EXPECT_TRUE(bold);
}

// Кит's file is missing, so the load throws, ShowError reports it, and ListBoxEndBClick returns
// before CurrentTermFile changes.
TEST_F(DictionaryTabTest, MissingFileIsReportedAndTriedAgainNextTime) {
  Type("к");
  Choose(0);  // cat
  boxes_.QueueAnswer(MessageAnswer::kOk);
  Choose(2);  // Кит: its file is missing
  ASSERT_EQ(boxes_.requests().size(), 1u);
  const MessageRequest& report = boxes_.requests()[0];
  EXPECT_EQ(report.kind, MessageKind::kError);
  // The report uses the Windows form of the path: ProgramFolder joined with backslashes.
  EXPECT_EQ(report.text, "Cannot open file \"" + form_->ProgramFolder() +
                             "data\\term\\whale.txt\". No such file or directory.");
  EXPECT_EQ(Explanation(), "Кошка. Слово КОТ пишут и так: кот.\r\n");  // the previous one stays
  EXPECT_EQ(form_->CurrentTermFile, "cat");  // it names what the box shows

  Write("data/term/whale.txt", "Кит — морское животное.");
  // With whale.txt written, choosing Кит again tries its file anew, because CurrentTermFile still
  // names cat.
  Choose(0);
  Choose(2);
  EXPECT_EQ(Explanation(), "Кит — морское животное.");
  EXPECT_EQ(Selected(), "Кит");
}

}  // namespace
}  // namespace velmora::viewer
