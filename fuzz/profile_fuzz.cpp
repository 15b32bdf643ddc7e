// The profile reader: a file, then one section and key to look up and an integer text.
#include <string>

#include "common/profile.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::fuzz::FuzzInput input(data, size);
  const std::string_view section = input.Field();
  const std::string_view key = input.Field();
  const std::string_view number = input.Field();
  const velmora::fuzz::MemoryFile file(input.Rest());
  const velmora::ProfileFile profile = velmora::ProfileFile::Load(file.path());

  const std::string value = profile.ReadString(section, key, "default");
  FUZZ_CHECK(value.size() <= 2047);
  profile.ReadInteger(section, key, -1);
  profile.ReadFlag(section, key, true);
  velmora::ParseProfileInteger(number, 7);
  return 0;
}
