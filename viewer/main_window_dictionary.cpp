// The dictionary tab: the lookup as the query changes, the chosen term's explanation, and the
// term found in it.
#include <stdexcept>

#include "common/cp1251.h"
#include "viewer/explanation_file.h"
#include "viewer/main_window.h"
#include "viewer/rich_text_buffer.h"
#include "viewer/text_view_find.h"

namespace velmora::viewer {
namespace {

// A term found below this display line scrolls the explanation this many lines down.
constexpr int kLastUnscrolledLine = 20;
constexpr int kScrollLines = 20;

}  // namespace

void TForm1::ConnectDictionaryHandlers() {
  Gtk::TreeViewColumn* column = ListBoxEndB.get_column(0);
  column->add_attribute(*column->get_first_cell(), "text", TermListModel::kTermColumn);
  ListBoxEndB.set_model(term_list_model_.TreeModel());
  AdjustTermListExtent();
  Edit2.signal_changed().connect(sigc::mem_fun(*this, &TForm1::Edit2Change));
  term_selection_changed_ = ListBoxEndB.get_selection()->signal_changed().connect(
      sigc::mem_fun(*this, &TForm1::ListBoxEndBClick));
}

void TForm1::Edit2Change() {
  // Refilled detached: the view builds its rows in one pass instead of a signal per row. The
  // selection goes with the old rows, and that is no choice of the user's.
  term_selection_changed_.block();
  ListBoxEndB.unset_model();
  term_list_model_.Fill(Utf8ToCp1251(Edit2.get_text().raw()));
  ListBoxEndB.set_model(term_list_model_.TreeModel());
  term_selection_changed_.unblock();
  AdjustTermListExtent();
}

void TForm1::AdjustTermListExtent() {
  ListBoxEndB.get_column(0)->set_fixed_width(
      TermListExtent(term_list_model_.WidestTerm(ListBoxEndB)));
}

void TForm1::ListBoxEndBClick() {
  const TermList& items = term_list_model_.Items();
  if (items.Count() == 0) return;
  const Gtk::TreeIter selected = ListBoxEndB.get_selection()->get_selected();
  const int item = selected ? ListBoxEndB.get_model()->get_path(selected)[0] : 0;
  const std::string& name = ListBoxPage().Item(item);
  if (name != CurrentTermFile) {
    try {
      ShowRichText(RichEdit2.get_buffer(),
                   LoadExplanation(services_.paths, ExplanationPath(services_.paths, name)));
    } catch (const std::runtime_error& error) {
      ShowError(error.what());
      return;
    }
    // Only now: after a failed load the box still shows the previous file, and choosing this
    // name again must try its file again.
    CurrentTermFile = name;
  }
  FindDialog3.FindText = items.Term(item);
  FindDialog3Find();
  ListBoxEndB.grab_focus();
}

void TForm1::FindDialog3Find() {
  explanation_sized_.disconnect();
  RichEdit2.grab_focus();
  if (!SelectFirstMatch(RichEdit2, Cp1251ToUtf8(FindDialog3.FindText))) return;
  RichEdit2.grab_focus();
  // Word wrap decides the display lines, so they are counted once the box has its width.
  if (RichEdit2.get_allocated_width() > 1) {
    ScrollToFoundTerm();
  } else {
    explanation_sized_ = RichEdit2.signal_size_allocate().connect([this](Gtk::Allocation&) {
      explanation_sized_.disconnect();
      ScrollToFoundTerm();
    });
  }
}

void TForm1::ScrollToFoundTerm() {
  const Gtk::TextIter found = RichEdit2.get_buffer()->get_insert()->get_iter();
  if (DisplayLineOf(RichEdit2, found) > kLastUnscrolledLine) {
    ScrollToDisplayLine(RichEdit2, kScrollLines);
  }
}

}  // namespace velmora::viewer
