// The disc identifier: the first line of "disk.id" beside the program.
#pragma once

#include <filesystem>
#include <string>

namespace velmora::shell {

// The first line, byte for byte, read afresh at every call; empty when the file is missing,
// unreadable or empty. Never fails.
std::string ReadDiscId(const std::filesystem::path& file);

}  // namespace velmora::shell
