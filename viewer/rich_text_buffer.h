// Puts read explanation text into a Gtk::TextBuffer, its formatting as tags.
#pragma once

#include <gtkmm.h>

#include "viewer/rtf_reader.h"

namespace velmora::viewer {

// Replaces the whole content of `buffer`. Tags are shared between texts of the same formatting,
// so the tag table grows with the kinds of formatting seen, not with the texts.
void ShowRichText(const Glib::RefPtr<Gtk::TextBuffer>& buffer, const RtfText& text);

}  // namespace velmora::viewer
