// The named-mutex guard that keeps a program to one running copy per user: an exclusive flock
// on a lock file, held as long as the object lives (for the guard, the process's life).
#pragma once

#include <filesystem>
#include <string_view>

namespace velmora {

enum class InstanceStatus {
  kHeld,           // no other live process holds the name: this one now does
  kAlreadyExists,  // another live process holds it
  kFailed,         // the lock file could not be opened or locked
};

class SingleInstance {
 public:
  // name: a plain ASCII file-name word, such as "VelmoraShell".
  explicit SingleInstance(std::string_view name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  InstanceStatus Status() const { return status_; }

  // $XDG_RUNTIME_DIR/<name>.lock when that variable holds an absolute path, else
  // /tmp/<name>-<uid>.lock.
  static std::filesystem::path LockFile(std::string_view name);

 private:
  int fd_ = -1;
  InstanceStatus status_ = InstanceStatus::kFailed;
};

}  // namespace velmora
