#pragma once

// Little-endian writing and bounds-checked reading of the stand-in's resource data.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/guid.h"

namespace platform {

class ByteWriter {
 public:
  void U8(std::uint8_t value) { bytes_.push_back(value); }
  void U16(std::uint16_t value);
  void U32(std::uint32_t value);
  void Id(const Guid& guid);
  // A 32-bit length, then the bytes.
  void Text(std::string_view text);
  void Bytes(std::span<const std::uint8_t> bytes);

  std::size_t size() const { return bytes_.size(); }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Every read past the end throws PlatformError naming `what`.
class ByteReader {
 public:
  ByteReader(std::span<const std::uint8_t> bytes, std::string what)
      : bytes_(bytes), what_(std::move(what)) {}

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  Guid Id();
  std::string Text();
  std::span<const std::uint8_t> Bytes(std::size_t count);
  // A count of items that each take at least `least_size` bytes, checked against what is left.
  std::size_t Count(std::size_t least_size);

  std::size_t offset() const { return offset_; }
  bool AtEnd() const { return offset_ == bytes_.size(); }
  // Throws unless every byte was read.
  void ExpectEnd() const;
  [[noreturn]] void Fail(const std::string& fault) const;

 private:
  std::span<const std::uint8_t> bytes_;
  std::string what_;
  std::size_t offset_ = 0;
};

}  // namespace platform
