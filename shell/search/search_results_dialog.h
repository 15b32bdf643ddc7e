// The results dialog of the page search (Form3): the query, the titles of the pages that hold
// it, and "Показать" to open one of them in the shell. Modeless; created hidden, lives as long
// as the main window.
#pragma once

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/liststore.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/treeview.h>
#include <gtkmm/window.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/search/dialog_design.h"
#include "shell/search/page_search.h"

namespace velmora {
class MessageBoxes;
}

namespace velmora::shell {

class TForm3 : public Gtk::Window {
  // Declared before the controls that they hold, so that they go last.
  Gtk::Fixed layout_;
  Gtk::ScrolledWindow list_frame_;

 public:
  // go_page: the main window's GoPage, given a page's path (Windows-1251).
  TForm3(Gtk::Window& main_window, MessageBoxes& message_boxes,
         std::function<void(const std::string& path)> go_page);
  ~TForm3() override;

  // Label3: the query between double quotes.
  void SetQuery(const std::string& query);
  // Empties both lists, then lists the pages: titles in ListBox1, paths in ListBox2.
  void SetResults(const std::vector<FoundPage>& pages);
  // Shows the dialog, or brings it to the front when it is shown already.
  void ShowResults();

  int ItemCount() const;
  // The path of item i (ListBox2 of the design).
  std::string ListBox2Item(int index) const;

  void Button1Click();
  void Button2Click();
  void ListBox1DblClick();

  Gtk::Label Label1;
  Gtk::Label Label3;
  Gtk::Label Label2;
  Gtk::TreeView ListBox1;
  Gtk::Button Button1;
  Gtk::Button Button2;

 private:
  struct Columns : Gtk::TreeModelColumnRecord {
    Columns() {
      add(title);
      add(path);
    }
    Gtk::TreeModelColumn<Glib::ustring> title;  // UTF-8, shown
    Gtk::TreeModelColumn<std::string> path;     // Windows-1251, ListBox2 of the design
  };

  bool on_delete_event(GdkEventAny* event) override;
  void Close();

  Gtk::Window& main_window_;
  MessageBoxes& message_boxes_;
  std::function<void(const std::string&)> go_page_;
  DialogPlacement placement_;
  Columns columns_;
  Glib::RefPtr<Gtk::ListStore> items_;
};

}  // namespace velmora::shell
