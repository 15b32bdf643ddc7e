// Windows profile (INI) files, read the way GetPrivateProfileStringA reads them, with the integer
// and flag readings built on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class ProfileFile {
 public:
  // A missing or unreadable file reads as an empty profile: every key gives its default.
  static ProfileFile Load(const std::filesystem::path& file);
  explicit ProfileFile(std::string_view text);

  // Sections and keys match ignoring case; the value comes without surrounding blanks (bytes 9 to
  // 13, 32 and 26) or one pair of enclosing quotes, at most 2047 characters; byte 0 ends a name or
  // a value. A key present with an empty value gives "", a key written without "=" the default.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t default_value) const;
  bool ReadFlag(std::string_view section, std::string_view key, bool default_value) const;

 private:
  struct Entry {
    std::string section;               // folded
    std::string key;                   // folded
    std::optional<std::string> value;  // none: a line without "="
  };
  std::vector<Entry> entries_;
};

// "0x"/"0X" (in a text longer than two characters) or "$" mark hexadecimal; otherwise decimal with
// an optional sign after leading blanks. Anything else, or a number outside 32 bits, gives the
// default; hexadecimal up to FFFFFFFF wraps to negative numbers.
int32_t ParseProfileInteger(std::string_view text, int32_t default_value);

}  // namespace velmora
