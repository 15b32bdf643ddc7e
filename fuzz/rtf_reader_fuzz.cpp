// The rich-text reader: runs cover the text without gaps, paragraphs lie in it, in order.
#include "fuzz/fuzz_input.h"
#include "viewer/rtf_reader.h"

namespace {

// Characters (code points) of UTF-8 text: every byte but continuation bytes.
int CodePoints(std::string_view utf8) {
  int count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  velmora::viewer::IsRtf(bytes);
  const velmora::viewer::RtfText text = velmora::viewer::ReadRtf(bytes);
  const int length = CodePoints(text.utf8);

  int covered = 0;
  for (const auto& run : text.runs) {
    FUZZ_CHECK(run.begin == covered && run.end >= run.begin);
    covered = run.end;
  }
  FUZZ_CHECK(covered == length || (text.runs.empty() && length == 0));
  int paragraph_end = 0;
  for (const auto& paragraph : text.paragraphs) {
    FUZZ_CHECK(paragraph.begin >= paragraph_end && paragraph.end >= paragraph.begin);
    FUZZ_CHECK(paragraph.end <= length);
    paragraph_end = paragraph.end;
  }
  return 0;
}
