/*
 * Tests the two page-search dialogs in a live window environment: the modeless results dialog
 * (TForm3) and the modal options dialog (TForm2). Each fixture shows a main window and waits for
 * it to be mapped, then builds the dialog over it, because both dialogs place themselves relative
 * to that window. The results dialog gets scripted message boxes and a callback that records each
 * opened path. The options dialog gets a plain bool that its OK button writes. Modal runs are
 * driven from an idle handler that acts once the dialog is mapped and must end with a button or
 * close so that ShowModal returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "common/cp1251.h"
#include "common/shown_text.h"
#include "platform/scripted_message_boxes.h"
#include "platform/window_test_env.h"
#include "shell/search/search_options_dialog.h"
#include "shell/search/search_results_dialog.h"

namespace velmora::shell {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The exact warning that Button1Click sends when no row is chosen. The text is converted to
// Windows-1251 as the dialog converts it, so requests() compares equal field by field.
const MessageRequest kChooseFirst{MessageKind::kWarning, "",
                                  Utf8ToCp1251("Сначала нужно выбрать раздел"), MessageButtons::kOk,
                                  MessageAnswer::kOk};

class ResultsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareWindowTests();
    main_window_.emplace();
    main_window_->set_default_size(578, 480);
    main_window_->move(100, 50);
    main_window_->show();
    // Placement centres the dialog over the main window, so that window must have its final
    // position and size first.
    RunUntil([this] { return main_window_->get_mapped(); });
    // The go_page callback only records the path, so tests can check which page would have opened.
    dialog_.emplace(*main_window_, boxes_,
                    [this](const std::string& path) { opened_.push_back(path); });
  }

  // For example, Show(3) lists "Page 0" to "Page 2" with paths p0.htm to p2.htm under the query
  // "word".
  void Show(int pages) {
    std::vector<FoundPage> found;
    for (int i = 0; i < pages; ++i) {
      found.push_back({"Page " + std::to_string(i), "C:\\Orvanti\\p" + std::to_string(i) + ".htm"});
    }
    form3_.SetQuery("word");
    form3_.SetResults(found);
    form3_.ShowResults();
    ASSERT_TRUE(RunUntil([this] { return form3_.get_mapped(); }));
  }

  void Settle() {
    // Runs pending main-loop events without blocking until none remain, so focus and close
    // handling have happened before the checks.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }

  void Select(int row) {
    // The tree path of a flat list is just the row index, so "2" selects the third row.
    form3_.ListBox1.get_selection()->select(Gtk::TreePath(std::to_string(row)));
  }

  // Built once the display is up.
  std::optional<Gtk::Window> main_window_;
  ScriptedMessageBoxes boxes_;
  std::vector<std::string> opened_;
  std::optional<TForm3> dialog_;
  TForm3& form3_ = *dialog_;
};

TEST_F(ResultsDialogTest, DesignTextsSizeAndPlace) {
  Show(2);
  EXPECT_EQ(form3_.get_title(), "Результат поиска");
  EXPECT_EQ(form3_.Label1.get_text(), "Строку");
  EXPECT_EQ(form3_.Label3.get_text(), "\"word\"");
  EXPECT_EQ(form3_.Label2.get_text(), "найдено в следующих разделах:");
  EXPECT_EQ(form3_.Button1.get_label(), "Показать");
  EXPECT_EQ(form3_.Button2.get_label(), "Отмена");
  EXPECT_FALSE(form3_.get_resizable());
  EXPECT_FALSE(form3_.get_modal());
  // These sizes come from the dialog's kWidth and kHeight (373 by 183).
  EXPECT_EQ(form3_.get_allocated_width(), 373);
  EXPECT_EQ(form3_.get_allocated_height(), 183);
  EXPECT_EQ(form3_.Button1.get_allocated_height(), 25);
  EXPECT_EQ(form3_.ListBox1.get_parent()->get_allocated_width(), 353);
  // Centred over the main window the first time.
  int x, y;
  form3_.get_position(x, y);
  // Centring gives x = 100 + (578 - 373) / 2 = 202 and y = 50 + (480 - 183) / 2 = 198. A 2-pixel
  // tolerance covers rounding by the window system.
  EXPECT_NEAR(x, 100 + (578 - 373) / 2, 2);
  EXPECT_NEAR(y, 50 + (480 - 183) / 2, 2);
}

// A title or query of megabytes would stall the dialog's layout.
TEST_F(ResultsDialogTest, AnEndlessTitleOrQueryIsShownCut) {
  // Three times the longest shown line, so the expected text is the first kLongestShownLine bytes
  // followed by an ellipsis.
  const std::string endless(3 * kLongestShownLine, 'T');
  const std::string cut = std::string(kLongestShownLine, 'T') + "…";
  form3_.SetQuery(endless);
  form3_.SetResults({{endless, "C:\\Orvanti\\endless.htm"}});
  EXPECT_EQ(form3_.Label3.get_text(), "\"" + cut + "\"");
  Glib::ustring title;
  // Column 0 is the shown title column of the list's only row.
  form3_.ListBox1.get_model()->children().begin()->get_value(0, title);
  EXPECT_EQ(title, cut);
}

TEST_F(ResultsDialogTest, OneResultNeedsNoChoice) {
  Show(1);
  form3_.Button1.clicked();
  EXPECT_THAT(opened_, ElementsAre("C:\\Orvanti\\p0.htm"));
  EXPECT_THAT(boxes_.requests(), IsEmpty());
  EXPECT_FALSE(form3_.get_visible());
  // Close only hides the window, so the list still holds its single row.
  EXPECT_EQ(form3_.ItemCount(), 1);  // closing keeps the lists
}

TEST_F(ResultsDialogTest, SeveralResultsNeedAChoice) {
  Show(3);
  // The list taking the focus must not choose its first row.
  form3_.ListBox1.grab_focus();
  // Lets the tree view finish its focus handling. SetResults left an unselected cursor, so nothing
  // gets selected and Button1 must warn.
  Settle();
  // Answers the warning box that the next click raises.
  boxes_.QueueAnswer(MessageAnswer::kOk);
  form3_.Button1.clicked();
  EXPECT_THAT(boxes_.requests(), ElementsAre(kChooseFirst));
  EXPECT_THAT(opened_, IsEmpty());
  EXPECT_TRUE(form3_.get_visible());

  // With a row selected, the same button now opens p2.htm and hides the dialog.
  Select(2);
  form3_.Button1.clicked();
  EXPECT_THAT(opened_, ElementsAre("C:\\Orvanti\\p2.htm"));
  EXPECT_FALSE(form3_.get_visible());
}

TEST_F(ResultsDialogTest, DoubleClickChoosesLikeTheButton) {
  Show(3);
  boxes_.QueueAnswer(MessageAnswer::kOk);
  // Called directly, as the double-click handler calls it. It just clicks Button1, so with nothing
  // selected it warns.
  form3_.ListBox1DblClick();  // on the empty area: nothing selected
  EXPECT_THAT(boxes_.requests(), ElementsAre(kChooseFirst));
  Select(1);
  form3_.ListBox1DblClick();
  EXPECT_THAT(opened_, ElementsAre("C:\\Orvanti\\p1.htm"));
}

TEST_F(ResultsDialogTest, EmptyListsWarnAndCancelOrCloseBoxHide) {
  Show(2);
  // With zero rows, Button1Click finds neither a single row nor a selection, so it warns.
  form3_.SetResults({});
  boxes_.QueueAnswer(MessageAnswer::kOk);
  form3_.Button1.clicked();
  EXPECT_THAT(boxes_.requests(), ElementsAre(kChooseFirst));

  form3_.Button2.clicked();
  EXPECT_FALSE(form3_.get_visible());
  Show(2);
  // close() sends the delete event. on_delete_event hides the window and keeps it alive, so its
  // rows survive.
  form3_.close();  // as the close box does
  Settle();
  EXPECT_FALSE(form3_.get_visible());
  // Both hides kept the two rows that the second Show put in.
  EXPECT_EQ(form3_.ItemCount(), 2);
  EXPECT_THAT(opened_, IsEmpty());
}

class OptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareWindowTests();
    main_window_.emplace();
    main_window_->set_default_size(578, 480);
    main_window_->show();
    RunUntil([this] { return main_window_->get_mapped(); });
    // The dialog holds a reference to find_case_sens_, so the fixture member must outlive it.
    dialog_.emplace(*main_window_, find_case_sens_);
  }

  // Shows the dialog modally; `act` runs once it is up.
  void ShowAndDo(std::function<void(TForm2&)> act) {
    // Keeps polling (returns true) until the dialog is mapped, then runs act once and returns
    // false to disconnect. act must close the dialog, or run() never returns.
    Glib::signal_idle().connect([this, act] {
      if (!form2_.get_mapped()) return true;
      act(form2_);
      return false;
    });
    form2_.ShowModal();
  }

  std::optional<Gtk::Window> main_window_;
  bool find_case_sens_ = false;
  std::optional<TForm2> dialog_;
  TForm2& form2_ = *dialog_;
};

TEST_F(OptionsDialogTest, DesignTexts) {
  ShowAndDo([](TForm2& form) {
    EXPECT_EQ(form.get_title(), "Параметры");
    EXPECT_EQ(form.GroupBox1.get_label(), "Поиск");
    EXPECT_EQ(form.CheckBox1.get_label(), "различать прописные/заглавные");
    EXPECT_EQ(form.VersionLabel.get_text(), "Версия 2.01");
    EXPECT_EQ(form.Button1.get_label(), "OK");
    EXPECT_EQ(form.Button2.get_label(), "Отмена");
    EXPECT_TRUE(form.get_modal());
    EXPECT_FALSE(form.get_resizable());
    EXPECT_FALSE(form.CheckBox1.get_active());  // nothing stored: unticked
    EXPECT_EQ(form.get_allocated_width(), 393);
    EXPECT_EQ(form.get_allocated_height(), 120);
    // FormShow resets the version label on every show, so the next show must again read the design
    // text.
    form.VersionLabel.set_text("changed");
    form.Button2.clicked();
  });
  EXPECT_FALSE(form2_.get_visible());
  ShowAndDo([](TForm2& form) {
    EXPECT_EQ(form.VersionLabel.get_text(), "Версия 2.01");
    form.Button2.clicked();
  });
}

TEST_F(OptionsDialogTest, OkCopiesTheCheckMarkCancelAndCloseBoxDoNot) {
  // Flips the check mark, then closes the dialog in the given way, so every close path starts from
  // a changed box.
  const auto tick_and = [](std::function<void(TForm2&)> close) {
    return [close](TForm2& form) {
      form.CheckBox1.set_active(!form.CheckBox1.get_active());
      close(form);
    };
  };
  // Cancel only ends run(), so the flag keeps its old value.
  ShowAndDo(tick_and([](TForm2& form) { form.Button2.clicked(); }));
  EXPECT_FALSE(find_case_sens_);
  // The close box ends run() with no click handler, so Button1Click is not called and the flag
  // stays false.
  ShowAndDo(tick_and([](TForm2& form) { form.close(); }));
  EXPECT_FALSE(find_case_sens_);
  // OK runs Button1Click before its response, so the flipped mark reaches the flag.
  ShowAndDo(tick_and([](TForm2& form) { form.Button1.clicked(); }));
  EXPECT_TRUE(find_case_sens_);
  // The next show starts from the flag; OK without a change keeps it.
  ShowAndDo([](TForm2& form) {
    EXPECT_TRUE(form.CheckBox1.get_active());
    form.Button1.clicked();
  });
  EXPECT_TRUE(find_case_sens_);
}

}  // namespace
}  // namespace velmora::shell
