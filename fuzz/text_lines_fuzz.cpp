// The text-line reader over any file.
#include <string>

#include "common/text_lines.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const velmora::fuzz::MemoryFile file(bytes);
  velmora::TextLineReader reader(file.path());
  std::size_t total = 0;
  std::size_t lines = 0;
  for (std::string line; reader.Next(line); ++lines) {
    // Line ends and the end-of-text byte never reach a line.
    FUZZ_CHECK(line.find_first_of("\r\x1A") == line.npos);
    total += line.size();
  }
  FUZZ_CHECK(total <= size);
  FUZZ_CHECK(lines <= size + 1);
  return 0;
}
