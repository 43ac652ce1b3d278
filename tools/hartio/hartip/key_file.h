#pragma once

// The pre-shared keys of HART-IP version 2, as a file holds them: one identity and its key a
// line, the key in hexadecimal (16 to 64 bytes), blank lines and lines that begin with '#'
// passed over. The file must be readable by its owner only. Keys are wiped from memory when the
// set goes, and never appear in a message.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hartip {

inline constexpr std::size_t kLeastKeyBytes = 16;
inline constexpr std::size_t kMostKeyBytes = 64;
inline constexpr std::size_t kMostIdentityBytes = 128;

class PskKeys {
 public:
  PskKeys() = default;
  PskKeys(const PskKeys&) = delete;
  PskKeys& operator=(const PskKeys&) = delete;
  PskKeys(PskKeys&&) = default;
  PskKeys& operator=(PskKeys&&) = default;
  ~PskKeys();

  // Throws std::invalid_argument when the identity is already there.
  void Add(const std::string& identity, std::vector<std::uint8_t> key);
  // Nothing (nullptr) for an unknown identity.
  const std::vector<std::uint8_t>* Find(const std::string& identity) const;
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  // The first identity, for a client that has one.
  const std::string& first_identity() const { return keys_.begin()->first; }

 private:
  std::map<std::string, std::vector<std::uint8_t>> keys_;
};

// Reads a key file. Throws std::runtime_error naming the file (and the line) when it cannot be
// read, when others than its owner may read or write it, when a line is not an identity and a
// key, or when it holds no key.
PskKeys ReadKeyFile(const std::string& path);

}  // namespace hartip
