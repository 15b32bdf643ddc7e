/*
 * Writes a read RTF text into a GTK text buffer: the whole UTF-8 text first, then a tag over each
 * run for its character format and a tag over each paragraph that is not left-aligned. Tags are
 * looked up in the buffer's tag table by a name built from the format, so equal formats share one
 * tag. Run and paragraph bounds are character offsets into the text just set.
 */
#include "viewer/rich_text_buffer.h"

#include <cstdio>

namespace velmora::viewer {
namespace {

Gdk::RGBA Rgba(const RtfColor& color) {
  Gdk::RGBA rgba;
  // Widens 8-bit components to 16 bits: multiplying by 257 maps 0 to 0 and 255 to 65535.
  rgba.set_rgba_u(color.red * 257, color.green * 257, color.blue * 257);
  return rgba;
}

// The name holds every field FormatTag sets, so equal names mean equal properties; a missing
// colour prints -1 as ffffffff, which no 24-bit colour (at most ffffff) can match.
std::string TagName(const RtfCharFormat& f) {
  char name[96];
  std::snprintf(
      name, sizeof name, "rtf:%d%d%d%d:%d:%06x:%06x", f.bold, f.italic, f.underline, f.strike,
      f.half_points,
      f.foreground ? f.foreground->red << 16 | f.foreground->green << 8 | f.foreground->blue : -1,
      f.highlight ? f.highlight->red << 16 | f.highlight->green << 8 | f.highlight->blue : -1);
  return name;
}

Glib::RefPtr<Gtk::TextTag> FormatTag(Gtk::TextBuffer& buffer, const RtfCharFormat& format) {
  const Glib::RefPtr<Gtk::TextTagTable> table = buffer.get_tag_table();
  const std::string name = TagName(format);
  // An existing tag is returned as it is, so its properties are set only once.
  if (Glib::RefPtr<Gtk::TextTag> tag = table->lookup(name)) return tag;
  Glib::RefPtr<Gtk::TextTag> tag = Gtk::TextTag::create(name);
  if (format.bold) tag->property_weight() = Pango::WEIGHT_BOLD;
  if (format.italic) tag->property_style() = Pango::STYLE_ITALIC;
  if (format.underline) tag->property_underline() = Pango::UNDERLINE_SINGLE;
  if (format.strike) tag->property_strikethrough() = true;
  // RTF sizes are in half points: 24 gives 12 points.
  tag->property_size_points() = format.half_points / 2.0;
  if (format.foreground) tag->property_foreground_rgba() = Rgba(*format.foreground);
  if (format.highlight) tag->property_background_rgba() = Rgba(*format.highlight);
  table->add(tag);
  return tag;
}

Glib::RefPtr<Gtk::TextTag> AlignmentTag(Gtk::TextBuffer& buffer, RtfAlignment alignment) {
  // Both arrays are indexed by the alignment's integer value, so their order must follow
  // RtfAlignment's.
  static constexpr const char* kNames[] = {"rtf:left", "rtf:center", "rtf:right", "rtf:fill"};
  static constexpr Gtk::Justification kJustifications[] = {Gtk::JUSTIFY_LEFT, Gtk::JUSTIFY_CENTER,
                                                           Gtk::JUSTIFY_RIGHT, Gtk::JUSTIFY_FILL};
  const int index = static_cast<int>(alignment);
  const Glib::RefPtr<Gtk::TextTagTable> table = buffer.get_tag_table();
  if (Glib::RefPtr<Gtk::TextTag> tag = table->lookup(kNames[index])) return tag;
  Glib::RefPtr<Gtk::TextTag> tag = Gtk::TextTag::create(kNames[index]);
  tag->property_justification() = kJustifications[index];
  table->add(tag);
  return tag;
}

}  // namespace

void ShowRichText(const Glib::RefPtr<Gtk::TextBuffer>& buffer, const RtfText& text) {
  // set_text replaces the whole content, and the tags applied to the earlier text go with it.
  buffer->set_text(text.utf8);
  for (const RtfRun& run : text.runs) {
    buffer->apply_tag(FormatTag(*buffer.operator->(), run.format),
                      buffer->get_iter_at_offset(run.begin), buffer->get_iter_at_offset(run.end));
  }
  for (const RtfParagraph& paragraph : text.paragraphs) {
    // Left is the view's default justification, so it gets no tag; an empty paragraph has no range
    // to tag.
    if (paragraph.alignment == RtfAlignment::kLeft || paragraph.begin == paragraph.end) continue;
    buffer->apply_tag(AlignmentTag(*buffer.operator->(), paragraph.alignment),
                      buffer->get_iter_at_offset(paragraph.begin),
                      buffer->get_iter_at_offset(paragraph.end));
  }
}

}  // namespace velmora::viewer
