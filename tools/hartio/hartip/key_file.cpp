/*
 * Reads a key file into a PskKeys map from identity to key bytes, and wipes key material it no
 * longer needs. ReadKeyFile checks the file's permission bits with stat before it opens the file.
 * It then splits each line into an identity and a hex key, checks both, and hands them to Add,
 * which refuses a second entry for the same identity. The PskKeys destructor cleanses every key
 * still held.
 */
#include "tools/hartio/hartip/key_file.h"

#include <openssl/crypto.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace hartip {
namespace {

// False when `text` is not hexadecimal digits, two a byte, of a key's length.
bool ReadHex(const std::string& text, std::vector<std::uint8_t>& out) {
  // Sized to the longest key allowed, so OpenSSL has room for any acceptable key; longer hex text
  // overflows this buffer and fails. OpenSSL stores the decoded byte count in length, and the
  // vector is cut down to it; for example "0a1b" gives two bytes.
  out.resize(kMostKeyBytes);
  std::size_t length = 0;
  if (OPENSSL_hexstr2buf_ex(out.data(), out.size(), &length, text.c_str(), '\0') != 1) {
    // The failed decode may have written part of the key already.
    OPENSSL_cleanse(out.data(), out.size());
    out.clear();
    return false;
  }
  out.resize(length);
  return true;
}

bool PrintableIdentity(const std::string& identity) {
  if (identity.empty() || identity.size() > kMostIdentityBytes) return false;
  for (char c : identity) {
    // Rejects spaces, control characters and every byte above '~', whichever way char is signed.
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

}  // namespace

PskKeys::~PskKeys() {
  // Clears each key's bytes before the map frees them.
  for (auto& [identity, key] : keys_) OPENSSL_cleanse(key.data(), key.size());
}

void PskKeys::Add(const std::string& identity, std::vector<std::uint8_t> key) {
  if (!keys_.emplace(identity, std::move(key)).second) {
    throw std::invalid_argument("the identity '" + identity + "' is there twice");
  }
}

const std::vector<std::uint8_t>* PskKeys::Find(const std::string& identity) const {
  const auto found = keys_.find(identity);
  return found == keys_.end() ? nullptr : &found->second;
}

PskKeys ReadKeyFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    throw std::runtime_error("cannot read the key file " + path + ": " + std::strerror(errno));
  }
  // Any group or other permission bit fails: 0640 is refused, while 0600 and 0400 pass.
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    throw std::runtime_error("the key file " + path +
                             " may be read or written by others than its owner; make it the "
                             "owner's alone (chmod 600 " +
                             path + ")");
  }
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the key file " + path);
  PskKeys keys;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = path + " line " + std::to_string(number) + ": ";
    std::istringstream fields(line);
    std::string identity;
    std::string hex;
    std::string extra;
    // A blank line fails the first read and is skipped; front() is safe because a successful read
    // is never empty. Only the first field's first character is tested, so "#note" and "# note"
    // are both comments.
    if (!(fields >> identity) || identity.front() == '#') continue;
    // Exactly two fields: a missing key and a third field both fail.
    if (!(fields >> hex) || (fields >> extra)) {
      throw std::runtime_error(where + "expected an identity and a key in hexadecimal");
    }
    if (!PrintableIdentity(identity)) {
      throw std::runtime_error(where + "an identity is 1 to 128 printable characters");
    }
    std::vector<std::uint8_t> key;
    if (!ReadHex(hex, key) || key.size() < kLeastKeyBytes || key.size() > kMostKeyBytes) {
      // Wiped before the throw so that no hex copy of a rejected key stays in freed memory.
      OPENSSL_cleanse(hex.data(), hex.size());
      throw std::runtime_error(where + "the key of '" + identity +
                               "' is not 16 to 64 bytes in hexadecimal (32 to 128 digits)");
    }
    OPENSSL_cleanse(hex.data(), hex.size());
    OPENSSL_cleanse(line.data(), line.size());
    try {
      // Rethrown as runtime_error so that the message names the file and line of the duplicate.
      keys.Add(identity, std::move(key));
    } catch (const std::invalid_argument& error) {
      throw std::runtime_error(where + error.what());
    }
  }
  // A file holding only comments or blank lines ends here.
  if (keys.empty()) throw std::runtime_error("the key file " + path + " holds no key");
  return keys;
}

}  // namespace hartip
