#include "viewer/contents_tree_model.h"

#include <gtk/gtk.h>

#include "common/cp1251.h"
#include "common/shown_text.h"

namespace velmora::viewer {

void ContentsTree::Fill(const std::vector<OutlineNode>& nodes) {
  store->clear();
  rows.assign(nodes.size(), Gtk::TreeIter());

  // The children of each node (slot n for the top level) as lists in line order.
  const int count = static_cast<int>(nodes.size());
  std::vector<int> first_child(count + 1, -1);
  std::vector<int> next_sibling(count, -1);
  for (int i = count - 1; i >= 0; --i) {
    int& first = first_child[nodes[i].parent < 0 ? count : nodes[i].parent];
    next_sibling[i] = first;
    first = i;
  }

  // A tree store appends after walking its siblings and finds a new row's path by counting the
  // siblings before the row and before each of its ancestors. Rows are therefore put in front of
  // their siblings, last sibling first and every row before its children: each insertion meets
  // only first rows, whatever the number of siblings.
  std::vector<int> pending;
  auto push_children = [&](int slot) {
    for (int child = first_child[slot]; child >= 0; child = next_sibling[child]) {
      pending.push_back(child);
    }
  };
  push_children(count);
  GtkTreeStore* raw = store->gobj();
  const int text = columns.text.index();
  const int picture = columns.picture.index();
  const int index = columns.index.index();
  // Wrapped once: wrapping each row anew would look the model's wrapper up again.
  Gtk::TreeIter wrapped;
  while (!pending.empty()) {
    const int i = pending.back();
    pending.pop_back();
    const OutlineNode& node = nodes[i];
    // One insertion with all values: a row set column by column costs a signal per column.
    GtkTreeIter row;
    const GtkTreeIter* parent = node.parent < 0 ? nullptr : rows[node.parent].gobj();
    gtk_tree_store_insert_with_values(raw, &row, const_cast<GtkTreeIter*>(parent), 0, text,
                                      Cp1251ToUtf8(CutLongLines(node.text)).c_str(), picture,
                                      node.picture, index, i, -1);
    if (!wrapped) wrapped = Gtk::TreeIter(GTK_TREE_MODEL(raw), &row);
    *wrapped.gobj() = row;
    rows[i] = wrapped;
    push_children(i);
  }
}

}  // namespace velmora::viewer
