// How a link target is opened: documents of the listed kinds by the desktop's application for
// them, everything else started as a program in its own folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class LaunchKind { kOpenDocument, kStartProcess };

// From the last dot to the end, dot included, when no backslash or colon follows that dot; else
// empty. A-Z lowered, other letters as they are.
std::string TargetExtension(std::string_view target);

// kOpenDocument when the target's extension equals an entry of exec_extensions (entries lowered
// already, as the settings give them); an empty entry stands for targets without an extension.
LaunchKind ChooseLaunch(std::string_view target, const std::vector<std::string>& exec_extensions);

}  // namespace velmora
