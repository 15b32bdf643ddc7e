/*
 * Opens a path read-only and non-blocking, and keeps the descriptor only if fstat shows a regular
 * file.
 */
#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {

int OpenRegularFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info;
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  }
  if (error == 0) return fd;
  ::close(fd);
  // close may overwrite errno, so the saved code is restored after it.
  errno = error;
  return -1;
}

}  // namespace velmora
