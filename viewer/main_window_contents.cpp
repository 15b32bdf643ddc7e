// The contents tab: opening entries, the title search, the browser's buttons and feedback, and
// the splitter between the left pane and the browser.
#include <algorithm>

#include "common/cp1251.h"
#include "viewer/content_loader.h"
#include "viewer/contents_navigation.h"
#include "viewer/main_window.h"
#include "viewer/viewer_texts.h"

namespace velmora::viewer {

void TForm1::ConnectContentsHandlers() {
  TreeView1.signal_button_press_event().connect(sigc::mem_fun(*this, &TForm1::TreeView1ButtonPress),
                                                false);
  TreeView1.signal_button_release_event().connect(
      sigc::mem_fun(*this, &TForm1::TreeView1ButtonRelease), false);
  TreeView1.signal_key_press_event().connect(sigc::mem_fun(*this, &TForm1::TreeView1KeyPress),
                                             false);
  TreeView1.signal_row_activated().connect(
      [this](const Gtk::TreeModel::Path& path, Gtk::TreeViewColumn*) {
        TreeView1RowActivated(path);
      });
  Edit3.signal_key_press_event().connect(sigc::mem_fun(*this, &TForm1::Edit3KeyPress), false);
  SpeedButton6.signal_clicked().connect(sigc::mem_fun(*this, &TForm1::SpeedButton6Click));
  SpeedButton1.signal_clicked().connect(sigc::mem_fun(*this, &TForm1::SpeedButton1Click));
  SpeedButton2.signal_clicked().connect(sigc::mem_fun(*this, &TForm1::SpeedButton2Click));
  SpeedButton3.signal_clicked().connect(sigc::mem_fun(*this, &TForm1::SpeedButton3Click));
  SpeedButton4.signal_clicked().connect(sigc::mem_fun(*this, &TForm1::SpeedButton4Click));
  SpeedButton5.signal_clicked().connect(sigc::mem_fun(*this, &TForm1::SpeedButton5Click));
  Splitter1.property_position().signal_changed().connect(
      sigc::mem_fun(*this, &TForm1::Splitter1Moved));
  WebBrowser1.OnCommandStateChange(
      [this](int command, bool enable) { WebBrowser1CommandStateChange(command, enable); });
  WebBrowser1.OnProgressChange(
      [this](int progress, int maximum) { WebBrowser1ProgressChange(progress, maximum); });
  // The first page is asked for before the window shows; the engine refuses it only later.
  WebBrowser1.OnQueuedNavigationRefused(
      [this](const BrowserError& refusal) { ShowError(refusal.what()); });
}

void TForm1::TreeView1Click() {
  const int index = SelectedNode();
  if (index < 0 || index >= static_cast<int>(outline_lines_.size())) return;
  const std::string& line = outline_lines_[index];
  if (!IsPageEntry(line)) return;  // chapters open nothing
  const std::string page = ProgramFolder() + kInformationFolder + PageNameOf(line);
  Browse([&page](Browser& browser) { browser.Navigate(page); });
}

void TForm1::SpeedButton6Click() {
  if (nodes_.empty()) return;
  const std::optional<int> found =
      FindTitle(nodes_, SelectedNode(), Utf8ToCp1251(Edit3.get_text().raw()));
  if (found) {
    SelectNode(*found);
    TreeView1.grab_focus();
    TreeView1Click();
    return;
  }
  ShowMessage(SearchFinishedText());
  SelectNode(0);
  TreeView1.grab_focus();
}

bool TForm1::Edit3KeyPress(GdkEventKey* event) {
  if (event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter) SpeedButton6Click();
  return false;  // the key goes on to the edit box
}

void TForm1::SpeedButton1Click() {
  Browse([](Browser& browser) { browser.GoBack(); });
}

void TForm1::SpeedButton2Click() {
  Browse([](Browser& browser) { browser.GoForward(); });
}

void TForm1::SpeedButton3Click() {
  Browse([](Browser& browser) { browser.Refresh(); });
}

void TForm1::SpeedButton4Click() {
  Browse([this](Browser& browser) { browser.Navigate(ProgramFolder() + kIntroductionPage); });
}

// The browser's own find window; without a page there is nothing to find in, and no message.
void TForm1::SpeedButton5Click() {
  Browse([](Browser& browser) {
    try {
      browser.OpenFindDialog();
    } catch (const BrowserError&) {
    }
  });
}

void TForm1::Browse(const std::function<void(Browser&)>& step) {
  if (!WebBrowser1.HasEngine()) return;
  try {
    step(WebBrowser1);
  } catch (const BrowserError& error) {
    ShowError(error.what());
  }
}

void TForm1::WebBrowser1CommandStateChange(int command, bool enable) {
  if (command == kBrowserCommandForward) SpeedButton2.set_sensitive(enable);
  if (command == kBrowserCommandBack) SpeedButton1.set_sensitive(enable);
}

// The bar shows the maximum the browser reports, not the progress, within 0 to 100.
void TForm1::WebBrowser1ProgressChange(int /*progress*/, int maximum) {
  ProgressBar1.set_fraction(std::clamp(maximum, 0, 100) / 100.0);
}

void TForm1::Splitter1Moved() {
  const int left = Splitter1.get_position();
  const auto fit = [](Gtk::Widget& control, int width) {
    int unused, height;
    control.get_size_request(unused, height);
    control.set_size_request(std::max(width, 0), height);
  };
  fit(Edit2, left - 23);
  fit(Edit3, left - 17);
  fit(SpeedButton6, left - 17);
  fit(ProgressBar1, left - 15);
}

void TForm1::SelectNode(int index) {
  if (index < 0 || index >= static_cast<int>(contents_.rows.size())) return;
  const Gtk::TreePath path = contents_.store->get_path(contents_.rows[index]);
  TreeView1.expand_to_path(path);
  TreeView1.set_cursor(path);
  TreeView1.scroll_to_row(path);
}

bool TForm1::TreeView1ButtonPress(GdkEventButton* event) {
  double_click_ = event->type == GDK_2BUTTON_PRESS || event->type == GDK_3BUTTON_PRESS;
  return false;
}

// A click has ended: the press has already selected the node under the mouse.
bool TForm1::TreeView1ButtonRelease(GdkEventButton* event) {
  if (event->button == 1 && !double_click_) TreeView1Click();
  return false;
}

// As in the tree control of the design: Left collapses a chapter or goes to its parent, Right
// expands a chapter or goes to its first child. Neither opens anything.
bool TForm1::TreeView1KeyPress(GdkEventKey* event) {
  if (event->keyval != GDK_KEY_Left && event->keyval != GDK_KEY_Right) return false;
  if (event->state & (GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK)) return false;
  const int index = SelectedNode();
  if (index < 0) return false;
  const Gtk::TreeIter row = contents_.rows[index];
  Gtk::TreePath path = contents_.store->get_path(row);
  const bool expanded = TreeView1.row_expanded(path);
  if (event->keyval == GDK_KEY_Left) {
    if (expanded) {
      TreeView1.collapse_row(path);
    } else if (path.size() > 1 && path.up()) {
      TreeView1.set_cursor(path);
    }
  } else if (!row->children().empty()) {
    if (!expanded) {
      TreeView1.expand_row(path, false);
    } else {
      path.down();
      TreeView1.set_cursor(path);
    }
  }
  return true;
}

void TForm1::TreeView1RowActivated(const Gtk::TreeModel::Path& path) {
  if (TreeView1.row_expanded(path)) {
    TreeView1.collapse_row(path);
  } else {
    TreeView1.expand_row(path, false);
  }
}

}  // namespace velmora::viewer
