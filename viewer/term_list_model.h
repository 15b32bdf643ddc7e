// The term list's rows for a Gtk::TreeView: a list model of its own over the lookup result, so a
// refill of 80,000 rows copies no strings and the view asks only for the rows it shows.
#pragma once

#include <gtkmm.h>

#include <string_view>
#include <vector>

#include "viewer/term_list.h"

namespace velmora::viewer {

class TermListModel : public Gtk::TreeModel, public Glib::Object {
 public:
  static Glib::RefPtr<TermListModel> create(const DictionaryTables& tables);

  // The one column: the term as UTF-8 text.
  static constexpr int kTermColumn = 0;

  // Runs the lookup for `query` (Windows-1251). Views must be detached from the model while it
  // runs and attached again after: building the rows anew is far cheaper than one signal per row.
  void Fill(std::string_view query);

  const TermList& Items() const { return items_; }

  // The width in pixels of the widest listed term in `widget`'s font, 0 for an empty list. Each
  // term is measured once.
  int WidestTerm(Gtk::Widget& widget);

 protected:
  explicit TermListModel(const DictionaryTables& tables);

  Gtk::TreeModelFlags get_flags_vfunc() const override;
  int get_n_columns_vfunc() const override;
  GType get_column_type_vfunc(int index) const override;
  void get_value_vfunc(const iterator& iter, int column, Glib::ValueBase& value) const override;
  bool iter_next_vfunc(const iterator& iter, iterator& iter_next) const override;
  bool iter_children_vfunc(const iterator& parent, iterator& iter) const override;
  bool iter_has_child_vfunc(const iterator& iter) const override;
  int iter_n_children_vfunc(const iterator& iter) const override;
  int iter_n_root_children_vfunc() const override;
  bool iter_nth_child_vfunc(const iterator& parent, int n, iterator& iter) const override;
  bool iter_nth_root_child_vfunc(int n, iterator& iter) const override;
  bool iter_parent_vfunc(const iterator& child, iterator& iter) const override;
  Path get_path_vfunc(const iterator& iter) const override;
  bool get_iter_vfunc(const Path& path, iterator& iter) const override;

 private:
  bool MakeIter(int row, iterator& iter) const;
  int Row(const iterator& iter) const;
  bool IsValid(const iterator& iter) const;

  TermList items_;
  int stamp_ = 1;            // changes with every fill, so old iterators fail
  std::vector<int> widths_;  // per entry, -1 until measured
};

}  // namespace velmora::viewer
