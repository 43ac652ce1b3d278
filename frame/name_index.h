#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace frame {

// Maps the names of one item kind to their positions in registration order. Lookup is exact
// (same length, same bytes, case-sensitive) and takes the same time for the first and the last
// name: a hash of a fixed number of the name's bytes and, almost always, one comparison of names.
// A name registered late more often finds its slot taken by an earlier one; each slot keeps half
// of its name's hash, so that passing over a taken slot costs one integer comparison, not one of
// names.
class NameIndex {
 public:
  NameIndex() = default;
  explicit NameIndex(std::span<const std::string_view> names);

  std::optional<std::size_t> Find(std::string_view name) const;
  std::size_t size() const { return names_.size(); }

 private:
  static std::uint64_t Hash(std::string_view name);

  std::vector<std::string_view> names_;
  // The high half of the name's hash, and the position + 1 in the low half; 0 for an empty slot.
  std::vector<std::uint64_t> slots_;
  std::uint64_t mask_ = 0;
};

}  // namespace frame
