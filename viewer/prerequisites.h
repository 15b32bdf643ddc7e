// The two components the viewer needs before it opens its window, found through their version
// values in HKEY_LOCAL_MACHINE, and the questions it asks when they are missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/message_boxes.h"
#include "platform/process_launcher.h"
#include "platform/registry_store.h"

namespace velmora::viewer {

inline constexpr char kFlashKey[] =
    "SOFTWARE\\Microsoft\\Active Setup\\Installed Components\\"
    "{D27CDB6E-AE6D-11cf-96B8-444553540000}";
inline constexpr char kInternetExplorerKey[] = "SOFTWARE\\Microsoft\\Internet Explorer";
inline constexpr char kVersionValue[] = "version";
// Relative to the current folder, not to the program's folder.
inline constexpr char kFlashInstaller[] = "FlashPlugin\\InstallAXFlash.exe";

// The number before the first `separator` of a text value (REG_SZ or REG_EXPAND_SZ): decimal,
// after optional leading blanks and one sign. Missing for every other value or text.
std::optional<std::int32_t> ReadVersionNumber(const std::optional<RegistryValue>& value,
                                              char separator);

enum class StartDecision { kOpenWindow, kEnd };

// Flash 5 or later is required: without it the user is offered its installer (started on Yes)
// and the program ends. Internet Explorer 5 or later is wanted: without it a warning is shown once.
StartDecision CheckPrerequisites(RegistryStore& registry, MessageBoxes& boxes,
                                 ProcessLauncher& launcher);

}  // namespace velmora::viewer
