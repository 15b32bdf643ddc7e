#include "shell/disc_id.h"

#include <system_error>

#include "common/text_lines.h"

namespace velmora::shell {

std::string ReadDiscId(const std::filesystem::path& file) {
  std::string line;
  try {
    TextLineReader reader(file);
    if (!reader.Next(line)) line.clear();
  } catch (const std::system_error&) {
    line.clear();  // no disc, no file, or a read error: the empty identifier
  }
  return line;
}

}  // namespace velmora::shell
