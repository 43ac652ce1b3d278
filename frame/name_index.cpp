#include "frame/name_index.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace frame {

namespace {

constexpr std::uint64_t kTag = 0xFFFFFFFF00000000ull;
constexpr std::uint64_t kPosition = ~kTag;

}  // namespace

NameIndex::NameIndex(std::span<const std::string_view> names) : names_(names.begin(), names.end()) {
  std::size_t capacity = 16;
  while (capacity < names_.size() * 4) capacity *= 2;  // at most a quarter full: short probes
  slots_.assign(capacity, 0);
  mask_ = capacity - 1;
  for (std::size_t position = 0; position < names_.size(); ++position) {
    if (Find(names_[position])) {
      throw std::logic_error("duplicate item name: " + std::string(names_[position]));
    }
    const std::uint64_t hash = Hash(names_[position]);
    std::uint64_t slot = hash & mask_;
    while (slots_[slot] != 0) slot = (slot + 1) & mask_;
    slots_[slot] = (hash & kTag) | (position + 1);
  }
}

std::optional<std::size_t> NameIndex::Find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  const std::uint64_t hash = Hash(name);
  const std::uint64_t tag = hash & kTag;
  for (std::uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
    const std::uint64_t entry = slots_[slot];
    if (entry == 0) return std::nullopt;
    if ((entry & kTag) != tag) continue;
    const std::size_t position = (entry & kPosition) - 1;
    if (names_[position] == name) return position;
  }
}

namespace {

std::uint64_t Word(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

std::uint32_t Word32(const char* bytes) {
  std::uint32_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

std::uint64_t NameIndex::Hash(std::string_view name) {
  // Four words of eight bytes at fixed fractions of the name (the first, the last and two spread
  // between them, overlapping where the name is short), each in a lane of its own so that the
  // multiplications run side by side: every name of eight characters or more costs the same.
  // Names of up to 32 characters contribute every byte; longer ones are still found, as Find
  // compares whole names.
  constexpr std::uint64_t kLane[] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full,
                                     0x165667B19E3779F9ull, 0xD6E8FEB86659FD93ull,
                                     0xFF51AFD7ED558CCDull, 0xC4CEB9FE1A85EC53ull};
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  const std::size_t size = name.size();
  std::uint64_t hash = size * kLane[0];
  if (size >= kWord) {
    const std::size_t last = size - kWord;
    const char* data = name.data();
    hash ^= (Word(data) + kLane[0]) * kLane[5];
    hash ^= (Word(data + last / 3) + kLane[1]) * kLane[4];
    hash ^= (Word(data + last * 2 / 3) + kLane[2]) * kLane[3];
    hash ^= (Word(data + last) + kLane[3]) * kLane[2];
  } else {
    // Short names without copying: two overlapping loads, or three bytes, hold every byte.
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    std::uint64_t word = 0;
    if (size >= 4) {
      word = Word32(name.data()) | (std::uint64_t{Word32(name.data() + size - 4)} << 32);
    } else if (size > 0) {
      word =
          bytes[0] | (std::uint64_t{bytes[size / 2]} << 8) | (std::uint64_t{bytes[size - 1]} << 16);
    }
    hash ^= (word + kLane[0]) * kLane[5];
  }
  // The slots are chosen by the low bits: bring the high bits down.
  hash ^= hash >> 33;
  hash *= kLane[4];
  return hash ^ (hash >> 33);
}

}  // namespace frame
