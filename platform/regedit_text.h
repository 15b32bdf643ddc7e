// The text of a REGEDIT4 registry file: sections "[HKEY_...\path]" and value lines such as
// "name"="text", "name"=dword:0000002a, "name"=hex:00,ff or "name"=hex(2):..., where hex lists
// may continue over lines ending in a backslash and @ names the default value. A change rewrites
// only the lines of the value it concerns: every other byte of the file, lines that cannot be
// read included, stays as it was. Under the Unicode header ("Windows Registry Editor Version 5.00")
// the hex data of text types is UTF-16LE.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"

namespace velmora {

class RegeditText {
 public:
  // root_name: the root whose sections count, such as "HKEY_CURRENT_USER"; sections of any other
  // root are kept but never matched.
  RegeditText(std::string_view bytes, std::string_view root_name);

  bool HasKey(std::string_view path) const;
  // Of several lines for the same value the last one counts, as when the file is imported.
  std::optional<RegistryValue> Find(std::string_view path, std::string_view value_name) const;

  // The file's bytes with the key added; unchanged when the key exists. Missing when the path
  // cannot be written as a section line.
  std::optional<std::string> WithKey(std::string_view path) const;
  // The file's bytes with the value in place of its first line (and without its other lines),
  // else added to the key's section, else in a new section at the end. Missing when the path or
  // name cannot be written in a line.
  std::optional<std::string> WithValue(std::string_view path, std::string_view value_name,
                                       const RegistryValue& value) const;

 private:
  struct Line {
    std::string text;
    std::string ending;  // "\r\n", "\n", or empty for a last line without one
  };
  enum class Kind { kSection, kValue, kOther };
  // A section line, a value with its continuation lines, or any other single line.
  struct Entry {
    Kind kind = Kind::kOther;
    std::size_t first_line = 0;
    std::size_t line_count = 1;
    std::string id;  // compared form of the section's key name or of the value's name
    std::optional<RegistryValue> value;  // for value lines whose data can be read
    std::optional<std::size_t> section;  // the entry of the section the line lies in
    bool continued = false;              // a hex list whose last line still ends in a backslash
  };
  class Writer;

  void Parse();
  std::string SectionId(std::string_view path) const;
  bool InSection(const Entry& entry, const std::string& section_id) const;
  bool IsBlank(const Entry& entry) const;
  void WriteEntry(Writer& writer, const Entry& entry) const;
  std::string WithSectionAtEnd(std::string_view path, const std::string* value_line) const;

  std::string root_name_;
  std::string bytes_;
  std::string eol_ = "\n";  // the ending the file already uses, for lines written anew
  bool unicode_ = false;    // text data in hex form is UTF-16LE, as in Unicode exports
  std::vector<Line> lines_;
  std::vector<Entry> entries_;
};

}  // namespace velmora
