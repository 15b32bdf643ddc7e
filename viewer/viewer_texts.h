// The viewer's own texts, in Windows-1251.
#pragma once

#include <string>

namespace velmora::viewer {

const std::string& FlashOfferText();
const std::string& InternetExplorerWarningText();
const std::string& ResolutionMessageText();
const std::string& SearchFinishedText();

// The report of a file that cannot be opened: its full path and the system's reason.
std::string CannotOpenFileText(const std::string& path, int error_number);

}  // namespace velmora::viewer
