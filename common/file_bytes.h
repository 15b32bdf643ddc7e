#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmora {

// The whole content of a file, or nothing when it cannot be opened or read (a folder, a fifo or
// a device included); errno then tells why.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);

}  // namespace velmora
