#pragma once

#include <filesystem>

namespace velmora {

// Opens a regular file for reading. Anything else fails at once (folders with EISDIR, others
// with EINVAL): a fifo or device put where a disc file should be would otherwise hang a read.
// Returns the descriptor, or -1 with errno set.
int OpenRegularFile(const std::filesystem::path& file);

}  // namespace velmora
