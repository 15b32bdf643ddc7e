// The browser's own find window: finds text in the shown page forward or backward, with or
// without regard to letter case, over the engine's find controller.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <optional>

typedef struct _WebKitFindController WebKitFindController;

namespace velmora {

class BrowserFindWindow : public Gtk::Window {
 public:
  explicit BrowserFindWindow(WebKitFindController* controller);
  ~BrowserFindWindow() override;

  // What the controls do; texts are UTF-8, as in any widget.
  void SetText(const Glib::ustring& text) { entry_.set_text(text); }
  void SetMatchCase(bool match_case) { match_case_.set_active(match_case); }
  void FindNext() { Find(false); }
  void FindPrevious() { Find(true); }
  // The outcome of the last search; empty before the first.
  Glib::ustring StatusText() const { return status_.get_text(); }

 private:
  struct Search {
    Glib::ustring text;
    bool match_case;
    bool operator==(const Search&) const = default;
  };

  void Find(bool backwards);
  bool on_key_press_event(GdkEventKey* event) override;
  void on_hide() override;

  WebKitFindController* controller_;
  std::optional<Search> last_search_;
  Gtk::Box rows_{Gtk::ORIENTATION_VERTICAL, 6};
  Gtk::Box find_row_{Gtk::ORIENTATION_HORIZONTAL, 6};
  Gtk::Box option_row_{Gtk::ORIENTATION_HORIZONTAL, 6};
  Gtk::Label label_;
  Gtk::Entry entry_;
  Gtk::Button next_;
  Gtk::Button previous_;
  Gtk::CheckButton match_case_;
  Gtk::Label status_;
  Gtk::Button close_;
};

}  // namespace velmora
