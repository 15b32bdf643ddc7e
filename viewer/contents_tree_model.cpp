#include "viewer/contents_tree_model.h"

#include <gtk/gtk.h>

#include "common/cp1251.h"

namespace velmora::viewer {

void ContentsTree::Fill(const std::vector<OutlineNode>& nodes) {
  store->clear();
  rows.clear();
  rows.reserve(nodes.size());
  GtkTreeStore* raw = store->gobj();
  const int text = columns.text.index();
  const int picture = columns.picture.index();
  const int index = columns.index.index();
  for (const OutlineNode& node : nodes) {
    // One insertion with all values: a row set column by column costs a signal per column.
    GtkTreeIter row;
    const GtkTreeIter* parent = node.parent < 0 ? nullptr : rows[node.parent].gobj();
    gtk_tree_store_insert_with_values(raw, &row, const_cast<GtkTreeIter*>(parent), -1, text,
                                      Cp1251ToUtf8(node.text).c_str(), picture, node.picture,
                                      index, static_cast<int>(rows.size()), -1);
    rows.emplace_back(GTK_TREE_MODEL(raw), &row);
  }
}

}  // namespace velmora::viewer
