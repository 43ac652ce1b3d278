/*
 * Writes integers, identifiers and length-prefixed text as little-endian bytes and reads them back
 * with bounds checks. The writer builds wide values from narrow ones, low half first, and the
 * reader reads them in the same order. Every read goes through Bytes, which throws PlatformError
 * naming the reader and the offset instead of reading past the end.
 */
#include "platform/byte_codec.h"

#include "platform/platform_error.h"

namespace platform {

// Low byte first, so 0x1234 is written as 0x34 then 0x12.
void ByteWriter::U16(std::uint16_t value) {
  U8(static_cast<std::uint8_t>(value));
  U8(static_cast<std::uint8_t>(value >> 8));
}

// Low half first, so 0x01020304 becomes the bytes 04 03 02 01.
void ByteWriter::U32(std::uint32_t value) {
  U16(static_cast<std::uint16_t>(value));
  U16(static_cast<std::uint16_t>(value >> 16));
}

// The reader takes this back as a U32, two U16s and then eight bytes.
void ByteWriter::Id(const Guid& guid) {
  Bytes(ToBytes(guid));
}

// The reader's Text reads the same length prefix and then exactly that many raw bytes; no
// terminator is written.
void ByteWriter::Text(std::string_view text) {
  U32(static_cast<std::uint32_t>(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

std::uint8_t ByteReader::U8() {
  return Bytes(1)[0];
}

std::uint16_t ByteReader::U16() {
  const auto b = Bytes(2);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t ByteReader::U32() {
  const auto b = Bytes(4);
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

Guid ByteReader::Id() {
  Guid guid;
  guid.data1 = U32();
  guid.data2 = U16();
  guid.data3 = U16();
  const auto rest = Bytes(8);
  for (std::size_t i = 0; i < guid.data4.size(); ++i) guid.data4[i] = rest[i];
  return guid;
}

std::string ByteReader::Text() {
  const std::uint32_t size = U32();
  const auto bytes = Bytes(size);
  return std::string(bytes.begin(), bytes.end());
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count) {
  // Comparing against what remains, rather than computing offset_ + count, keeps a huge count from
  // wrapping around, and offset_ never passes the size.
  if (count > bytes_.size() - offset_) Fail("truncated");
  const auto part = bytes_.subspan(offset_, count);
  offset_ += count;
  return part;
}

std::size_t ByteReader::Count(std::size_t least_size) {
  const std::uint32_t count = U32();
  // Dividing the bytes left by least_size bounds the count before a caller allocates for it: with
  // 10 bytes left and 4-byte items, any count above 2 fails. A least_size of zero skips the check.
  if (least_size != 0 && count > (bytes_.size() - offset_) / least_size) Fail("count too large");
  return count;
}

void ByteReader::ExpectEnd() const {
  if (!AtEnd()) Fail("unexpected bytes at the end");
}

// A failed Bytes leaves offset_ where it was, so the message gives the start of the read that
// failed.
void ByteReader::Fail(const std::string& fault) const {
  throw PlatformError(what_ + ": " + fault + " at byte " + std::to_string(offset_),
                      kInvalidArgument);
}

}  // namespace platform
