/*
 * Exposes a TermList to GTK tree views as a flat, one-column string model, and caches the pixel
 * widths of terms. TermListModel creates a VelmoraTermStore GObject that points at its own
 * TermList. The view calls the interface functions below, which read rows through that pointer and
 * convert each term from Windows-1251 to UTF-8 on demand. Fill refills the list and bumps the
 * store's stamp, so Valid rejects iterators handed out earlier. The destructor clears the pointer,
 * so a view still holding the store sees no rows.
 */
#include "viewer/term_list_model.h"

#include <algorithm>

#include "common/cp1251.h"
#include "common/shown_text.h"

// The model object, in the toolkit's own object system.
struct VelmoraTermStore {
  // The parent must come first so the struct can be cast to and from GObject and GtkTreeModel
  // pointers.
  GObject parent;
  // Not owned: TermListModel sets it and clears it in its destructor.
  const velmora::viewer::TermList* items;
  int stamp;  // changes with every fill, so old iterators fail
};

struct VelmoraTermStoreClass {
  GObjectClass parent_class;
};

namespace {

void TreeModelInit(GtkTreeModelIface* iface);

}  // namespace

// Registers the type as a GObject subclass implementing GtkTreeModel, with TreeModelInit filling
// in the interface table.
G_DEFINE_TYPE_WITH_CODE(VelmoraTermStore, velmora_term_store, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_TREE_MODEL, TreeModelInit))

static void velmora_term_store_init(VelmoraTermStore* store) {
  store->items = nullptr;
  // Starts at 1 so that a failed iterator, which MakeIter and IterParent mark with stamp 0, never
  // matches.
  store->stamp = 1;
}

static void velmora_term_store_class_init(VelmoraTermStoreClass*) {}

namespace {

VelmoraTermStore* Store(GtkTreeModel* model) { return reinterpret_cast<VelmoraTermStore*>(model); }
// No rows once the list is gone: a view may outlive it for a moment.
int Count(GtkTreeModel* model) {
  const velmora::viewer::TermList* items = Store(model)->items;
  return items ? items->Count() : 0;
}
// An iterator carries only its row index, packed into user_data.
int Row(GtkTreeIter* iter) { return GPOINTER_TO_INT(iter->user_data); }

gboolean MakeIter(GtkTreeModel* model, int row, GtkTreeIter* iter) {
  // A row out of range, which means any row when there are no items, marks the iterator invalid
  // and reports failure.
  if (row < 0 || row >= Count(model)) {
    iter->stamp = 0;
    return FALSE;
  }
  iter->stamp = Store(model)->stamp;
  iter->user_data = GINT_TO_POINTER(row);
  return TRUE;
}

bool Valid(GtkTreeModel* model, GtkTreeIter* iter) {
  // The stamp is checked before the range, so an iterator from before the last Fill fails even if
  // its row still exists.
  return iter && iter->stamp == Store(model)->stamp && Row(iter) >= 0 && Row(iter) < Count(model);
}

GtkTreeModelFlags GetFlags(GtkTreeModel*) {
  // ITERS_PERSIST holds because an iterator stores only a row number and the stamp. LIST_ONLY
  // holds because no row has children.
  return static_cast<GtkTreeModelFlags>(GTK_TREE_MODEL_LIST_ONLY | GTK_TREE_MODEL_ITERS_PERSIST);
}

gint GetNColumns(GtkTreeModel*) { return 1; }

GType GetColumnType(GtkTreeModel*, gint) { return G_TYPE_STRING; }

gboolean GetIter(GtkTreeModel* model, GtkTreeIter* iter, GtkTreePath* path) {
  // Only top-level paths name rows.
  if (gtk_tree_path_get_depth(path) != 1) return FALSE;
  return MakeIter(model, gtk_tree_path_get_indices(path)[0], iter);
}

GtkTreePath* GetPath(GtkTreeModel* model, GtkTreeIter* iter) {
  if (!Valid(model, iter)) return nullptr;
  return gtk_tree_path_new_from_indices(Row(iter), -1);
}

void GetValue(GtkTreeModel* model, GtkTreeIter* iter, gint, GValue* value) {
  // The value is initialised as a string even for a bad iterator, so the caller always gets a
  // string GValue, left unset in that case.
  g_value_init(value, G_TYPE_STRING);
  if (!Valid(model, iter)) return;
  const std::string utf8 =
      velmora::Cp1251ToUtf8(velmora::CutLongLines(Store(model)->items->Term(Row(iter))));
  // g_strndup copies exactly size bytes, and g_value_take_string hands that copy to the GValue.
  g_value_take_string(value, g_strndup(utf8.data(), utf8.size()));
}

gboolean IterNext(GtkTreeModel* model, GtkTreeIter* iter) {
  // Valid is checked first, so a stale iterator never advances. Past the last row, MakeIter clears
  // the stamp.
  return Valid(model, iter) && MakeIter(model, Row(iter) + 1, iter);
}

gboolean IterPrevious(GtkTreeModel* model, GtkTreeIter* iter) {
  return Valid(model, iter) && MakeIter(model, Row(iter) - 1, iter);
}

gboolean IterChildren(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent) {
  // Only the root has children: its first child is row 0, if any rows exist.
  return !parent && MakeIter(model, 0, iter);
}

gboolean IterHasChild(GtkTreeModel*, GtkTreeIter*) { return FALSE; }

// A null iter asks for the root's child count, which is the row count.
gint IterNChildren(GtkTreeModel* model, GtkTreeIter* iter) { return iter ? 0 : Count(model); }

gboolean IterNthChild(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent, gint n) {
  return !parent && MakeIter(model, n, iter);
}

gboolean IterParent(GtkTreeModel*, GtkTreeIter* iter, GtkTreeIter*) {
  iter->stamp = 0;
  return FALSE;
}

void TreeModelInit(GtkTreeModelIface* iface) {
  iface->get_flags = GetFlags;
  iface->get_n_columns = GetNColumns;
  iface->get_column_type = GetColumnType;
  iface->get_iter = GetIter;
  iface->get_path = GetPath;
  iface->get_value = GetValue;
  iface->iter_next = IterNext;
  iface->iter_previous = IterPrevious;
  iface->iter_children = IterChildren;
  iface->iter_has_child = IterHasChild;
  iface->iter_n_children = IterNChildren;
  iface->iter_nth_child = IterNthChild;
  iface->iter_parent = IterParent;
}

}  // namespace

namespace velmora::viewer {

TermListModel::TermListModel(const DictionaryTables& tables)
    : items_(tables), widths_(DictionaryTables::kEntryCount, -1) {
  auto* store =
      static_cast<VelmoraTermStore*>(g_object_new(velmora_term_store_get_type(), nullptr));
  store->items = &items_;
  tree_model_ = Glib::wrap(GTK_TREE_MODEL(store));  // takes the one reference
}

TermListModel::~TermListModel() {
  // Detaches the list before items_ is destroyed, because the store may live on in a view that
  // holds a reference.
  reinterpret_cast<VelmoraTermStore*>(tree_model_->gobj())->items = nullptr;
}

void TermListModel::Fill(std::string_view query) {
  items_.Fill(query);
  // The stamp changes after the refill, so any iterator a view kept from the previous list fails
  // Valid.
  ++reinterpret_cast<VelmoraTermStore*>(tree_model_->gobj())->stamp;
}

int TermListModel::WidestTerm(Gtk::Widget& widget) {
  Glib::RefPtr<Pango::Layout> layout;
  int widest = 0;
  for (int item = 0; item < items_.Count(); ++item) {
    // The cache is indexed by entry, not by list position, so each term is measured only once
    // across fills.
    int& width = widths_[items_.Entry(item)];
    if (width < 0) {
      // The layout is created only when some term needs measuring, and is then reused for the
      // rest.
      if (!layout) layout = widget.create_pango_layout("");
      layout->set_text(Cp1251ToUtf8(CutLongLines(items_.Term(item))));
      int height;
      // get_pixel_size writes straight into the cache slot; the height is unused.
      layout->get_pixel_size(width, height);
    }
    widest = std::max(widest, width);
  }
  return widest;
}

}  // namespace velmora::viewer
