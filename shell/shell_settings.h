// The settings file "Orvanti.ini", read once at start-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/profile.h"

namespace velmora::shell {

// The captions the labels carry in the window design; a missing key keeps them.
struct Captions {
  std::string Find = "FIND";
  std::string Games = "GAMES";
  std::string Catalog = "CATALOG";
  std::string Options = "OPTIONS";
  std::string Help = "HELP";
};

inline constexpr std::int32_t kDesignTitleSize = 18;  // points

struct ShellSettings {
  std::string TitleText;  // as stored, "#13" not yet replaced
  std::int32_t TitleSize = kDesignTitleSize;
  Captions Labels;
  // Trimmed of bytes 0 to 32 and ASCII-lowered; empty items and repeats stay.
  std::vector<std::string> ExecExtensions;
  std::optional<std::string> CatalogHTML;  // only when the value is not empty
  bool ShowScreens = true;
  bool ShowHTMLTitles = false;
};

// Reads the keys in their fixed order; missing keys and unreadable numbers give the defaults.
ShellSettings ReadShellSettings(const ProfileFile& profile, const Captions& design = {});

// The items of a "ShellExecExt" value, split at commas.
std::vector<std::string> SplitExtensionList(std::string list);

}  // namespace velmora::shell
