// Rich-text documents as the explanation files hold them: pure ASCII, Windows-1251 letters as
// \'xx escapes.
#pragma once

#include <string>
#include <vector>

namespace velmora::demo {

// Windows-1251 paragraphs; the first one is set in bold. An empty paragraph is an empty line.
std::string RtfDocument(const std::vector<std::string>& paragraphs);

}  // namespace velmora::demo
