// The 18 pictures of the nine image buttons: slot tag holds a button's unlit picture, slot
// tag + 1 its lit one.
#pragma once

#include <array>

namespace velmora::shell {

inline constexpr int kButtonBitmapCount = 18;

// File names inside the shell folder, in slot order.
inline constexpr std::array<const char*, kButtonBitmapCount> kButtonBitmapFiles = {
    "close.bmp",    "closeover.bmp",   "min.bmp",       "minover.bmp",  "find.bmp",
    "findover.bmp", "games.bmp",       "gamesover.bmp", "catalog.bmp",  "catalogover.bmp",
    "options.bmp",  "optionsover.bmp", "help.bmp",      "helpover.bmp", "back.bmp",
    "backover.bmp", "next.bmp",        "nextover.bmp",
};

// The nine image buttons in the order in which they get their pictures; each one's tag.
enum class ImageButtonId { kClose, kMin, kFind, kGames, kCatalog, kOptions, kHelp, kBack, kNext };
inline constexpr int kImageButtonCount = 9;

inline constexpr int TagOf(ImageButtonId button) { return 2 * static_cast<int>(button); }
inline constexpr int UnlitSlot(ImageButtonId button) { return TagOf(button); }
inline constexpr int LitSlot(ImageButtonId button) { return TagOf(button) + 1; }

}  // namespace velmora::shell
