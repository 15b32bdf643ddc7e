/*
 * Builds a small dialog around a referenced WebKitFindController: an entry, next and previous
 * buttons, a match-case box and a status label. The controller's found-text and
 * failed-to-find-text signals write each search's outcome into the label. Find remembers the last
 * text and case setting, so a repeated request steps through the matches, while a changed one
 * starts a new wrap-around search. Hiding the window, by Close, Escape or otherwise, finishes the
 * search and forgets it. Destruction drops the signal handlers before releasing the controller
 * reference.
 */
#include "browser/browser_find_window.h"

#include <gdk/gdkkeysyms.h>
#include <webkit2/webkit2.h>

#include <string>

namespace velmora {

// The window takes its own reference to the controller and releases it in the destructor, so the
// controller stays alive as long as the window.
BrowserFindWindow::BrowserFindWindow(WebKitFindController* controller)
    : controller_(WEBKIT_FIND_CONTROLLER(g_object_ref(controller))),
      label_("Найти:"),
      next_("Найти далее"),
      previous_("Найти ранее"),
      match_case_("С учётом регистра"),
      close_("Закрыть") {
  set_title("Поиск");
  set_resizable(false);
  set_border_width(8);
  set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
  entry_.set_width_chars(28);
  // Enter in the entry activates the default widget, which is set below to the Next button, so
  // Enter finds the next match.
  entry_.set_activates_default(true);
  next_.set_can_default(true);
  status_.set_xalign(0);

  find_row_.pack_start(label_, Gtk::PACK_SHRINK);
  find_row_.pack_start(entry_);
  find_row_.pack_start(next_, Gtk::PACK_SHRINK);
  find_row_.pack_start(previous_, Gtk::PACK_SHRINK);
  option_row_.pack_start(match_case_, Gtk::PACK_SHRINK);
  option_row_.pack_start(status_);
  option_row_.pack_end(close_, Gtk::PACK_SHRINK);
  rows_.pack_start(find_row_, Gtk::PACK_SHRINK);
  rows_.pack_start(option_row_, Gtk::PACK_SHRINK);
  add(rows_);
  set_default(next_);
  show_all_children();

  next_.signal_clicked().connect([this] { FindNext(); });
  previous_.signal_clicked().connect([this] { FindPrevious(); });
  close_.signal_clicked().connect([this] { hide(); });
  // Both handlers receive this window as user data; the destructor disconnects them by that data
  // before the window goes away.
  g_signal_connect(controller_, "found-text",
                   G_CALLBACK(+[](WebKitFindController*, guint matches, BrowserFindWindow* self) {
                     self->status_.set_text("Найдено: " + std::to_string(matches));
                   }),
                   this);
  g_signal_connect_swapped(
      controller_, "failed-to-find-text",
      G_CALLBACK(+[](BrowserFindWindow* self) { self->status_.set_text("Текст не найден"); }),
      this);
}

BrowserFindWindow::~BrowserFindWindow() {
  g_signal_handlers_disconnect_by_data(controller_, this);
  g_object_unref(controller_);
}

void BrowserFindWindow::Find(bool backwards) {
  const Glib::ustring text = entry_.get_text();
  if (text.empty()) return;
  status_.set_text("");
  const Search search{text, match_case_.get_active()};
  // The same search again steps from the current match; a changed one starts afresh.
  if (last_search_ == search) {
    if (backwards) {
      webkit_find_controller_search_previous(controller_);
    } else {
      webkit_find_controller_search_next(controller_);
    }
    return;
  }
  last_search_ = search;
  // A new search wraps around the page and sets no practical cap on the match count that
  // found-text reports.
  guint32 options = WEBKIT_FIND_OPTIONS_WRAP_AROUND;
  if (!search.match_case) options |= WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE;
  if (backwards) options |= WEBKIT_FIND_OPTIONS_BACKWARDS;
  webkit_find_controller_search(controller_, text.c_str(), options, G_MAXUINT);
}

bool BrowserFindWindow::on_key_press_event(GdkEventKey* event) {
  if (event->keyval == GDK_KEY_Escape) {
    hide();
    return true;
  }
  return Gtk::Window::on_key_press_event(event);
}

void BrowserFindWindow::on_hide() {
  // Finishing clears the engine's search highlight. Resetting last_search_ makes the first Find
  // after reopening start a fresh search instead of stepping from an old match.
  webkit_find_controller_search_finish(controller_);
  last_search_.reset();
  status_.set_text("");
  Gtk::Window::on_hide();
}

}  // namespace velmora
