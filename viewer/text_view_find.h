// Finding a text in a Gtk::TextView and scrolling by display lines, the lines as the view shows
// them with word wrap. Display lines are right only once the view has its size.
#pragma once

#include <gtkmm.h>

#include <optional>

namespace velmora::viewer {

// Puts the caret at the start of the text, scrolled to the top, then searches the whole text for
// `text` ignoring case; a match is selected and its first character returned.
std::optional<Gtk::TextIter> SelectFirstMatch(Gtk::TextView& view, const Glib::ustring& text);

// The number of the display line that holds `iter`, counted from 0.
int DisplayLineOf(Gtk::TextView& view, const Gtk::TextIter& iter);

// Scrolls so that display line `line` is the top line shown, or as far as the text goes. The
// scroll happens once the view has laid out its text.
void ScrollToDisplayLine(Gtk::TextView& view, int line);

// The number of the display line now shown at the top.
int TopDisplayLine(Gtk::TextView& view);

}  // namespace velmora::viewer
