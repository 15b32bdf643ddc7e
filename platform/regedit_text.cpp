/*
 * Reads a registry file's text into lines and entries, and writes changed copies that keep every
 * untouched line byte for byte. The constructor splits the bytes into lines with their own
 * endings. Parse then groups the lines into entries: a section line, a value line with its
 * continuation lines, or any other single line. Each entry is tagged with the section entry above
 * it. Lookups match entries by lowercased ids from SectionId and RegistryNameId. The With...
 * methods are const and replay the entries through a Writer, which copies kept lines as they were
 * and gives new lines the file's own ending.
 */
#include "platform/regedit_text.h"

#include <cstdint>
#include <utility>

#include "common/cp1251.h"
#include "common/path_text.h"
#include "platform/regedit_encoding.h"

namespace velmora {
namespace {

// Header for a file that WithSectionAtEnd starts from nothing; such a file is then not read as
// Unicode.
constexpr std::string_view kHeader = "REGEDIT4";
// ParseHex lowers each digit before looking it up here, so either case reads; output is always
// lowercase.
constexpr std::string_view kHexDigits = "0123456789abcdef";

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // Both ends are non-blank, so the length is at least 1: "  ab \r" gives first 2, last 3, so
  // "ab".
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Whether a text can stand inside one line of the file.
bool FitsInLine(std::string_view text) { return text.find_first_of("\r\n") == text.npos; }

// 1 to max_digits hexadecimal digits and nothing else.
std::optional<std::uint32_t> ParseHex(std::string_view digits, std::size_t max_digits) {
  // With max_digits 8 the largest number is ffffffff, which fits in 32 bits, so the loop cannot
  // overflow.
  if (digits.empty() || digits.size() > max_digits) return std::nullopt;
  std::uint32_t number = 0;
  for (char c : digits) {
    const std::size_t digit = kHexDigits.find(AsciiLower(c));
    if (digit == kHexDigits.npos) return std::nullopt;
    number = number * 16 + static_cast<std::uint32_t>(digit);
  }
  return number;
}

// "00,1f,ff": bytes between commas, blanks allowed, a comma at the end tolerated.
std::optional<std::string> ParseHexBytes(std::string_view list) {
  std::string bytes;
  for (std::size_t start = 0;;) {
    const std::size_t comma = list.find(',', start);
    const std::string_view token =
        Trim(list.substr(start, comma == list.npos ? list.npos : comma - start));
    // A trailing comma leaves an empty last token, which ends the list; an empty token elsewhere,
    // as in "00,,ff", fails in ParseHex. An empty list gives no bytes, so "hex:" reads as empty
    // binary data.
    if (comma == list.npos && token.empty()) return bytes;
    const std::optional<std::uint32_t> byte = ParseHex(token, 2);
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
    if (comma == list.npos) return bytes;
    start = comma + 1;
  }
}

struct Quoted {
  std::string text;
  std::string_view rest;  // after the closing quote
};

// A text in quotes at the start of `line`, with \\ and \" (any escaped character) unescaped.
std::optional<Quoted> ReadQuoted(std::string_view line) {
  if (!line.starts_with('"')) return std::nullopt;
  Quoted quoted;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '"') {
      quoted.rest = line.substr(i + 1);
      return quoted;
    }
    // A backslash takes the next character as it is, so \" does not close the text; a backslash as
    // the very last character is kept but leaves the text unclosed.
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    quoted.text += line[i];
  }
  return std::nullopt;
}

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    // Escapes exactly what ReadQuoted unescapes, so ReadQuoted(Quote(t)) gives t back; line breaks
    // are not escaped, hence the FitsInLine and IsPlainText checks by callers.
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::string HexNumber(std::uint32_t number, std::size_t min_digits) {
  std::string digits;
  // The do-while makes zero give one digit; with min_digits 8, 42 gives 0000002a.
  do {
    digits.insert(digits.begin(), kHexDigits[number % 16]);
    number /= 16;
  } while (number != 0);
  if (digits.size() < min_digits) digits.insert(0, min_digits - digits.size(), '0');
  return digits;
}

std::string HexBytes(std::string_view bytes) {
  std::string list;
  for (char byte : bytes) {
    if (!list.empty()) list += ',';
    // The unsigned cast makes byte 0xFF print as ff: bytes \0, \x01, \xFF give 00,01,ff.
    list += HexNumber(static_cast<unsigned char>(byte), 2);
  }
  return list;
}

// Types whose data is text: Unicode files hold it as UTF-16LE.
bool IsTextType(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz || type == 7; }

// The data after "=": a quoted text, dword:, hex: or hex(type):.
std::optional<RegistryValue> ParseData(std::string_view data, bool unicode) {
  if (data.starts_with('"')) {
    const std::optional<Quoted> quoted = ReadQuoted(data);
    if (!quoted || !Trim(quoted->rest).empty()) return std::nullopt;
    // FromText adds the terminating NUL the quoted form leaves out, so "abc" reads as a, b, c,
    // NUL.
    return RegistryValue::FromText(quoted->text);
  }
  const std::size_t colon = data.find(':');
  if (colon == data.npos) return std::nullopt;
  const std::string kind = AsciiLower(data.substr(0, colon));
  const std::string_view rest = data.substr(colon + 1);
  if (kind == "dword") {
    const std::optional<std::uint32_t> number = ParseHex(Trim(rest), 8);
    if (!number) return std::nullopt;
    return RegistryValue::FromDword(*number);
  }
  std::optional<std::uint32_t> type;
  if (kind == "hex") {
    type = kRegBinary;
  } else if (kind.starts_with("hex(") && kind.ends_with(")")) {
    // The type inside the parentheses is hex too: hex(7) gives 7, hex(b) gives 11, hex() fails.
    type = ParseHex(std::string_view(kind).substr(4, kind.size() - 5), 8);
  }
  if (!type) return std::nullopt;
  std::optional<std::string> bytes = ParseHexBytes(rest);
  if (!bytes) return std::nullopt;
  // Only Unicode files hold text types as UTF-16LE; in a REGEDIT4 file every type keeps its bytes
  // as listed.
  if (unicode && IsTextType(*type)) return RegistryValue{*type, Utf16LeToCp1251(*bytes)};
  return RegistryValue{*type, std::move(*bytes)};
}

// A text stored the usual way (one terminating NUL, one line) is written in quotes.
bool IsPlainText(const RegistryValue& value) {
  const std::string& data = value.data;
  // Quotes fit only when the first NUL, CR or LF is the final NUL; "one\r\ntwo" plus NUL, or
  // "bare" without NUL, go out as hex(1) instead.
  return value.type == kRegSz && data.ends_with('\0') &&
         data.find_first_of(std::string_view("\0\r\n", 3)) == data.size() - 1;
}

std::optional<std::string> ValueLine(std::string_view name, const RegistryValue& value,
                                     bool unicode) {
  if (!FitsInLine(name)) return std::nullopt;
  // The empty name is the default value, written @ just as SplitValueLine reads it.
  std::string line = name.empty() ? "@" : Quote(name);
  line += '=';
  if (IsPlainText(value)) {
    // The final NUL is dropped because FromText in ParseData adds it back on reading.
    line += Quote(std::string_view(value.data).substr(0, value.data.size() - 1));
  } else if (const std::optional<std::uint32_t> number = value.AsDword()) {
    // Only a four-byte REG_DWORD gets this form; a three-byte one falls through to hex(4).
    line += "dword:" + HexNumber(*number, 8);
  } else if (value.type == kRegBinary) {
    line += "hex:" + HexBytes(value.data);
  } else {
    const bool wide = unicode && IsTextType(value.type);
    // The type is not padded, e.g. hex(7); text types go back to UTF-16LE in Unicode files,
    // mirroring ParseData.
    line += "hex(" + HexNumber(value.type, 1) +
            "):" + HexBytes(wide ? Cp1251ToUtf16Le(value.data) : value.data);
  }
  return line;
}

// "name"=data or @=data: the name and the trimmed data.
std::optional<std::pair<std::string, std::string_view>> SplitValueLine(std::string_view line) {
  std::string name;
  std::string_view rest;
  if (line.starts_with('@')) {
    rest = line.substr(1);
  } else if (std::optional<Quoted> quoted = ReadQuoted(line)) {
    name = std::move(quoted->text);
    rest = quoted->rest;
  } else {
    return std::nullopt;
  }
  rest = Trim(rest);
  if (!rest.starts_with('=')) return std::nullopt;
  return std::pair{std::move(name), Trim(rest.substr(1))};
}

bool IsSectionLine(std::string_view trimmed) {
  // Brackets alone, "[]", also count, with an empty id.
  return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

}  // namespace

// Builds the new file text; lines written anew get the file's own line ending.
class RegeditText::Writer {
 public:
  // eol_ only views the given text, which must outlive the Writer; RegeditText passes its own eol_
  // and uses each Writer within one call.
  explicit Writer(std::string_view eol) : eol_(eol) {}

  // continued: the line ends a hex list cut off by its continuation backslash.
  void Add(const Line& line, bool continued = false) {
    bytes_ += line.text;
    bytes_ += line.ending;
    open_ = line.ending.empty();
    last_blank_ = Trim(line.text).empty();
    continued_ = continued;
  }
  void AddNew(std::string_view text) {
    // A kept last line without an ending gets one first, so the two lines do not run together.
    if (open_) bytes_ += eol_;
    // A line right after a continued one would be read as the rest of its list.
    if (continued_ && !Trim(text).empty()) bytes_ += eol_;
    // The extra ending above leaves a blank line, which Parse takes as the end of a hex list; a
    // blank new line ends the list by itself.
    bytes_ += text;
    bytes_ += eol_;
    open_ = false;
    last_blank_ = Trim(text).empty();
    continued_ = false;
  }
  bool Empty() const { return bytes_.empty(); }
  bool LastBlank() const { return last_blank_; }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string_view eol_;
  std::string bytes_;
  bool open_ = false;  // the last line has no ending yet
  bool last_blank_ = false;
  // Set by Add for a continued entry's last line and cleared by AddNew, so it affects only the
  // next new line.
  bool continued_ = false;
};

RegeditText::RegeditText(std::string_view bytes, std::string_view root_name)
    : root_name_(root_name), bytes_(bytes) {
  // Lines split at LF, with a CR just before it joining the ending, so CRLF files keep CRLF. Bytes
  // ending in LF make no empty last line; empty bytes make no lines.
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t newline = bytes.find('\n', start);
    if (newline == bytes.npos) {
      lines_.push_back({std::string(bytes.substr(start)), ""});
      break;
    }
    const bool crlf = newline > start && bytes[newline - 1] == '\r';
    const std::size_t text_end = crlf ? newline - 1 : newline;
    lines_.push_back({std::string(bytes.substr(start, text_end - start)), crlf ? "\r\n" : "\n"});
    start = newline + 1;
  }
  // A file of one line without an ending, or an empty one, keeps the default LF.
  if (!lines_.empty() && !lines_.front().ending.empty()) eol_ = lines_.front().ending;
  // Only the first line decides the Unicode form; Parse below needs this flag to read text-type
  // hex data.
  unicode_ = !lines_.empty() && Trim(lines_.front().text) == kUnicodeRegeditHeader;
  Parse();
}

void RegeditText::Parse() {
  // Index in entries_ of the latest section line; empty for lines before the first section.
  std::optional<std::size_t> section;
  for (std::size_t i = 0; i < lines_.size();) {
    Entry entry;
    entry.first_line = i;
    const std::string_view line = Trim(lines_[i].text);
    if (IsSectionLine(line)) {
      entry.kind = Kind::kSection;
      // The root stays in the id: [HKEY_CURRENT_USER\Software] gives hkey_current_user\software,
      // as SectionId builds it.
      entry.id = LocaleLower(line.substr(1, line.size() - 2));
      // The index this entry gets when pushed below, so a section line lies in itself.
      section = entries_.size();
    } else if (auto name_and_data = SplitValueLine(line)) {
      entry.kind = Kind::kValue;
      entry.id = RegistryNameId(name_and_data->first);
      std::string data(name_and_data->second);
      // Hex lists go on over lines that end in a backslash; a blank or section line stops them.
      if (AsciiLower(data.substr(0, 3)) == "hex") {
        while (data.ends_with('\\') && i + entry.line_count < lines_.size()) {
          const std::string_view next = Trim(lines_[i + entry.line_count].text);
          if (next.empty() || IsSectionLine(next)) break;
          data.pop_back();
          data += next;
          ++entry.line_count;
        }
        // A backslash still at the end means a blank line, section or file end stopped the list.
        entry.continued = data.ends_with('\\');
      }
      // Unreadable data keeps the entry's kind and id with no value, so it is still found and
      // replaced by name.
      entry.value = ParseData(data, unicode_);
    }
    entry.section = section;
    i += entry.line_count;
    entries_.push_back(std::move(entry));
  }
}

std::string RegeditText::SectionId(std::string_view path) const {
  const std::string key = RegistryKeyId(path);
  // Root HKEY_CURRENT_USER and path \Software\Demo give hkey_current_user\software\demo; the empty
  // path gives the root alone.
  return LocaleLower(root_name_) + (key.empty() ? "" : "\\" + key);
}

bool RegeditText::InSection(const Entry& entry, const std::string& section_id) const {
  // Several section lines with the same id all count.
  return entry.section && entries_[*entry.section].id == section_id;
}

bool RegeditText::IsBlank(const Entry& entry) const {
  return entry.kind == Kind::kOther && Trim(lines_[entry.first_line].text).empty();
}

void RegeditText::WriteEntry(Writer& writer, const Entry& entry) const {
  for (std::size_t i = 0; i < entry.line_count; ++i) {
    // Only the last line of a continued entry is flagged, so Writer separates what follows the
    // whole list.
    writer.Add(lines_[entry.first_line + i], entry.continued && i + 1 == entry.line_count);
  }
}

bool RegeditText::HasKey(std::string_view path) const {
  // The root (empty path) counts as existing whatever the file holds.
  if (RegistryKeyId(path).empty()) return true;
  const std::string id = SectionId(path);
  for (const Entry& entry : entries_) {
    if (entry.kind != Kind::kSection) continue;
    // A subkey's section makes its parents exist; the backslash keeps software\velm from matching
    // software\velmora.
    if (entry.id == id || entry.id.starts_with(id + '\\')) return true;
  }
  return false;
}

std::optional<RegistryValue> RegeditText::Find(std::string_view path,
                                               std::string_view value_name) const {
  const std::string section_id = SectionId(path);
  const std::string name_id = RegistryNameId(value_name);
  // Scans backwards so the last line wins; if that line is unreadable, the result is missing even
  // when an earlier line reads.
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
    if (entry->kind == Kind::kValue && entry->id == name_id && InSection(*entry, section_id)) {
      return entry->value;
    }
  }
  return std::nullopt;
}

std::optional<std::string> RegeditText::WithKey(std::string_view path) const {
  if (!FitsInLine(path)) return std::nullopt;
  if (HasKey(path)) return bytes_;
  return WithSectionAtEnd(path, nullptr);
}

std::optional<std::string> RegeditText::WithValue(std::string_view path,
                                                  std::string_view value_name,
                                                  const RegistryValue& value) const {
  const std::optional<std::string> value_line = ValueLine(value_name, value, unicode_);
  if (!value_line || !FitsInLine(path)) return std::nullopt;
  const std::string section_id = SectionId(path);
  const std::string name_id = RegistryNameId(value_name);
  const auto is_same_value = [&](const Entry& entry) {
    return entry.kind == Kind::kValue && entry.id == name_id && InSection(entry, section_id);
  };

  std::optional<std::size_t> first_same;
  std::optional<std::size_t> last_section;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!first_same && is_same_value(entries_[i])) first_same = i;
    if (entries_[i].kind == Kind::kSection && entries_[i].id == section_id) last_section = i;
  }
  // Neither the value nor its section exists: a new section at the end holds it.
  if (!first_same && !last_section) return WithSectionAtEnd(path, &*value_line);

  // A new value goes after the last line of its section that is not blank.
  std::optional<std::size_t> insert_after;
  // insert_after stays empty when the value exists, so the new line replaces it instead.
  if (!first_same) {
    insert_after = last_section;
    for (std::size_t i = *last_section + 1;
         i < entries_.size() && entries_[i].kind != Kind::kSection; ++i) {
      // Blank lines closing the section stay after the new value: header, "a"="1", blank, next
      // header puts it after "a".
      if (!IsBlank(entries_[i])) insert_after = i;
    }
  }
  Writer writer(eol_);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Comparing with an empty optional is false, so nothing happens here for a new value.
    if (i == first_same) {
      writer.AddNew(*value_line);
    } else if (!is_same_value(entries_[i])) {
      WriteEntry(writer, entries_[i]);
    }
    if (i == insert_after) writer.AddNew(*value_line);
  }
  return writer.Take();
}

std::string RegeditText::WithSectionAtEnd(std::string_view path,
                                          const std::string* value_line) const {
  Writer writer(eol_);
  for (const Entry& entry : entries_) WriteEntry(writer, entry);
  // An empty file gets the REGEDIT4 header and a blank line; otherwise a blank line separates the
  // new section unless one already ends the file.
  if (writer.Empty()) {
    writer.AddNew(kHeader);
    writer.AddNew("");
  } else if (!writer.LastBlank()) {
    writer.AddNew("");
  }
  // Unlike the id, the section line keeps root and path in the case given.
  const std::string key = StripLeadingBackslash(path);
  writer.AddNew("[" + root_name_ + (key.empty() ? "" : "\\" + key) + "]");
  if (value_line) writer.AddNew(*value_line);
  return writer.Take();
}

}  // namespace velmora
