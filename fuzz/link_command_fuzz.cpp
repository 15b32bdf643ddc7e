// Link commands and page titles: the URL of a navigation, and a page's first lines.
#include <optional>
#include <string>

#include "fuzz/fuzz_input.h"
#include "shell/links/html_title.h"
#include "shell/links/link_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::fuzz::FuzzInput input(data, size);
  const std::string_view url = input.Field();
  const std::string_view disc_id = input.Field();
  const std::string_view page = input.Rest();

  // The disc root is the same for every run, so only the URL and disc id vary.
  const std::optional<velmora::LinkCommand> command =
      velmora::ParseLinkCommand(url, disc_id, "C:\\Disc\\");
  // A command is parsed exactly when the URL contains "$$", wherever it appears.
  FUZZ_CHECK(command.has_value() == (url.find("$$") != url.npos));
  if (command) {
    // A parsed drive letter is never a lowercase ASCII letter.
    FUZZ_CHECK(command->letter < 'a' || command->letter > 'z');
    velmora::AsksForDisc(*command);
    velmora::ClosesShell(*command);
  }

  // The title is checked twice: on the text itself and read back from a file, and neither may
  // exceed the page's length.
  FUZZ_CHECK(velmora::TitleInLine(page).size() <= page.size());
  const velmora::fuzz::MemoryFile file(page);
  FUZZ_CHECK(velmora::ReadHTMLTitle(file.path()).size() <= page.size());
  return 0;
}
