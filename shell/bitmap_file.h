// Whether a file holds a whole Windows bitmap. The picture decoder accepts a file cut short in
// its palette or pixels (the missing part comes out black); the shell treats such a file as
// unreadable, like a damaged one.
#pragma once

#include <string_view>

namespace velmora::shell {

// True when the file starts with "BM" and a known info header, and holds the palette and the
// pixel rows that its headers promise.
bool IsCompleteBitmap(std::string_view bytes);

}  // namespace velmora::shell
