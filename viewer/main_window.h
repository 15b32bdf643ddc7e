// The viewer's one window: contents and dictionary tabs on the left, the browser on the right.
// Controls keep the names of the window design; handlers are named after control and event.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser.h"
#include "browser/deferred_browser.h"
#include "platform/message_boxes.h"
#include "platform/native_paths.h"
#include "platform/screen.h"
#include "viewer/contents_tree_model.h"
#include "viewer/dictionary_tables.h"
#include "viewer/outline.h"
#include "viewer/term_list_model.h"

namespace velmora::viewer {

// What the window needs from outside; tests pass doubles.
struct ViewerServices {
  NativePaths paths;
  MessageBoxes& boxes;
  const Screen& screen;
  BrowserFactory browser_factory;
};

class TForm1 : public Gtk::Window {
 public:
  // Builds the window and loads the content package (FormCreate); show() then runs FormShow.
  explicit TForm1(ViewerServices services);

  // Left pane.
  Gtk::Paned Splitter1{Gtk::ORIENTATION_HORIZONTAL};
  Gtk::Box Panel2{Gtk::ORIENTATION_VERTICAL};
  Gtk::Notebook PageControl1;

  // "Оглавление".
  Gtk::Box TabSheet1{Gtk::ORIENTATION_VERTICAL};
  Gtk::ScrolledWindow TreeScroller;
  Gtk::TreeView TreeView1;
  Gtk::Fixed Panel6;
  Gtk::Entry Edit3;
  Gtk::Button SpeedButton6;
  Gtk::Button SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5;
  Gtk::ProgressBar ProgressBar1;

  // "Словарь".
  Gtk::Box TabSheet3{Gtk::ORIENTATION_VERTICAL};
  Gtk::Fixed Panel5;
  Gtk::Entry Edit2;
  Gtk::Paned Splitter2{Gtk::ORIENTATION_VERTICAL};
  Gtk::ScrolledWindow TermListScroller;
  Gtk::TreeView ListBoxEndB;
  Gtk::ScrolledWindow RichEditScroller;
  Gtk::TextView RichEdit2;

  // The browser's engine comes once the window is on screen (it takes a second to start); the
  // pane holds the browser from the start.
  Gtk::Box BrowserPane;
  DeferredBrowser WebBrowser1;

  // The tree's pictures: disc, page, book (indices kPictureDisc, kPicturePage, kPictureBook).
  std::vector<Glib::RefPtr<Gdk::Pixbuf>> ImageList1;

  // State the loading leaves for the handlers.
  const std::string& ProgramFolder() const { return services_.paths.ProgramFolder(); }
  const std::vector<std::string>& OutlineLines() const { return outline_lines_; }
  const DictionaryTables& Dictionary() const { return dictionary_; }
  // The absolute index of the selected node; -1 when none is.
  int SelectedNode();
  // The tree's model: one row per node, with its picture index and absolute index.
  const Glib::RefPtr<Gtk::TreeStore>& ContentsModel() const { return contents_.store; }
  const ContentsColumns& ContentsColumnsOf() const { return contents_.columns; }

  // Contents (main_window_contents.cpp).
  void TreeView1Click();
  void SpeedButton6Click();
  bool Edit3KeyPress(GdkEventKey* event);
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void WebBrowser1CommandStateChange(int command, bool enable);
  void WebBrowser1ProgressChange(int progress, int maximum);
  void Splitter1Moved();

  // Dictionary (main_window_dictionary.cpp).
  void Edit2Change();
  void ListBoxEndBClick();
  void FindDialog3Find();
  void AdjustTermListExtent();
  // The page list: item i is the explanation-file name of item i of the term list. Never shown.
  PageList ListBoxPage() const { return PageList(term_list_model_.Items()); }
  // The find dialog is never shown; its find text is the term to find in the explanation.
  struct FindDialog {
    std::string FindText;
  } FindDialog3;
  // The explanation-file name whose file RichEdit2 shows; empty until one is loaded.
  std::string CurrentTermFile;

 private:
  // Layout (main_window_layout.cpp).
  void BuildLayout();
  void BuildContentsTab();
  void BuildDictionaryTab();
  void ConnectContentsHandlers();
  void ConnectDictionaryHandlers();

  // Start (main_window_loading.cpp).
  void FormCreate();
  void FormShow();
  void on_show() override;
  void LoadContent();

  // Contents helpers (main_window_contents.cpp).
  void SelectNode(int index);
  bool TreeView1ButtonPress(GdkEventButton* event);
  bool TreeView1ButtonRelease(GdkEventButton* event);
  bool TreeView1KeyPress(GdkEventKey* event);
  void TreeView1RowActivated(const Gtk::TreeModel::Path& path);
  // Runs a step of the browser, once its engine is there; a refusal goes to the default error
  // report.
  void Browse(const std::function<void(Browser&)>& step);

  // The default error report of a handler: an error box with the text, then the window goes on.
  void ShowError(const std::string& text);
  // A plain box with OK, titled with the application title.
  void ShowMessage(const std::string& text);

  ViewerServices services_;
  std::string application_title_;
  DictionaryTables dictionary_;
  std::vector<std::string> outline_lines_;
  std::vector<OutlineNode> nodes_;
  ContentsTree contents_;
  bool double_click_ = false;  // the button press being released was a double-click

  // Dictionary helpers (main_window_dictionary.cpp).
  void ScrollToFoundTerm();
  TermListModel term_list_model_{dictionary_};
  sigc::connection term_selection_changed_;  // blocked while the list is refilled
  sigc::connection explanation_sized_;       // a term found before RichEdit2 had its size
};

}  // namespace velmora::viewer
