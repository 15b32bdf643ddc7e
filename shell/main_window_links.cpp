// Link commands: links of the shell's pages that start or open files of the disc, ask for
// another disc of the set, and close the shell; the page-title line of every other navigation.
#include <exception>

#include "shell/links/disc_prompt.h"
#include "shell/links/html_title.h"
#include "shell/links/launch_choice.h"
#include "shell/links/link_command.h"
#include "shell/main_window.h"

namespace velmora::shell {

void TForm1::BrowserBeforeNavigate2(const std::string& url, bool& cancel) {
  const std::optional<LinkCommand> command = ParseLinkCommand(url, DiscId, ProgramFolder);
  if (!command) {
    if (!cancel && ShowHTMLTitles) {
      HTMLTitle.SetCaption(ReadHTMLTitle(services_.paths.ToNative(url)));
    }
    return;
  }
  cancel = true;
  // Pages from outside the disc (a web site a page links to) must not start the disc's programs.
  if (!Browser->NavigationFromOwnPages()) return;
  try {
    if (AsksForDisc(*command) && !CheckCDID(command->wanted_disc)) return;
    LaunchTarget(command->target);
    if (ClosesShell(*command)) close();
  } catch (const std::exception&) {
    // A failed command ends silently; the navigation stays cancelled.
  }
}

bool TForm1::CheckCDID(const std::string& id) {
  return PromptForDisc(
      id, DiscIdFile,
      [this] {
        std::string current;
        GetCDID(current);
        return current;
      },
      services_.message_boxes);
}

void TForm1::LaunchTarget(const std::string& target) {
  if (ChooseLaunch(target, ExecExtensions) == LaunchKind::kOpenDocument) {
    services_.documents.Open(target);
  } else {
    services_.launcher.StartProcess(target);
  }
}

}  // namespace velmora::shell
