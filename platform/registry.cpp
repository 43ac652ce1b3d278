/*
 * Keeps the registry as one sorted map from full key path to that key's values, both compared
 * without case. Writes validate the path and name first, and SetValue creates missing keys through
 * CreateKey. Deletions return kOk when there is nothing to remove.
 */
#include "platform/registry.h"

#include <algorithm>

namespace platform {
namespace {

bool StartsWithName(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  const std::string_view head = text.substr(0, prefix.size());
  const RegistryNameLess less;
  // Under a strict ordering, two names are equal when neither is less than the other, so the head
  // matches the prefix without regard to case.
  return !less(head, prefix) && !less(prefix, head);
}

}  // namespace

HResult Registry::CreateKey(std::string_view key) {
  if (!IsValidKeyPath(key)) return kInvalidArgument;
  // Every key above is created too, as the platform creates a path of keys.
  for (std::size_t end = key.find('\\'); end != std::string_view::npos;
       end = key.find('\\', end + 1)) {
    const std::string_view above = key.substr(0, end);
    // For "A\B\C", the keys "A" and "A\B" are made first. Keys that already exist in any letter
    // case are left as they are.
    if (keys_.find(above) == keys_.end()) keys_.emplace(std::string(above), Values{});
  }
  if (keys_.find(key) == keys_.end()) keys_.emplace(std::string(key), Values{});
  return kOk;
}

HResult Registry::SetValue(std::string_view key, std::string_view name, std::string_view data) {
  if (!IsValidKeyPath(key) || !IsValidValueName(name)) return kInvalidArgument;
  // The path was just checked, so the key exists afterwards and the find below succeeds.
  CreateKey(key);
  const auto entry = keys_.find(key);
  auto value = entry->second.find(name);
  if (value == entry->second.end()) {
    entry->second.emplace(std::string(name), std::string(data));
  } else {
    value->second = std::string(data);
  }
  return kOk;
}

HResult Registry::DeleteValue(std::string_view key, std::string_view name) {
  if (!IsValidKeyPath(key) || !IsValidValueName(name)) return kInvalidArgument;
  const auto entry = keys_.find(key);
  if (entry == keys_.end()) return kOk;
  const auto value = entry->second.find(name);
  if (value != entry->second.end()) entry->second.erase(value);
  return kOk;
}

HResult Registry::DeleteKeyIfEmpty(std::string_view key) {
  if (!IsValidKeyPath(key)) return kInvalidArgument;
  const auto entry = keys_.find(key);
  if (entry != keys_.end() && entry->second.empty() && !HasSubKey(key)) keys_.erase(entry);
  return kOk;
}

bool Registry::HasKey(std::string_view key) const {
  return keys_.find(key) != keys_.end();
}

std::optional<std::string> Registry::GetValue(std::string_view key, std::string_view name) const {
  const auto entry = keys_.find(key);
  if (entry == keys_.end()) return std::nullopt;
  const auto value = entry->second.find(name);
  if (value == entry->second.end()) return std::nullopt;
  return value->second;
}

bool Registry::HasSubKey(std::string_view key) const {
  const std::string prefix = std::string(key) + '\\';
  // Every sub-key's path starts with "key\" and sorts from there, so the first key not below that
  // prefix is a sub-key whenever any exists.
  const auto next = keys_.lower_bound(prefix);
  return next != keys_.end() && StartsWithName(next->first, prefix);
}

}  // namespace platform
