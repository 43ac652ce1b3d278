#pragma once

// The platform's registry of classes as a server's self-registration sees it: a tree of keys,
// written as paths with backslashes ("CLSID\{…}\InprocServer32"), each holding named text values
// (the empty name is the key's default value). Key and value names compare without regard to
// case, as the platform's do.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace platform {

class IRegistry {
 public:
  // Creates the key and every key above it that is missing, and sets the value.
  virtual HResult SetValue(std::string_view key, std::string_view name, std::string_view data) = 0;
  // Removes the value; kOk also when there was none.
  virtual HResult DeleteValue(std::string_view key, std::string_view name) = 0;
  // Removes the key if it holds no value and no key; kOk also when it is absent or kept.
  virtual HResult DeleteKeyIfEmpty(std::string_view key) = 0;

 protected:
  ~IRegistry() = default;
};

// Compares names as the registry does: ASCII letters without regard to case.
struct RegistryNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// A key path is valid when it is a non-empty list of non-empty names separated by single
// backslashes, without control characters; a value name when it has no control characters.
bool IsValidKeyPath(std::string_view key);
bool IsValidValueName(std::string_view name);

// The registry itself, held by the host in memory (see registry_file.h for its file).
class Registry final : public IRegistry {
 public:
  using Values = std::map<std::string, std::string, RegistryNameLess>;
  using Keys = std::map<std::string, Values, RegistryNameLess>;

  // kInvalidArgument for a malformed key path or value name.
  HResult SetValue(std::string_view key, std::string_view name, std::string_view data) override;
  HResult DeleteValue(std::string_view key, std::string_view name) override;
  HResult DeleteKeyIfEmpty(std::string_view key) override;
  // Creates the key and every key above it that is missing.
  HResult CreateKey(std::string_view key);

  bool HasKey(std::string_view key) const;
  std::optional<std::string> GetValue(std::string_view key, std::string_view name = {}) const;
  // Every key by its full path, in path order, with its values.
  const Keys& keys() const { return keys_; }

  friend bool operator==(const Registry& a, const Registry& b) { return a.keys_ == b.keys_; }

 private:
  bool HasSubKey(std::string_view key) const;
  Keys keys_;
};

}  // namespace platform
