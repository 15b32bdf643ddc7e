// The contents tree's model: one row per outline node, in the order of the outline's lines.
#pragma once

#include <gtkmm/treestore.h>

#include <vector>

#include "viewer/outline.h"

namespace velmora::viewer {

struct ContentsColumns : Gtk::TreeModelColumnRecord {
  Gtk::TreeModelColumn<Glib::ustring> text;
  Gtk::TreeModelColumn<int> picture;  // index into the tree's picture list
  Gtk::TreeModelColumn<int> index;    // the node's absolute index: its outline line
  ContentsColumns() {
    add(text);
    add(picture);
    add(index);
  }
};

struct ContentsTree {
  ContentsTree() : store(Gtk::TreeStore::create(columns)) {}

  // Replaces the rows with the nodes; a node's parent always comes before it.
  void Fill(const std::vector<OutlineNode>& nodes);

  ContentsColumns columns;
  Glib::RefPtr<Gtk::TreeStore> store;
  std::vector<Gtk::TreeIter> rows;  // by absolute index; a tree store's rows stay valid
};

}  // namespace velmora::viewer
