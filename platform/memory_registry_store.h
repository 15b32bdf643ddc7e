// Test double: a registry held in memory, with the same matching rules as the file form.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/registry_store.h"

namespace velmora {

// Values are stored per key under root and the compared form of the path, so any paths that
// RegistryKeyId maps to the same form share one entry.
class MemoryRegistryStore : public RegistryStore {
 public:
  bool KeyExists(RegistryRoot root, std::string_view path) const override {
    const std::string id = RegistryKeyId(path);
    // When RegistryKeyId gives an empty form, the key counts as existing without any lookup.
    if (id.empty()) return true;
    for (const auto& [key, values] : keys_) {
      if (key.first != root) continue;
      // A key also exists when only a deeper key was stored: for the id A\B, a stored A\B\C
      // matches by the prefix A\B\, while A\BC does not.
      if (key.second == id || key.second.starts_with(id + '\\')) return true;
    }
    return false;
  }

  bool AddKey(RegistryRoot root, std::string_view path) override {
    // try_emplace leaves the values of a key that already exists untouched.
    keys_.try_emplace({root, RegistryKeyId(path)});
    return true;
  }

  std::optional<RegistryValue> ReadValue(RegistryRoot root, std::string_view path,
                                         std::string_view value_name) const override {
    const auto key = keys_.find({root, RegistryKeyId(path)});
    if (key == keys_.end()) return std::nullopt;
    const auto value = key->second.find(RegistryNameId(value_name));
    if (value == key->second.end()) return std::nullopt;
    return value->second;
  }

  bool WriteValue(RegistryRoot root, std::string_view path, std::string_view value_name,
                  const RegistryValue& value) override {
    // operator[] creates the key when it is missing, so writing a value also adds its key.
    keys_[{root, RegistryKeyId(path)}][RegistryNameId(value_name)] = value;
    return true;
  }

 private:
  // Keyed by the compared forms of key path and value name.
  std::map<std::pair<RegistryRoot, std::string>, std::map<std::string, RegistryValue>> keys_;
};

}  // namespace velmora
