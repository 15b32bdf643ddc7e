// The term list's rows for a Gtk::TreeView: a list model of its own over the lookup result, so a
// refill of 80,000 rows copies no strings and the view asks only for the rows it shows. It
// implements the toolkit's model interface directly: the view calls it once per row on every
// refill, and each call through the C++ wrappers costs about a microsecond.
#pragma once

#include <gtkmm.h>

#include <string_view>
#include <vector>

#include "viewer/term_list.h"

namespace velmora::viewer {

class TermListModel {
 public:
  explicit TermListModel(const DictionaryTables& tables);
  ~TermListModel();
  TermListModel(const TermListModel&) = delete;
  TermListModel& operator=(const TermListModel&) = delete;

  // The one column: the term as UTF-8 text.
  static constexpr int kTermColumn = 0;

  // What a view shows.
  const Glib::RefPtr<Gtk::TreeModel>& TreeModel() const { return tree_model_; }

  // Runs the lookup for `query` (Windows-1251). Views must be detached from the model while it
  // runs and attached again after: building the rows anew is far cheaper than one signal per row.
  void Fill(std::string_view query);

  const TermList& Items() const { return items_; }

  // The width in pixels of the widest listed term in `widget`'s font, 0 for an empty list. Each
  // term is measured once.
  int WidestTerm(Gtk::Widget& widget);

 private:
  TermList items_;
  std::vector<int> widths_;  // per entry, -1 until measured
  Glib::RefPtr<Gtk::TreeModel> tree_model_;
};

}  // namespace velmora::viewer
