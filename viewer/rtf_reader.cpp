#include "viewer/rtf_reader.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <utility>

#include "common/cp1251.h"

namespace velmora::viewer {
namespace {

// Deeper groups share the state of this level, so hostile nesting costs no memory.
constexpr size_t kMaxDepth = 1000;

using CodePage = std::array<std::string, 256>;  // UTF-8 of every byte

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

CodePage Windows1251() {
  CodePage page;
  for (int byte = 0; byte < 256; ++byte) page[byte] = Cp1251ToUtf8(std::string(1, char(byte)));
  return page;
}

// Another single-byte code page through the C library; nothing when it does not know it. Bytes
// the code page leaves undefined (or that lead a double-byte character) show as "?".
std::optional<CodePage> OtherCodePage(int number) {
  const iconv_t converter = iconv_open("UTF-8", ("CP" + std::to_string(number)).c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  CodePage page;
  for (int byte = 0; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    char out[8];
    char* in_ptr = &in;
    char* out_ptr = out;
    size_t in_left = 1;
    size_t out_left = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // The flush writes what a code page with combining marks (1258) holds back for a mark.
    const bool ok = iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left) != size_t(-1) &&
                    iconv(converter, nullptr, nullptr, &out_ptr, &out_left) != size_t(-1);
    page[byte] = ok && out_ptr != out ? std::string(out, out_ptr) : "?";
  }
  iconv_close(converter);
  return page;
}

const CodePage& Windows1251Page() {
  static const CodePage windows_1251 = Windows1251();
  return windows_1251;
}

// Nothing for a code page the C library does not know.
const CodePage* KnownCodePage(int number) {
  static std::map<int, std::optional<CodePage>> others;
  if (number == 1251) return &Windows1251Page();
  auto [it, added] = others.try_emplace(number);
  if (added) it->second = OtherCodePage(number);
  return it->second ? &*it->second : nullptr;
}

const CodePage& CodePageFor(int number) {
  const CodePage* page = KnownCodePage(number);
  return page ? *page : Windows1251Page();
}

// The code page of a font's character set (\fcharset). None for the default and symbol sets and
// unknown numbers, which read in the document's code page; none either for the double-byte sets
// (Japanese, Korean, Chinese), whose characters a table of single bytes cannot read.
std::optional<int> CharsetCodePage(int charset) {
  switch (charset) {
    case 0:
      return 1252;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 255:
      return 437;  // OEM
    default:
      return std::nullopt;
  }
}

enum class Destination { kText, kColorTable, kFontTable, kSkipped };

struct GroupState {
  RtfCharFormat format;
  std::optional<int> font;  // \f; none: the default font (\deff)
  RtfAlignment alignment = RtfAlignment::kLeft;
  int unicode_skip = 1;  // \uc: fallback characters that follow each \u
  Destination destination = Destination::kText;
};

// Groups that only hold data the text box does not show.
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "stylesheet",        "info",      "pict",      "object",       "header",
      "headerl",           "headerr",   "headerf",   "footer",       "footerl",
      "footerr",           "footerf",   "footnote",  "fldinst",      "listtable",
      "listoverridetable", "revtbl",    "rsidtbl",   "filetbl",      "generator",
      "xmlnstbl",          "themedata", "datastore", "latentstyles", "colorschememapping",
      "nonshppict"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// Control words that stand for one character.
std::optional<char32_t> SpecialCharacter(std::string_view word) {
  static const std::map<std::string_view, char32_t> kCharacters = {
      {"tab", U'\t'},         {"cell", U'\t'},          {"emdash", U'\u2014'},
      {"endash", U'\u2013'},  {"bullet", U'\u2022'},    {"lquote", U'\u2018'},
      {"rquote", U'\u2019'},  {"ldblquote", U'\u201C'}, {"rdblquote", U'\u201D'},
      {"emspace", U'\u2003'}, {"enspace", U'\u2002'},   {"qmspace", U'\u2005'}};
  const auto it = kCharacters.find(word);
  if (it == kCharacters.end()) return std::nullopt;
  return it->second;
}

bool IsUnderline(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "ul",         "uld",       "uldash",     "uldashd", "uldashdd", "uldb",
      "ulhwave",    "ulldash",   "ulth",       "ulthd",   "ulthdash", "ulthdashd",
      "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in), states_(1) {}

  RtfText Read() {
    while (pos_ < in_.size() && !done_) {
      const char c = in_[pos_++];
      if (c == '{') {
        OpenGroup();
      } else if (c == '}') {
        CloseGroup();
      } else if (c == '\\') {
        Control();
      } else if (c != '\r' && c != '\n' && !SkipsFallback()) {
        Byte(static_cast<uint8_t>(c));
      }
    }
    if (!done_) EndParagraph();  // a truncated document: show what there is
    return std::move(out_);
  }

 private:
  GroupState& State() { return states_.back(); }

  void OpenGroup() {
    skip_fallback_ = 0;
    star_ = false;
    if (states_.size() < kMaxDepth) {
      states_.push_back(State());
    } else {
      ++overflow_;
    }
  }

  void CloseGroup() {
    skip_fallback_ = 0;
    star_ = false;
    if (overflow_ > 0) {
      --overflow_;
    } else if (states_.size() == 2) {  // the document's own group ends it
      EndParagraph();
      done_ = true;
    } else if (states_.size() > 2) {
      if (State().destination == Destination::kColorTable) pending_color_.reset();
      states_.pop_back();
    }
  }

  // A fallback character after \u; braces end the fallback.
  bool SkipsFallback() {
    if (skip_fallback_ == 0) return false;
    --skip_fallback_;
    return true;
  }

  void Control() {
    if (pos_ >= in_.size()) return;
    const auto is_letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!is_letter(in_[pos_])) {
      Symbol(in_[pos_++]);
      return;
    }
    const size_t word_begin = pos_;
    while (pos_ < in_.size() && is_letter(in_[pos_])) ++pos_;
    const std::string_view word = in_.substr(word_begin, pos_ - word_begin);

    std::optional<int> parameter;
    const bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && is_digit(in_[pos_ + 1]);
    if (negative) ++pos_;
    if (pos_ < in_.size() && is_digit(in_[pos_])) {
      long long value = 0;
      for (; pos_ < in_.size() && is_digit(in_[pos_]); ++pos_) {
        value = std::min<long long>(value * 10 + (in_[pos_] - '0'), INT_MAX);
      }
      parameter = static_cast<int>(negative ? -value : value);
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;

    if (word == "bin") {  // raw data follows, whatever the state
      pos_ += std::min<size_t>(std::max(parameter.value_or(0), 0), in_.size() - pos_);
      return;
    }
    if (SkipsFallback()) return;
    const bool starred = std::exchange(star_, false);
    if (starred || IsSkippedDestination(word)) {
      State().destination = Destination::kSkipped;
      return;
    }
    if (State().destination == Destination::kSkipped) return;
    Word(word, parameter);
  }

  void Symbol(char c) {
    if (c == '\'') {
      const auto hex = [](char h) {
        if (h >= '0' && h <= '9') return h - '0';
        if (h >= 'a' && h <= 'f') return h - 'a' + 10;
        if (h >= 'A' && h <= 'F') return h - 'A' + 10;
        return -1;
      };
      const int high = pos_ < in_.size() ? hex(in_[pos_]) : -1;
      const int low = pos_ + 1 < in_.size() ? hex(in_[pos_ + 1]) : -1;
      if (high < 0 || low < 0) return;
      pos_ += 2;
      if (!SkipsFallback()) Byte(static_cast<uint8_t>(high * 16 + low));
      return;
    }
    if (SkipsFallback()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Byte(static_cast<uint8_t>(c));
        break;
      case '~':
        Character(U'\u00A0');
        break;
      case '_':
        Character(U'\u2011');
        break;
      case '*':
        star_ = true;
        break;
      case '\r':
      case '\n':
        Paragraph();
        break;
      default:  // optional hyphens, index marks and the like show nothing
        break;
    }
  }

  void Word(std::string_view word, std::optional<int> parameter) {
    GroupState& state = State();
    if (state.destination == Destination::kFontTable) {
      FontTableWord(word, parameter);
      return;
    }
    RtfCharFormat& format = state.format;
    const bool on = parameter.value_or(1) != 0;
    if (word == "par" || word == "sect" || word == "page" || word == "row") {
      Paragraph();
    } else if (word == "line") {
      Character(U'\n');
    } else if (const auto special = SpecialCharacter(word)) {
      Character(*special);
    } else if (word == "u" && parameter) {
      Unicode(*parameter);
      skip_fallback_ = state.unicode_skip;
    } else if (word == "uc") {
      state.unicode_skip = std::max(parameter.value_or(1), 0);
    } else if (word == "ansicpg" && parameter) {
      code_page_ = &CodePageFor(*parameter);
      text_page_ = nullptr;
    } else if (word == "fonttbl") {
      state.destination = Destination::kFontTable;
      defined_font_.reset();
    } else if (word == "deff" && parameter) {
      default_font_ = parameter;
    } else if (word == "f" && parameter) {
      state.font = parameter;
    } else if (word == "colortbl") {
      state.destination = Destination::kColorTable;
      colors_.clear();
    } else if (word == "red" || word == "green" || word == "blue") {
      if (state.destination != Destination::kColorTable) return;
      const auto value = static_cast<uint8_t>(std::clamp(parameter.value_or(0), 0, 255));
      RtfColor& color = pending_color_ ? *pending_color_ : pending_color_.emplace();
      (word == "red" ? color.red : word == "green" ? color.green : color.blue) = value;
    } else if (word == "b") {
      format.bold = on;
    } else if (word == "i") {
      format.italic = on;
    } else if (IsUnderline(word)) {
      format.underline = on;
    } else if (word == "ulnone") {
      format.underline = false;
    } else if (word == "strike" || word == "striked") {
      format.strike = on;
    } else if (word == "fs") {
      format.half_points = std::clamp(parameter.value_or(24), 2, 3276);
    } else if (word == "cf") {
      format.foreground = Color(parameter.value_or(0));
    } else if (word == "highlight") {
      format.highlight = Color(parameter.value_or(0));
    } else if (word == "plain") {
      format = RtfCharFormat{};
      state.font.reset();
    } else if (word == "pard" || word == "ql") {
      state.alignment = RtfAlignment::kLeft;
    } else if (word == "qc") {
      state.alignment = RtfAlignment::kCenter;
    } else if (word == "qr") {
      state.alignment = RtfAlignment::kRight;
    } else if (word == "qj" || word == "qd") {
      state.alignment = RtfAlignment::kJustify;
    }
  }

  // A font definition, {\fN ... \fcharsetM ... name;} or the same without braces.
  void FontTableWord(std::string_view word, std::optional<int> parameter) {
    if (word == "f" && parameter) {
      defined_font_ = parameter;
    } else if (word == "fcharset" && parameter && defined_font_) {
      const std::optional<int> code_page = CharsetCodePage(*parameter);
      fonts_[*defined_font_] = code_page ? KnownCodePage(*code_page) : nullptr;
      text_page_ = nullptr;
    }
  }

  // The code page of the current font, else the document's. Kept until the font, the font
  // table or the document's code page changes, so a byte of text costs no table look-up.
  const CodePage& TextPage() {
    const std::optional<int> font = State().font ? State().font : default_font_;
    if (text_page_ == nullptr || font != text_page_font_) {
      text_page_font_ = font;
      const auto it = font ? fonts_.find(*font) : fonts_.end();
      text_page_ = it != fonts_.end() && it->second ? it->second : code_page_;
    }
    return *text_page_;
  }

  // An entry of the colour table; entry 0 and entries without components are the default.
  std::optional<RtfColor> Color(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= colors_.size()) return std::nullopt;
    return colors_[index];
  }

  // \uN gives a UTF-16 unit, negative above 32767; a surrogate pair makes one character.
  void Unicode(int parameter) {
    if (parameter < -32768 || parameter > 65535) return;
    const char32_t unit = parameter < 0 ? parameter + 65536 : parameter;
    if (unit >= 0xD800 && unit < 0xDC00) {
      high_surrogate_ = unit;
      return;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
      if (high_surrogate_)
        Character(0x10000 + ((*high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00));
      high_surrogate_.reset();
      return;
    }
    Character(unit);
  }

  void Byte(uint8_t byte) {
    switch (State().destination) {
      case Destination::kColorTable:
        if (byte == ';') colors_.push_back(std::exchange(pending_color_, std::nullopt));
        return;
      case Destination::kFontTable:  // font names are no text
        if (byte == ';') defined_font_.reset();
        return;
      default:
        if (byte != 0) Append(TextPage()[byte]);
    }
  }

  void Character(char32_t c) {
    if (c != 0) Append(Utf8(c));
  }

  // One character of text in the current format.
  void Append(const std::string& utf8) {
    high_surrogate_.reset();
    if (State().destination != Destination::kText) return;
    out_.utf8 += utf8;
    const RtfCharFormat& format = State().format;
    if (out_.runs.empty() || !(out_.runs.back().format == format)) {
      out_.runs.push_back({chars_, chars_, format});
    }
    out_.runs.back().end = ++chars_;
  }

  void Paragraph() {
    if (State().destination != Destination::kText) return;
    EndParagraph();
    Append("\n");
    paragraph_begin_ = chars_;
  }

  void EndParagraph() { out_.paragraphs.push_back({paragraph_begin_, chars_, State().alignment}); }

  std::string_view in_;
  size_t pos_ = 0;
  bool done_ = false;
  std::vector<GroupState> states_;  // the first is the state outside every group
  size_t overflow_ = 0;             // groups opened beyond kMaxDepth
  bool star_ = false;               // \* seen: the next control word names a skipped destination
  int skip_fallback_ = 0;
  std::optional<char32_t> high_surrogate_;
  const CodePage* code_page_ = &CodePageFor(1251);  // the document's (\ansicpg)
  std::map<int, const CodePage*> fonts_;            // font -> its code page, null: the document's
  std::optional<int> defined_font_;                 // the font table's entry being read
  std::optional<int> default_font_;                 // \deff
  const CodePage* text_page_ = nullptr;             // TextPage() of text_page_font_
  std::optional<int> text_page_font_;
  std::vector<std::optional<RtfColor>> colors_;
  std::optional<RtfColor> pending_color_;
  RtfText out_;
  int chars_ = 0;
  int paragraph_begin_ = 0;
};

}  // namespace

bool IsRtf(std::string_view bytes) { return bytes.starts_with("{\\rtf"); }

RtfText ReadRtf(std::string_view bytes) { return Reader(bytes).Read(); }

}  // namespace velmora::viewer
