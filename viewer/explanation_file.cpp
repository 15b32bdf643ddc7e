#include "viewer/explanation_file.h"

#include <cerrno>
#include <stdexcept>

#include "common/cp1251.h"
#include "common/file_bytes.h"
#include "viewer/viewer_texts.h"

namespace velmora::viewer {

std::string ExplanationPath(const NativePaths& paths, const std::string& name) {
  return paths.ProgramFolder() + kTermFolder + name + ".txt";
}

RtfText ExplanationText(std::string_view bytes) {
  if (IsRtf(bytes)) return ReadRtf(bytes);
  std::string text(bytes);
  // A zero byte cannot stand in the text box's UTF-8; binary junk still shows the rest.
  std::erase(text, '\0');
  return {Cp1251ToUtf8(text), {}, {}};
}

RtfText LoadExplanation(const NativePaths& paths, const std::string& path) {
  const std::optional<std::string> bytes = ReadFileBytes(paths.ToNative(path));
  if (!bytes) {
    throw std::runtime_error(CannotOpenFileText(path, errno));
  }
  return ExplanationText(*bytes);
}

}  // namespace velmora::viewer
