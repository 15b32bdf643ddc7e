// The registry as the programs see it: keys under two roots, values with their Windows type and raw
// bytes. Key paths are backslash-separated (a leading backslash is ignored); key paths and value
// names match ignoring case; the empty value name is the key's default value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/cp1251.h"
#include "common/path_text.h"

namespace velmora {

// Windows numbering of value types.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

enum class RegistryRoot { kCurrentUser, kLocalMachine };

struct RegistryValue {
  std::uint32_t type = kRegBinary;
  std::string data;  // raw bytes, as the registry keeps them

  // A text is stored with its terminating NUL.
  static RegistryValue FromText(std::string_view text, std::uint32_t type = kRegSz) {
    return {type, std::string(text) + '\0'};
  }
  static RegistryValue FromDword(std::uint32_t number) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return {kRegDword, bytes};
  }

  // The text up to its first NUL; only REG_SZ and REG_EXPAND_SZ values are texts.
  std::optional<std::string> AsText() const {
    if (type != kRegSz && type != kRegExpandSz) return std::nullopt;
    return data.substr(0, data.find('\0'));
  }
  // Only a REG_DWORD of exactly four bytes is a number.
  std::optional<std::uint32_t> AsDword() const {
    if (type != kRegDword || data.size() != 4) return std::nullopt;
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(data[i]);
    return number;
  }

  bool operator==(const RegistryValue&) const = default;
};

// The forms under which key paths and value names are compared.
inline std::string RegistryKeyId(std::string_view path) {
  return LocaleLower(StripLeadingBackslash(path));
}
inline std::string RegistryNameId(std::string_view name) { return LocaleLower(name); }

class RegistryStore;

// An open key. Every read and write goes to the store at once; closing is dropping the object.
class RegistryKey {
 public:
  RegistryKey(RegistryStore& store, RegistryRoot root, std::string path)
      : store_(&store), root_(root), path_(std::move(path)) {}

  // Missing when the value does not exist or cannot be read.
  std::optional<RegistryValue> Read(std::string_view value_name) const;
  // False when the value could not be stored.
  bool Write(std::string_view value_name, const RegistryValue& value);

 private:
  RegistryStore* store_;
  RegistryRoot root_;
  std::string path_;
};

class RegistryStore {
 public:
  virtual ~RegistryStore() = default;

  // An existing key only.
  std::optional<RegistryKey> OpenKey(RegistryRoot root, std::string_view path) {
    if (!KeyExists(root, path)) return std::nullopt;
    return RegistryKey(*this, root, std::string(path));
  }
  // Creates the key when it is missing; missing only when that fails.
  std::optional<RegistryKey> CreateKey(RegistryRoot root, std::string_view path) {
    if (!AddKey(root, path)) return std::nullopt;
    return RegistryKey(*this, root, std::string(path));
  }

  // A key exists when it was created or holds values, or when one of its subkeys exists. The
  // empty path is the root itself, which always exists.
  virtual bool KeyExists(RegistryRoot root, std::string_view path) const = 0;
  // Makes the key exist; false when it cannot be stored.
  virtual bool AddKey(RegistryRoot root, std::string_view path) = 0;
  virtual std::optional<RegistryValue> ReadValue(RegistryRoot root, std::string_view path,
                                                 std::string_view value_name) const = 0;
  // Creates or replaces the value, creating its key when needed.
  virtual bool WriteValue(RegistryRoot root, std::string_view path, std::string_view value_name,
                          const RegistryValue& value) = 0;
};

inline std::optional<RegistryValue> RegistryKey::Read(std::string_view value_name) const {
  return store_->ReadValue(root_, path_, value_name);
}

inline bool RegistryKey::Write(std::string_view value_name, const RegistryValue& value) {
  return store_->WriteValue(root_, path_, value_name, value);
}

}  // namespace velmora
