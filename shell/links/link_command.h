// Link commands: links of the shell's pages that hold "$$" are orders for the shell, not pages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct LinkCommand {
  char letter;              // the URL's first character, a-z raised to A-Z
  std::string wanted_disc;  // the disc identifier that "D" and "E" ask for
  std::string target;       // the Windows path to open or start
};

// The command in a navigation's URL text (Windows-1251), or nothing when the URL holds no "$$".
// A blank as the fourth character asks for disc_id, the disc the shell started from; any other
// fourth character begins the wanted identifier, which runs to the next backslash. The target is
// program_folder followed by what comes after the first "$$", less one leading backslash.
std::optional<LinkCommand> ParseLinkCommand(std::string_view url, std::string_view disc_id,
                                            std::string_view program_folder);

// "D" and "E" make sure the wanted disc is in the drive before anything is opened.
bool AsksForDisc(const LinkCommand& command);
// "C" and "E" close the shell once the target has been opened or started.
bool ClosesShell(const LinkCommand& command);

}  // namespace velmora
