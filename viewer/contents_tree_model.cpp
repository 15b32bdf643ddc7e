#include "viewer/contents_tree_model.h"

#include "common/cp1251.h"

namespace velmora::viewer {

void ContentsTree::Fill(const std::vector<OutlineNode>& nodes) {
  store->clear();
  rows.clear();
  rows.reserve(nodes.size());
  for (const OutlineNode& node : nodes) {
    const Gtk::TreeIter row =
        node.parent < 0 ? store->append() : store->append(rows[node.parent]->children());
    (*row)[columns.text] = Cp1251ToUtf8(node.text);
    (*row)[columns.picture] = node.picture;
    (*row)[columns.index] = static_cast<int>(rows.size());
    rows.push_back(row);
  }
}

}  // namespace velmora::viewer
