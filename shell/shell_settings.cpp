/*
 * Reads the shell's settings from a ProfileFile key by key and falls back to defaults. Captions
 * default to the design texts passed in, the extension list is split into trimmed, lowered items,
 * and the catalog target stays unset when its value is empty.
 */
#include "shell/shell_settings.h"

#include "common/cp1251.h"
#include "shell/startup_text.h"

namespace velmora::shell {
namespace {

// Removes leading and trailing bytes 0 to 32.
std::string TrimControlsAndBlanks(const std::string& text) {
  // The byte is compared as unsigned, so bytes above 127 (such as Cyrillic letters in
  // Windows-1251) are not treated as blanks.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  size_t first = 0;
  size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace

std::vector<std::string> SplitExtensionList(std::string list) {
  std::vector<std::string> items;
  while (!list.empty()) {
    // Each pass takes the first comma-separated item off list. As the tests show, a leading comma
    // gives an empty item and a trailing comma adds none.
    items.push_back(AsciiLower(TrimControlsAndBlanks(SplitFirstToken(list, ","))));
  }
  return items;
}

ShellSettings ReadShellSettings(const ProfileFile& profile, const Captions& design) {
  ShellSettings settings;
  settings.TitleText = profile.ReadString("Shell", "Title", settings.TitleText);
  settings.TitleSize = profile.ReadInteger("Shell", "FontSize", settings.TitleSize);
  // A key that is present but empty gives an empty caption, not the design caption.
  settings.Labels.Find = profile.ReadString("Shell", "FindTxt", design.Find);
  settings.Labels.Games = profile.ReadString("Shell", "GamesTxt", design.Games);
  settings.Labels.Catalog = profile.ReadString("Shell", "CatalogTxt", design.Catalog);
  settings.Labels.Options = profile.ReadString("Shell", "OptionsTxt", design.Options);
  settings.Labels.Help = profile.ReadString("Shell", "HelpTxt", design.Help);
  settings.ExecExtensions = SplitExtensionList(profile.ReadString("Options", "ShellExecExt", ""));
  std::string catalog = profile.ReadString("Options", "CatalogHTML", "");
  // An empty or missing value leaves CatalogHTML unset, so the default target in ShellPaths stays
  // in use.
  if (!catalog.empty()) settings.CatalogHTML = std::move(catalog);
  settings.ShowScreens = profile.ReadFlag("Options", "ShowScreens", true);
  settings.ShowHTMLTitles = profile.ReadFlag("Options", "ShowHTMLTitles", false);
  return settings;
}

}  // namespace velmora::shell
