// The registry file form: a file in any encoding is read, one value is written into it and read
// back, and everything else must survive the write: every other value reads as before, and every
// line that held no value comes back in its order.
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "fuzz/fuzz_input.h"
#include "platform/regedit_encoding.h"
#include "platform/regedit_text.h"

namespace {

using velmora::RegeditText;
using velmora::RegistryValue;

constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A last line without ending gets one when a line is added after it.
    while (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    text = newline == text.npos ? std::string_view() : text.substr(newline + 1);
  }
  return lines;
}

std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == line.npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The lines of `before` that the write may drop: value lines (the old lines of the written
// value) and lines that may continue a hex list.
bool MayBeDropped(const std::vector<std::string_view>& lines, std::size_t i) {
  const std::string_view line = Trimmed(lines[i]);
  return line.starts_with('"') || line.starts_with('@') ||
         (i > 0 && Trimmed(lines[i - 1]).ends_with('\\'));
}

// Every line of `before` that the write may not drop comes back, in its order.
bool KeepsLines(std::string_view before, std::string_view after) {
  const std::vector<std::string_view> old_lines = Lines(before);
  const std::vector<std::string_view> new_lines = Lines(after);
  std::size_t next = 0;
  for (std::size_t i = 0; i < old_lines.size(); ++i) {
    if (MayBeDropped(old_lines, i)) continue;
    while (next < new_lines.size() && new_lines[next] != old_lines[i]) ++next;
    if (next == new_lines.size()) return false;
    ++next;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::fuzz::FuzzInput input(data, size);
  const std::string_view path = input.Field();
  const std::string_view name = input.Field();
  const std::string_view other_path = input.Field();
  const std::string_view other_name = input.Field();
  const std::uint32_t type = input.Byte() % 8;
  const RegistryValue value{type, std::string(input.Bytes(input.Byte()))};
  const std::string_view bytes = input.Rest();

  const velmora::DecodedRegedit decoded = velmora::DecodeRegedit(bytes);
  const RegeditText before(decoded.text, kRoot);
  before.HasKey(path);
  before.Find(path, name);

  if (const std::optional<std::string> with_key = before.WithKey(path)) {
    FUZZ_CHECK(RegeditText(*with_key, kRoot).HasKey(path));
    FUZZ_CHECK(KeepsLines(decoded.text, *with_key));
  }

  const std::optional<std::string> written = before.WithValue(path, name, value);
  const bool fits =
      path.find_first_of("\r\n") == path.npos && name.find_first_of("\r\n") == name.npos;
  FUZZ_CHECK(written.has_value() == fits);
  if (!written) return 0;
  const RegeditText after(*written, kRoot);
  FUZZ_CHECK(after.Find(path, name) == value);
  FUZZ_CHECK(after.HasKey(path));
  const bool same_value = velmora::RegistryKeyId(path) == velmora::RegistryKeyId(other_path) &&
                          velmora::RegistryNameId(name) == velmora::RegistryNameId(other_name);
  if (!same_value)
    FUZZ_CHECK(after.Find(other_path, other_name) == before.Find(other_path, other_name));
  FUZZ_CHECK(KeepsLines(decoded.text, *written));

  // What the store would write comes back as it was written.
  if (decoded.exact) {
    const std::string encoded = velmora::EncodeRegedit(*written, decoded.encoding);
    FUZZ_CHECK(velmora::DecodeRegedit(encoded).text == *written);
  }
  return 0;
}
