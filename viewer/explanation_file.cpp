#include "viewer/explanation_file.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/cp1251.h"
#include "common/file_bytes.h"
#include "viewer/viewer_texts.h"

namespace velmora::viewer {

std::string ExplanationPath(const NativePaths& paths, const std::string& name) {
  return paths.ProgramFolder() + kTermFolder + name + ".txt";
}

namespace {

// The box lays each line out whole, and a line of megabytes would stall the window: such a line
// is shown as lines of this many characters. Nothing is lost, and real paragraphs are far shorter.
constexpr int kLongestExplanationLine = 10000;

void BreakLongLines(RtfText& text) {
  if (text.utf8.size() <= kLongestExplanationLine) return;
  std::string broken;
  std::vector<int> breaks;  // characters of the text as read that a new line end now precedes
  int offset = 0;
  int column = 0;
  for (const char byte : text.utf8) {
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {  // a character starts
      if (byte == '\n') {
        column = 0;
      } else if (++column > kLongestExplanationLine) {
        broken += '\n';
        breaks.push_back(offset);
        column = 1;
      }
      ++offset;
    }
    broken += byte;
  }
  if (breaks.empty()) return;
  text.utf8 = std::move(broken);
  // A range ending where a line end was put in takes it, so the runs still cover the text.
  const auto moved = [&breaks](int& position) {
    position +=
        static_cast<int>(std::upper_bound(breaks.begin(), breaks.end(), position) - breaks.begin());
  };
  for (RtfRun& run : text.runs) {
    moved(run.begin);
    moved(run.end);
  }
  for (RtfParagraph& paragraph : text.paragraphs) {
    moved(paragraph.begin);
    moved(paragraph.end);
  }
}

}  // namespace

RtfText ExplanationText(std::string_view bytes) {
  RtfText text;
  if (IsRtf(bytes)) {
    text = ReadRtf(bytes);
  } else {
    std::string plain(bytes);
    // A zero byte cannot stand in the text box's UTF-8; binary junk still shows the rest.
    std::erase(plain, '\0');
    text.utf8 = Cp1251ToUtf8(plain);
  }
  BreakLongLines(text);
  return text;
}

RtfText LoadExplanation(const NativePaths& paths, const std::string& path) {
  const std::optional<std::string> bytes = ReadFileBytes(paths.ToNative(path));
  if (!bytes) {
    throw std::runtime_error(CannotOpenFileText(path, errno));
  }
  return ExplanationText(*bytes);
}

}  // namespace velmora::viewer
