// The check that a bitmap file is whole.
#include "fuzz/fuzz_input.h"
#include "shell/bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (velmora::shell::IsCompleteBitmap(bytes)) FUZZ_CHECK(bytes.starts_with("BM"));
  return 0;
}
