// The viewer's own texts, in Windows-1251.
#pragma once

#include <string>

namespace velmora::viewer {

const std::string& FlashOfferText();
const std::string& InternetExplorerWarningText();
const std::string& ResolutionMessageText();
const std::string& SearchFinishedText();

}  // namespace velmora::viewer
