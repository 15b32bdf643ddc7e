// Reads the rich text (RTF) of explanation files into plain text plus formatting runs, without
// any toolkit. Damaged input never stops it: it shows what it can and always ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::viewer {

struct RtfColor {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const RtfColor&, const RtfColor&) = default;
};

struct RtfCharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int half_points = 24;                // font size
  std::optional<RtfColor> foreground;  // none: the text box's own colour
  std::optional<RtfColor> highlight;
  friend bool operator==(const RtfCharFormat&, const RtfCharFormat&) = default;
};

enum class RtfAlignment { kLeft, kCenter, kRight, kJustify };

// Positions count characters (code points) of the text.
struct RtfRun {
  int begin = 0;
  int end = 0;
  RtfCharFormat format;
};

struct RtfParagraph {
  int begin = 0;
  int end = 0;  // the paragraph's line break excluded
  RtfAlignment alignment = RtfAlignment::kLeft;
};

struct RtfText {
  std::string utf8;
  std::vector<RtfRun> runs;              // cover the text without gaps, in order
  std::vector<RtfParagraph> paragraphs;  // every paragraph, in order
};

// Whether the bytes are a rich-text document rather than plain text.
bool IsRtf(std::string_view bytes);

// Bytes of \'hh escapes and 8-bit text are read in the code page of the current font's character
// set (\fcharset in the font table), else in the document's code page (\ansicpg), and in
// Windows-1251 where the document names none or one that is unknown.
RtfText ReadRtf(std::string_view bytes);

}  // namespace velmora::viewer
