#include "shell/links/html_title.h"

#include <system_error>

#include "common/cp1251.h"
#include "common/text_lines.h"

namespace velmora {
namespace {

constexpr std::string_view kOpenTag = "<title>";
constexpr std::string_view kCloseTag = "</title>";

}  // namespace

std::string TitleInLine(std::string_view line) {
  const std::string folded = LocaleLower(line);
  const size_t open = folded.find(kOpenTag);
  if (open == std::string::npos) return {};
  const size_t start = open + kOpenTag.size();
  // The first closing tag of the line, even one that stands before the opening tag.
  const size_t close = folded.find(kCloseTag);
  if (close == std::string::npos) return std::string(line.substr(start));
  if (close <= start) return {};
  return std::string(line.substr(start, close - start));
}

std::string ReadHTMLTitle(const std::filesystem::path& file) {
  try {
    TextLineReader reader(file);
    std::string line;
    while (reader.Next(line)) {
      std::string title = TitleInLine(line);
      if (!title.empty()) return title;
    }
  } catch (const std::system_error&) {
    // A page that cannot be read has no title.
  }
  return {};
}

}  // namespace velmora
