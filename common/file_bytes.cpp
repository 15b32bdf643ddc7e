/*
 * Reads a whole file opened by OpenRegularFile in 64 KiB chunks, retrying reads that a signal
 * interrupts.
 */
#include "common/file_bytes.h"

#include <unistd.h>

#include <cerrno>

#include "common/regular_file.h"

namespace velmora {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
  const int fd = OpenRegularFile(file);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      // close may overwrite errno, so the read's error is saved and restored.
      const int error = errno;
      ::close(fd);
      errno = error;
      return std::nullopt;
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace velmora
