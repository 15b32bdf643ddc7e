// The registry kept in two registry files, one per root. Every operation reads the file afresh;
// a write replaces the file atomically under a lock, so concurrent writers lose no update, and
// keeps the file's encoding. A registry file that is a symbolic link stays one: the write goes to
// the link's target.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry_store.h"

namespace velmora {

class RegeditText;

class FileRegistryStore : public RegistryStore {
 public:
  // A write waits at most lock_timeout for another writer's lock, then fails.
  FileRegistryStore(std::filesystem::path current_user_file,
                    std::filesystem::path local_machine_file,
                    std::chrono::milliseconds lock_timeout = std::chrono::seconds(5));

  // $XDG_CONFIG_HOME/velmora/user.reg (default ~/.config) and velmora/system.reg in the first
  // folder of $XDG_CONFIG_DIRS (default /etc/xdg).
  static FileRegistryStore FromEnvironment();

  bool KeyExists(RegistryRoot root, std::string_view path) const override;
  bool AddKey(RegistryRoot root, std::string_view path) override;
  std::optional<RegistryValue> ReadValue(RegistryRoot root, std::string_view path,
                                         std::string_view value_name) const override;
  bool WriteValue(RegistryRoot root, std::string_view path, std::string_view value_name,
                  const RegistryValue& value) override;

 private:
  const std::filesystem::path& FileOf(RegistryRoot root) const;
  // A missing, unreadable or damaged file reads as one without the keys it lacks.
  RegeditText Load(RegistryRoot root) const;
  // Reads the file under its lock, lets `edit` give the new bytes and stores them.
  bool Update(RegistryRoot root,
              const std::function<std::optional<std::string>(const RegeditText&)>& edit);

  std::filesystem::path current_user_file_;
  std::filesystem::path local_machine_file_;
  std::chrono::milliseconds lock_timeout_;
};

}  // namespace velmora
