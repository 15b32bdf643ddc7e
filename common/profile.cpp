/*
 * Parses INI text once into an ordered list of entries, each a folded section, a folded key and an
 * optional value, then answers lookups by scanning that list. Sections and keys are folded with
 * LocaleLower both when stored and when looked up, so matching ignores case. ReadInteger reads the
 * string with an empty default and hands it to ParseProfileInteger, and ReadFlag compares
 * ReadInteger with zero, so one length cap and one first-match rule govern all three readers.
 */
#include "common/profile.h"

#include <optional>
#include <set>

#include "common/cp1251.h"
#include "common/file_bytes.h"

namespace velmora {
namespace {

// Applied on reading, to found values and to defaults alike.
constexpr size_t kMaxValueLength = 2047;

// Blanks, tabs, the other control characters 10 to 13 and the end-of-file mark 26, which a
// settings file from a disc often ends with.
constexpr std::string_view kBlanks = " \t\n\v\f\r\x1A";

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// A name or a value ends at byte 0, as a C string does.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// Trims, cuts at byte 0, then trims again so that blanks before the NUL go too: "Name\0Junk" gives
// "Name".
std::string_view NameOf(std::string_view text) { return TrimBlanks(UpToNul(TrimBlanks(text))); }

// Removes one pair only, when both ends hold the same quote; "\"x" keeps its quote and "\"\""
// becomes empty.
std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Empty input fails. Checking the limit after each digit keeps value at or below 0xFFFFFFFF, so
// value * base + digit cannot overflow uint64_t; e.g. hex 100000000 fails at its ninth digit.
std::optional<uint64_t> ParseDigits(std::string_view digits, int base, uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    if (value > limit) return std::nullopt;
  }
  return value;
}

}  // namespace

ProfileFile ProfileFile::Load(const std::filesystem::path& file) {
  return ProfileFile(ReadFileBytes(file).value_or(""));
}

ProfileFile::ProfileFile(std::string_view text) {
  std::optional<std::string> section;  // none: lines here belong to no section that is read
  std::set<std::string> seen_sections;
  while (!text.empty()) {
    // Splitting at CR or at LF alone means CRLF yields an empty line between them, which the check
    // below skips, and a lone CR also ends a line.
    const auto end = text.find_first_of("\r\n");
    const std::string_view line = TrimBlanks(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

    if (line.empty() || line.front() == ';') continue;
    // A "[" without a "]" makes an ordinary line; the header ends at the line's last "]".
    const auto close = line.rfind(']');
    // The header runs to the last ']', so "[Options] x ]" names the section "options] x";
    // "[Broken" has no ']' and falls through as a line of the current section.
    if (line.front() == '[' && close != std::string_view::npos) {
      // Resetting first means a repeated header leaves no section open, so the lines under it are
      // dropped.
      section.reset();
      // Keys of a repeated section are found only under its first header.
      std::string name = LocaleLower(NameOf(line.substr(1, close - 1)));
      if (seen_sections.insert(name).second) section = std::move(name);
      continue;
    }
    // Lines before the first header, or under a repeated one, are skipped.
    if (!section) continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      // A key without a value: its first occurrence, which hides any later one.
      entries_.push_back({*section, LocaleLower(NameOf(line)), std::nullopt});
      continue;
    }
    // The key is what precedes the first '=', so "Pair=a=b" gives the value "a=b"; the value is
    // trimmed, cut at byte 0, trimmed again and unquoted.
    entries_.push_back(
        {*section, LocaleLower(NameOf(line.substr(0, equals))),
         std::string(StripQuotes(TrimBlanks(UpToNul(TrimBlanks(line.substr(equals + 1))))))});
  }
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view default_value) const {
  const std::string wanted_section = LocaleLower(section);
  const std::string wanted_key = LocaleLower(key);
  // The first matching entry wins, so a later duplicate never answers; a bare key stops the search
  // and gives the default.
  for (const Entry& entry : entries_) {
    if (entry.section == wanted_section && entry.key == wanted_key) {
      if (!entry.value) break;
      return entry.value->substr(0, kMaxValueLength);
    }
  }
  return std::string(default_value.substr(0, kMaxValueLength));
}

int32_t ProfileFile::ReadInteger(std::string_view section, std::string_view key,
                                 int32_t default_value) const {
  return ParseProfileInteger(ReadString(section, key, ""), default_value);
}

bool ProfileFile::ReadFlag(std::string_view section, std::string_view key,
                           bool default_value) const {
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

int32_t ParseProfileInteger(std::string_view text, int32_t default_value) {
  std::string_view rest = text;
  bool hex = false;
  // The size > 2 test sends "0x" alone down the decimal path, where 'x' fails. Only spaces are
  // skipped, and only without that prefix, so " 0x10" and "\t5" give the default.
  if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    rest.remove_prefix(2);
    hex = true;
  } else {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  bool negative = false;
  if (!hex && !rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  if (!hex && !rest.empty() && rest.front() == '$') {
    rest.remove_prefix(1);
    hex = true;
  }
  // A minus sign widens the decimal limit by one to reach INT32_MIN; hexadecimal allows the full
  // 32 bits.
  const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  const auto magnitude = ParseDigits(rest, hex ? 16 : 10, limit);
  if (!magnitude) return default_value;
  const auto bits = static_cast<uint32_t>(*magnitude);
  // Negation happens in unsigned arithmetic: "-2147483648" gives 0 - 0x80000000 = 0x80000000,
  // which casts to INT32_MIN, and hex FFFFFFFF casts to -1.
  return static_cast<int32_t>(negative ? 0u - bits : bits);
}

}  // namespace velmora
