// Widgets lay a line of text out whole: a line of megabytes from a damaged disc would stall a
// window for minutes, and nobody reads that far along one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::size_t kLongestShownLine = 1000;

// Windows-1251 text with each line (ended by CR or LF) longer than kLongestShownLine characters
// cut there and ended with "…".
std::string CutLongLines(std::string_view cp1251);

}  // namespace velmora
