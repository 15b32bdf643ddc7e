#include "platform/single_instance.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace velmora {

SingleInstance::SingleInstance(std::string_view name) {
  // The fallback lies in the shared /tmp: never follow a planted link, never block on a planted
  // FIFO, and take no file that another user owns. Close-on-exec, or a program started later
  // would hold the lock after this process ends.
  fd_ = open(LockFile(name).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
  struct stat info;
  if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) return;
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    status_ = InstanceStatus::kHeld;
  } else if (errno == EWOULDBLOCK) {
    status_ = InstanceStatus::kAlreadyExists;
  }
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) close(fd_);
}

std::filesystem::path SingleInstance::LockFile(std::string_view name) {
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  if (runtime_dir != nullptr && runtime_dir[0] == '/') {
    return std::filesystem::path(runtime_dir) / (std::string(name) + ".lock");
  }
  return "/tmp/" + std::string(name) + "-" + std::to_string(getuid()) + ".lock";
}

}  // namespace velmora
