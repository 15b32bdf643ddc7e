/*
 * Splits a "$$" link URL into its command letter, the wanted disc and a target path under the
 * program folder; AsksForDisc and ClosesShell then decide from the letter alone.
 */
#include "shell/links/link_command.h"

#include "common/cp1251.h"
#include "common/path_text.h"

namespace velmora {
namespace {

// Counted from 0: the fourth character of the URL.
constexpr size_t kDiscIdAt = 3;

std::string WantedDisc(std::string_view url, std::string_view disc_id) {
  if (url.size() <= kDiscIdAt) return {};
  if (url[kDiscIdAt] == ' ') return std::string(disc_id);
  const size_t end = url.find('\\', kDiscIdAt);
  // For "e: CD2\$$\x" the identifier starts at index 3 and the next backslash is at 6, so
  // substr(3, 3) gives "CD2"; with no backslash, npos takes the rest of the URL.
  return std::string(url.substr(kDiscIdAt, end == std::string_view::npos ? end : end - kDiscIdAt));
}

}  // namespace

std::optional<LinkCommand> ParseLinkCommand(std::string_view url, std::string_view disc_id,
                                            std::string_view program_folder) {
  const size_t marker = url.find("$$");
  if (marker == std::string_view::npos) return std::nullopt;
  return LinkCommand{AsciiUpper(url.front()), WantedDisc(url, disc_id),
                     std::string(program_folder) + StripLeadingBackslash(url.substr(marker + 2))};
}

bool AsksForDisc(const LinkCommand& command) {
  return command.letter == 'D' || command.letter == 'E';
}

bool ClosesShell(const LinkCommand& command) {
  return command.letter == 'C' || command.letter == 'E';
}

}  // namespace velmora
