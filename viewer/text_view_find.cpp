/*
 * Searches a text view's buffer and maps between iterators and display lines by stepping
 * forward_display_line from the buffer's start, so each display-line call costs time in proportion
 * to the line reached. TopDisplayLine feeds the view's scroll offset to DisplayLineOf, and
 * ScrollToDisplayLine goes back the other way through a named mark.
 */
#include "viewer/text_view_find.h"

namespace velmora::viewer {

std::optional<Gtk::TextIter> SelectFirstMatch(Gtk::TextView& view, const Glib::ustring& text) {
  const Glib::RefPtr<Gtk::TextBuffer> buffer = view.get_buffer();
  buffer->place_cursor(buffer->begin());
  view.scroll_to(buffer->get_insert(), 0.0, 0.0, 0.0);
  Gtk::TextIter match_start;
  Gtk::TextIter match_end;
  if (text.empty() || !buffer->begin().forward_search(text, Gtk::TEXT_SEARCH_CASE_INSENSITIVE,
                                                      match_start, match_end)) {
    return std::nullopt;
  }
  Gtk::TextIter selection_end = match_start;
  selection_end.forward_chars(static_cast<int>(text.size()));
  buffer->select_range(match_start, selection_end);
  return match_start;
}

int DisplayLineOf(Gtk::TextView& view, const Gtk::TextIter& iter) {
  Gtk::TextIter line_start = view.get_buffer()->begin();
  int line = 0;
  while (view.forward_display_line(line_start) && line_start.compare(iter) <= 0) ++line;
  return line;
}

void ScrollToDisplayLine(Gtk::TextView& view, int line) {
  const Glib::RefPtr<Gtk::TextBuffer> buffer = view.get_buffer();
  Gtk::TextIter line_start = buffer->begin();
  for (int i = 0; i < line && view.forward_display_line(line_start); ++i) {
  }
  // A mark waits for the layout, where an iterator would scroll by a guessed height.
  static constexpr char kMarkName[] = "display-line-scroll";
  Glib::RefPtr<Gtk::TextMark> mark = buffer->get_mark(kMarkName);
  // One mark per buffer, found by name and moved on later calls.
  if (mark) {
    buffer->move_mark(mark, line_start);
  } else {
    mark = buffer->create_mark(kMarkName, line_start);
  }
  view.scroll_to(mark, 0.0, 0.0, 0.0);
}

int TopDisplayLine(Gtk::TextView& view) {
  Gtk::TextIter top;
  view.get_iter_at_location(top, 0, static_cast<int>(view.get_vadjustment()->get_value()));
  return DisplayLineOf(view, top);
}

}  // namespace velmora::viewer
