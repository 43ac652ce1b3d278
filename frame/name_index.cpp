#include "frame/name_index.h"

#include <stdexcept>
#include <string>

namespace frame {

NameIndex::NameIndex(std::span<const std::string_view> names) : names_(names.begin(), names.end()) {
  std::size_t capacity = 16;
  while (capacity < names_.size() * 4) capacity *= 2;  // at most a quarter full: short probes
  slots_.assign(capacity, 0);
  mask_ = capacity - 1;
  for (std::size_t position = 0; position < names_.size(); ++position) {
    if (Find(names_[position])) {
      throw std::logic_error("duplicate item name: " + std::string(names_[position]));
    }
    std::uint64_t slot = Hash(names_[position]) & mask_;
    while (slots_[slot] != 0) slot = (slot + 1) & mask_;
    slots_[slot] = static_cast<std::uint32_t>(position + 1);
  }
}

std::optional<std::size_t> NameIndex::Find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  for (std::uint64_t slot = Hash(name) & mask_;; slot = (slot + 1) & mask_) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) return std::nullopt;
    if (names_[entry - 1] == name) return entry - 1;
  }
}

std::uint64_t NameIndex::Hash(std::string_view name) {
  // FNV-1a, 64 bit.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace frame
