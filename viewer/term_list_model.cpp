#include "viewer/term_list_model.h"

#include <algorithm>

#include "common/cp1251.h"

namespace velmora::viewer {

Glib::RefPtr<TermListModel> TermListModel::create(const DictionaryTables& tables) {
  return Glib::RefPtr<TermListModel>(new TermListModel(tables));
}

TermListModel::TermListModel(const DictionaryTables& tables)
    // A GType of its own carries the vfuncs; the interface comes first so that the type has it
    // before its first instance.
    : Glib::ObjectBase(typeid(TermListModel)),
      Gtk::TreeModel(),
      Glib::Object(),
      items_(tables),
      widths_(DictionaryTables::kEntryCount, -1) {}

void TermListModel::Fill(std::string_view query) {
  items_.Fill(query);
  ++stamp_;
}

int TermListModel::WidestTerm(Gtk::Widget& widget) {
  Glib::RefPtr<Pango::Layout> layout;
  int widest = 0;
  for (int item = 0; item < items_.Count(); ++item) {
    int& width = widths_[items_.Entry(item)];
    if (width < 0) {
      if (!layout) layout = widget.create_pango_layout("");
      layout->set_text(Cp1251ToUtf8(items_.Term(item)));
      int height;
      layout->get_pixel_size(width, height);
    }
    widest = std::max(widest, width);
  }
  return widest;
}

bool TermListModel::MakeIter(int row, iterator& iter) const {
  if (row < 0 || row >= items_.Count()) return false;
  iter.set_stamp(stamp_);
  iter.gobj()->user_data = GINT_TO_POINTER(row);
  return true;
}

int TermListModel::Row(const iterator& iter) const {
  return GPOINTER_TO_INT(iter.gobj()->user_data);
}

Gtk::TreeModelFlags TermListModel::get_flags_vfunc() const {
  return Gtk::TREE_MODEL_LIST_ONLY | Gtk::TREE_MODEL_ITERS_PERSIST;
}

int TermListModel::get_n_columns_vfunc() const { return 1; }

GType TermListModel::get_column_type_vfunc(int) const {
  return Glib::Value<Glib::ustring>::value_type();
}

void TermListModel::get_value_vfunc(const iterator& iter, int, Glib::ValueBase& value) const {
  Glib::Value<Glib::ustring> text;
  text.init(Glib::Value<Glib::ustring>::value_type());
  if (IsValid(iter)) text.set(Cp1251ToUtf8(items_.Term(Row(iter))));
  value.init(Glib::Value<Glib::ustring>::value_type());
  value = text;
}

bool TermListModel::iter_next_vfunc(const iterator& iter, iterator& iter_next) const {
  return IsValid(iter) && MakeIter(Row(iter) + 1, iter_next);
}

bool TermListModel::iter_children_vfunc(const iterator&, iterator&) const { return false; }

bool TermListModel::iter_has_child_vfunc(const iterator&) const { return false; }

int TermListModel::iter_n_children_vfunc(const iterator&) const { return 0; }

int TermListModel::iter_n_root_children_vfunc() const { return items_.Count(); }

bool TermListModel::iter_nth_child_vfunc(const iterator&, int, iterator&) const { return false; }

bool TermListModel::iter_nth_root_child_vfunc(int n, iterator& iter) const {
  return MakeIter(n, iter);
}

bool TermListModel::iter_parent_vfunc(const iterator&, iterator&) const { return false; }

Gtk::TreeModel::Path TermListModel::get_path_vfunc(const iterator& iter) const {
  Path path;
  if (IsValid(iter)) path.push_back(Row(iter));
  return path;
}

bool TermListModel::get_iter_vfunc(const Path& path, iterator& iter) const {
  return path.size() == 1 && MakeIter(path[0], iter);
}

bool TermListModel::IsValid(const iterator& iter) const {
  return iter.get_stamp() == stamp_ && Row(iter) >= 0 && Row(iter) < items_.Count();
}

}  // namespace velmora::viewer
