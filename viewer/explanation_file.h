// Explanation files: "data\term\" + name + ".txt" under the program's folder, shown formatted
// when they hold RTF and as plain Windows-1251 text otherwise.
#pragma once

#include <string>
#include <string_view>

#include "platform/native_paths.h"
#include "viewer/rtf_reader.h"

namespace velmora::viewer {

inline constexpr char kTermFolder[] = "data\\term\\";

// The full Windows-style path of the explanation file of `name`.
std::string ExplanationPath(const NativePaths& paths, const std::string& name);

// The text the explanation box shows for a file's bytes. Plain text has no runs and no
// paragraphs, so the box's own font and alignment hold.
RtfText ExplanationText(std::string_view bytes);

// Reads the explanation file at the Windows-style `path`. Throws std::runtime_error with the
// cannot-open text naming the path when the file cannot be read.
RtfText LoadExplanation(const NativePaths& paths, const std::string& path);

}  // namespace velmora::viewer
