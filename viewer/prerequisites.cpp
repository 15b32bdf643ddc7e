/*
 * Decides whether the viewer may open its window from two version values under HKEY_LOCAL_MACHINE.
 * Each check opens its key, reads the "version" value through ReadVersionNumber and compares the
 * leading number. CheckPrerequisites runs the Flash check first and returns at once when it fails,
 * so a run shows at most one box.
 */
#include "viewer/prerequisites.h"

#include <charconv>
#include <string>

#include "viewer/viewer_texts.h"

namespace velmora::viewer {
namespace {

std::optional<std::int32_t> VersionOf(RegistryKey& key, char separator) {
  return ReadVersionNumber(key.Read(kVersionValue), separator);
}

bool FlashInstalled(RegistryStore& registry) {
  std::optional<RegistryKey> key = registry.OpenKey(RegistryRoot::kLocalMachine, kFlashKey);
  if (!key) return false;
  // Comma-separated, e.g. "5,0,30,0" reads as 5, which passes; "4,0,12,0" reads as 4 and fails.
  const std::optional<std::int32_t> version = VersionOf(*key, ',');
  return version && *version > 4;
}

// A missing key is not read further: the warning comes once either way.
bool InternetExplorerInstalled(RegistryStore& registry) {
  std::optional<RegistryKey> key =
      registry.OpenKey(RegistryRoot::kLocalMachine, kInternetExplorerKey);
  if (!key) return false;
  const std::optional<std::int32_t> version = VersionOf(*key, '.');
  // Dot-separated: "5.50.4807.2300" reads as 5 and passes; "4.72.3110.8" reads as 4 and fails.
  return version && *version >= 5;
}

}  // namespace

std::optional<std::int32_t> ReadVersionNumber(const std::optional<RegistryValue>& value,
                                              char separator) {
  if (!value) return std::nullopt;
  const std::optional<std::string> text = value->AsText();
  if (!text) return std::nullopt;
  // Without the separator the whole text is read; ",5" leaves an empty number and gives nothing.
  std::string_view number = std::string_view(*text).substr(0, text->find(separator));
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  // from_chars takes a minus but no plus.
  const bool plus = !number.empty() && number.front() == '+';
  if (plus) number.remove_prefix(1);
  // Refuses "+-5", which from_chars would otherwise read as -5 once the plus is gone.
  if (number.empty() || (plus && number.front() == '-')) return std::nullopt;
  std::int32_t result = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result);
  // The end check refuses any leftover characters: "5 ,0" leaves a blank, and "0x10" stops at the
  // x; a number too large for 32 bits fails with result_out_of_range.
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return result;
}

StartDecision CheckPrerequisites(RegistryStore& registry, MessageBoxes& boxes,
                                 ProcessLauncher& launcher) {
  if (!FlashInstalled(registry)) {
    // Yes is the default answer.
    const MessageAnswer answer = boxes.Show(
        {MessageKind::kWarning, "", FlashOfferText(), MessageButtons::kYesNo, MessageAnswer::kYes});
    // Whether the installer starts makes no difference: the run ends.
    if (answer == MessageAnswer::kYes) launcher.RunCommandLine(kFlashInstaller);
    return StartDecision::kEnd;
  }
  if (!InternetExplorerInstalled(registry)) {
    // A single Yes button, so the answer is not looked at.
    boxes.Show({MessageKind::kWarning, "", InternetExplorerWarningText(), MessageButtons::kYes,
                MessageAnswer::kYes});
  }
  return StartDecision::kOpenWindow;
}

}  // namespace velmora::viewer
