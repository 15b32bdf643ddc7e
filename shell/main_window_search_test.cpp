/*
 * Tests page search in the real shell window with both dialogs attached. SetUp creates the form
 * through the harness and builds the options dialog and the results dialog, which opens a chosen
 * page through GoPage. It attaches both dialogs, gives the folder double the shell folder's files
 * and clears the browser calls recorded so far. Search types a UTF-8 query and presses Enter, and
 * Titles reads the first column of the results list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp1251.h"
#include "platform/window_test_env.h"
#include "shell/main_window.h"
#include "shell/search/search_options_dialog.h"
#include "shell/search/search_results_dialog.h"
#include "shell/shell_window_harness.h"

namespace velmora::shell {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MainWindowSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareWindowTests();
    form_ = &disc_.CreateForm();
    // The options dialog gets the window's FindCaseSens flag; the case test expects the dialog to
    // set it.
    form2_.emplace(*form_, form_->FindCaseSens);
    form3_.emplace(*form_, disc_.message_boxes,
                   [this](const std::string& path) { form_->GoPage(path); });
    form_->AttachDialogs(*form2_, *form3_);
    shell_folder_ = disc_.Folder() + "Orvanti\\";
    // The folder double reports these files for the shell folder; the expected titles and paths
    // below come from them.
    disc_.folders.SetFiles(shell_folder_, {"index.htm", "help.htm", "products.htm", "games.htm",
                                           "news.htm", "license.htm", "shell.css"});
    // Calls made while the form started up are dropped, so the expectations hold only the search's
    // own navigations.
    disc_.browser->ClearCalls();
  }

  void Search(const std::string& utf8) {
    form_->FindEdit.set_text(utf8);
    // Passing U'\r' runs the search as the Enter key does, with the box text converted to CP1251.
    form_->FindEditKeyPress(U'\r');
  }

  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    Gtk::TreeModel::Children rows = form3_->ListBox1.get_model()->children();
    for (const Gtk::TreeRow& row : rows) {
      Glib::ustring title;
      row.get_value(0, title);
      titles.push_back(title);
    }
    return titles;
  }

  ShellWindowHarness disc_;
  TForm1* form_ = nullptr;
  std::optional<TForm2> form2_;
  std::optional<TForm3> form3_;
  std::string shell_folder_;
};

TEST_F(MainWindowSearchTest, FoundPagesAreListedAndTheChosenOneHighlighted) {
  Search("ВЕЛМОРА");
  const std::string query = Utf8ToCp1251("ВЕЛМОРА");
  EXPECT_EQ(form_->HighlightQuery, query);
  EXPECT_EQ(form3_->Label3.get_text(), "\"ВЕЛМОРА\"");
  // The query is in capitals, but the search is case-insensitive by default, so mixed-case texts
  // still match.
  EXPECT_THAT(Titles(), ElementsAre("Велмора: главная страница", "Каталог продуктов"));
  EXPECT_EQ(form3_->ListBox2Item(1), shell_folder_ + "products.htm");
  EXPECT_TRUE(form3_->get_visible());
  EXPECT_THAT(disc_.message_boxes.requests(), IsEmpty());

  form3_->ListBox1.get_selection()->select(Gtk::TreePath("1"));
  form3_->Button1.clicked();
  EXPECT_FALSE(form3_->get_visible());
  // Choosing row 1 navigates to products.htm. The first load highlights the query and clears
  // HighlightQuery, so the second load does nothing.
  disc_.browser->RaiseDocumentComplete();
  disc_.browser->RaiseDocumentComplete();  // only the first load after the search highlights
  EXPECT_THAT(disc_.browser->calls(),
              ElementsAre(BrowserCall{BrowserStep::kNavigate, shell_folder_ + "products.htm"},
                          BrowserCall{BrowserStep::kHighlight, query}));
  EXPECT_EQ(form_->HighlightQuery, "");
}

TEST_F(MainWindowSearchTest, NothingFoundSaysSoAndLeavesTheDialogOpen) {
  Search("велмора");
  ASSERT_TRUE(form3_->get_visible());
  disc_.message_boxes.QueueAnswer(MessageAnswer::kOk);
  // SetQuery and SetResults run before the empty check, so the open dialog shows the new query
  // with no items beside the message.
  Search("зюзюка");
  EXPECT_THAT(disc_.message_boxes.requests(),
              ElementsAre(MessageRequest{MessageKind::kInformation, "",
                                         Utf8ToCp1251("Строка \"зюзюка\" не найдена"),
                                         MessageButtons::kOk, MessageAnswer::kOk}));
  EXPECT_TRUE(form3_->get_visible());
  EXPECT_EQ(form3_->Label3.get_text(), "\"зюзюка\"");
  EXPECT_EQ(form3_->ItemCount(), 0);
  // The query still waits for the next page that loads, whatever opens it.
  EXPECT_EQ(form_->HighlightQuery, Utf8ToCp1251("зюзюка"));
  disc_.browser->RaiseDocumentComplete();
  EXPECT_THAT(disc_.browser->calls(),
              ElementsAre(BrowserCall{BrowserStep::kHighlight, Utf8ToCp1251("зюзюка")}));
}

TEST_F(MainWindowSearchTest, AnEmptyBoxOrAnotherKeyDoesNothing) {
  // With the box empty, FindText returns before touching the dialog; a key other than Enter then
  // ignores the text.
  form_->FindImgClick();
  form_->FindEdit.set_text("велмора");
  form_->FindEditKeyPress(U'a');
  EXPECT_FALSE(form3_->get_visible());
  EXPECT_EQ(form3_->Label3.get_text(), "\"\"");
  EXPECT_EQ(form_->HighlightQuery, "");
  EXPECT_THAT(disc_.message_boxes.requests(), IsEmpty());
  form_->FindImgClick();
  EXPECT_TRUE(form3_->get_visible());
}

TEST_F(MainWindowSearchTest, TheOptionMakesTheNextSearchCaseSensitive) {
  ASSERT_FALSE(form_->FindCaseSens);
  // The idle handler keeps polling until the modal options dialog is mapped, then ticks the box
  // and confirms; returning false removes it.
  Glib::signal_idle().connect([this] {
    if (!form2_->get_mapped()) return true;
    form2_->CheckBox1.set_active(true);
    form2_->Button1.clicked();
    return false;
  });
  form_->OptionsImgClick();
  EXPECT_TRUE(form_->FindCaseSens);
  disc_.message_boxes.QueueAnswer(MessageAnswer::kOk);
  Search("ВЕЛМОРА");
  // Case-sensitive now, the capitals find nothing and one message is shown, while the mixed-case
  // query still finds both pages.
  EXPECT_EQ(disc_.message_boxes.requests().size(), 1u);
  Search("Велмора");
  EXPECT_THAT(Titles(), ElementsAre("Велмора: главная страница", "Каталог продуктов"));
}

}  // namespace
}  // namespace velmora::shell
