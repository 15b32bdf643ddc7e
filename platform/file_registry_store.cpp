#include "platform/file_registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <utility>

#include "common/file_bytes.h"
#include "platform/regedit_encoding.h"
#include "platform/regedit_text.h"

namespace velmora {
namespace {

std::string_view RootName(RegistryRoot root) {
  return root == RegistryRoot::kCurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Close(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  bool Close() {
    const int fd = std::exchange(fd_, -1);
    return fd < 0 || close(fd) == 0;
  }

 private:
  int fd_;
};

// The whole file; empty when there is none; missing when it exists but cannot be read as a
// regular file.
std::optional<std::string> ReadRegistryFile(const std::filesystem::path& file) {
  if (auto bytes = ReadFileBytes(file)) return bytes;
  return errno == ENOENT ? std::optional<std::string>("") : std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(count));
    } else if (count < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

// The file a write replaces: `file` itself, or the end of the chain of symbolic links that starts
// there (a dangling end included), so that a link to a shared file stays a link. Missing for a
// chain that loops.
std::optional<std::filesystem::path> WriteTarget(std::filesystem::path file) {
  constexpr int kMaxLinks = 40;  // the system's own limit when it follows a chain
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat status;
    if (lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return file;
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(file, error);
    if (error) return std::nullopt;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  return std::nullopt;
}

// The one temporary file of writes to `file`: only the holder of the writer lock uses it, so a
// file of that name found under the lock is what a writer killed before its rename left.
std::string TemporaryFileOf(const std::filesystem::path& file) { return file.string() + ".tmp"; }

// Writes the temporary file and renames it over `file`, so that a reader sees either the old or
// the new bytes and a crash leaves the old file whole.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
  const std::string temporary = TemporaryFileOf(file);
  // A new file gets the mode the user's umask gives; an existing one keeps its own.
  UniqueFd fd(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) return false;
  struct stat old_status;
  const bool mode_kept =
      stat(file.c_str(), &old_status) != 0 || fchmod(fd.get(), old_status.st_mode & 07777) == 0;
  const bool written = mode_kept && WriteAll(fd.get(), bytes) && fsync(fd.get()) == 0;
  if (!fd.Close() || !written || rename(temporary.c_str(), file.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  // Makes the rename itself durable; the new file is in place either way.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  UniqueFd folder_fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder_fd.valid()) fsync(folder_fd.get());
  return true;
}

// An exclusive flock on a file beside the registry file, held while it lives. A lock that
// another process keeps longer than the timeout is given up on.
class WriterLock {
 public:
  WriterLock(const std::filesystem::path& lock_file, std::chrono::milliseconds timeout)
      : fd_(open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (!fd_.valid()) return;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      if (flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      if (std::chrono::steady_clock::now() >= deadline) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  bool held() const { return held_; }

 private:
  UniqueFd fd_;  // closing it releases the lock
  bool held_ = false;
};

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "/";
}

// Relative paths in the XDG variables are invalid and ignored.
std::filesystem::path ConfigHome() {
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home && config_home[0] == '/') return config_home;
  return HomeFolder() / ".config";
}

std::filesystem::path FirstConfigFolder() {
  const char* folders = std::getenv("XDG_CONFIG_DIRS");
  std::string_view list = folders ? folders : "";
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view folder = list.substr(0, colon);
    if (folder.starts_with('/')) return folder;
    list = colon == list.npos ? std::string_view() : list.substr(colon + 1);
  }
  return "/etc/xdg";
}

}  // namespace

FileRegistryStore::FileRegistryStore(std::filesystem::path current_user_file,
                                     std::filesystem::path local_machine_file,
                                     std::chrono::milliseconds lock_timeout)
    : current_user_file_(std::move(current_user_file)),
      local_machine_file_(std::move(local_machine_file)),
      lock_timeout_(lock_timeout) {}

FileRegistryStore FileRegistryStore::FromEnvironment() {
  return FileRegistryStore(ConfigHome() / "velmora" / "user.reg",
                           FirstConfigFolder() / "velmora" / "system.reg");
}

const std::filesystem::path& FileRegistryStore::FileOf(RegistryRoot root) const {
  return root == RegistryRoot::kCurrentUser ? current_user_file_ : local_machine_file_;
}

RegeditText FileRegistryStore::Load(RegistryRoot root) const {
  const std::string bytes = ReadRegistryFile(FileOf(root)).value_or("");
  return RegeditText(DecodeRegedit(bytes).text, RootName(root));
}

bool FileRegistryStore::Update(
    RegistryRoot root, const std::function<std::optional<std::string>(const RegeditText&)>& edit) {
  const std::filesystem::path& file = FileOf(root);
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) return false;
  const std::optional<std::filesystem::path> target = WriteTarget(file);
  if (!target) return false;
  std::filesystem::path lock_file = *target;
  lock_file += ".lock";
  const WriterLock lock(lock_file, lock_timeout_);
  if (!lock.held()) return false;
  unlink(TemporaryFileOf(*target).c_str());
  // A file that exists but cannot be read, or not written back as it was, is never overwritten.
  const std::optional<std::string> bytes = ReadRegistryFile(*target);
  if (!bytes) return false;
  const DecodedRegedit decoded = DecodeRegedit(*bytes);
  if (!decoded.exact) return false;
  const std::optional<std::string> updated = edit(RegeditText(decoded.text, RootName(root)));
  if (!updated) return false;
  return *updated == decoded.text ||
         ReplaceFile(*target, EncodeRegedit(*updated, decoded.encoding));
}

bool FileRegistryStore::KeyExists(RegistryRoot root, std::string_view path) const {
  return Load(root).HasKey(path);
}

bool FileRegistryStore::AddKey(RegistryRoot root, std::string_view path) {
  // Keys are never removed, so an existing one needs neither the lock nor a writable folder.
  if (KeyExists(root, path)) return true;
  return Update(root, [&](const RegeditText& text) { return text.WithKey(path); });
}

std::optional<RegistryValue> FileRegistryStore::ReadValue(RegistryRoot root, std::string_view path,
                                                          std::string_view value_name) const {
  return Load(root).Find(path, value_name);
}

bool FileRegistryStore::WriteValue(RegistryRoot root, std::string_view path,
                                   std::string_view value_name, const RegistryValue& value) {
  return Update(root,
                [&](const RegeditText& text) { return text.WithValue(path, value_name, value); });
}

}  // namespace velmora
