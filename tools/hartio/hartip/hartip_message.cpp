/*
 * Encodes and decodes HART-IP messages: an 8-byte header of version, type, id, status, a
 * big-endian sequence number and a big-endian byte count covering header and body, then the body.
 * DecodeMessage accepts a buffer only when it is a whole message whose byte count matches its
 * length, and reports the first rule broken otherwise. ReadHeader reads the header fields without
 * those checks. Session parameters travel as a host type byte followed by a 32-bit big-endian
 * inactivity time.
 */
#include "tools/hartio/hartip/hartip_message.h"

#include <stdexcept>

namespace hartip {
namespace {

// Big-endian: {0x01, 0xF4} gives 500. The caller must ensure that at + 1 is in range.
std::uint16_t Get16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

void Put16(std::uint16_t value, std::vector<std::uint8_t>& out) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

}  // namespace

// The return after the switch covers values outside the enumerators, which a header cast straight
// from a received byte can carry.
std::string_view Describe(MessageType type) {
  switch (type) {
    case MessageType::Request:
      return "request";
    case MessageType::Response:
      return "response";
    case MessageType::Publish:
      return "publish";
    case MessageType::Error:
      return "error";
    case MessageType::Nak:
      return "NAK";
  }
  return "unknown";
}

std::string_view Describe(MessageId id) {
  switch (id) {
    case MessageId::SessionInitiate:
      return "session initiate";
    case MessageId::SessionClose:
      return "session close";
    case MessageId::KeepAlive:
      return "keep alive";
    case MessageId::PassThrough:
      return "token-passing pass-through";
    case MessageId::DirectPdu:
      return "direct PDU";
    case MessageId::ReadAuditLog:
      return "read audit log";
  }
  return "unknown";
}

std::string_view Describe(MessageError error) {
  switch (error) {
    case MessageError::None:
      return "a whole message";
    case MessageError::TruncatedHeader:
      return "shorter than the 8-byte header";
    case MessageError::ByteCountTooSmall:
      return "byte count below the header's 8 bytes";
    case MessageError::Oversize:
      return "longer than 512 bytes";
    case MessageError::LengthMismatch:
      return "byte count differs from the bytes received";
  }
  return "unknown";
}

std::vector<std::uint8_t> EncodeMessage(MessageType type, MessageId id, std::uint8_t status,
                                        std::uint16_t sequence, std::span<const std::uint8_t> body,
                                        std::uint8_t version) {
  // The limit is checked before encoding, which also keeps the byte count below within 16 bits.
  if (kHeaderSize + body.size() > kMaxMessageSize) {
    throw std::length_error("HART-IP message over 512 bytes");
  }
  std::vector<std::uint8_t> out;
  out.reserve(kHeaderSize + body.size());
  out.push_back(version);
  out.push_back(static_cast<std::uint8_t>(type));
  out.push_back(static_cast<std::uint8_t>(id));
  out.push_back(status);
  Put16(sequence, out);
  // The count includes the header: a 5-byte body gives kHeaderSize + 5.
  Put16(static_cast<std::uint16_t>(kHeaderSize + body.size()), out);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize) return std::nullopt;
  Header header;
  header.version = bytes[0];
  // The received byte is cast without any check, so type and id may hold values the Describe
  // functions print as "unknown".
  header.type = static_cast<MessageType>(bytes[1]);
  header.id = static_cast<MessageId>(bytes[2]);
  header.status = bytes[3];
  header.sequence = Get16(bytes, 4);
  header.byte_count = Get16(bytes, 6);
  return header;
}

DecodedMessage DecodeMessage(std::span<const std::uint8_t> bytes) {
  DecodedMessage result;
  // The buffer size is checked first, so an oversize buffer reports Oversize rather than a length
  // mismatch.
  if (bytes.size() > kMaxMessageSize) {
    result.error = MessageError::Oversize;
    return result;
  }
  const std::optional<Header> header = ReadHeader(bytes);
  if (!header) {
    result.error = MessageError::TruncatedHeader;
    return result;
  }
  // The checks run in order: a count below the header, then a count above the limit, then a count
  // that differs from the bytes received, e.g. a header claiming 20 bytes in an 18-byte buffer.
  if (header->byte_count < kHeaderSize) {
    result.error = MessageError::ByteCountTooSmall;
  } else if (header->byte_count > kMaxMessageSize) {
    result.error = MessageError::Oversize;
  } else if (header->byte_count != bytes.size()) {
    result.error = MessageError::LengthMismatch;
  } else {
    // Only here is the message filled; on any error it stays default-constructed, so callers must
    // check error first.
    result.message.header = *header;
    result.message.body.assign(bytes.begin() + kHeaderSize, bytes.end());
  }
  return result;
}

std::vector<std::uint8_t> EncodeSessionParameters(const SessionParameters& parameters) {
  // 60000 ms is written as 00 00 EA 60 after the host type byte.
  const std::uint32_t ms = parameters.inactivity_ms;
  return {parameters.host_type, static_cast<std::uint8_t>(ms >> 24),
          static_cast<std::uint8_t>(ms >> 16), static_cast<std::uint8_t>(ms >> 8),
          static_cast<std::uint8_t>(ms)};
}

std::optional<SessionParameters> DecodeSessionParameters(std::span<const std::uint8_t> body) {
  // Bytes beyond the parameters are ignored.
  if (body.size() < kSessionParametersSize) return std::nullopt;
  SessionParameters parameters;
  parameters.host_type = body[0];
  // Each byte is widened to 32 bits before shifting, so the shift by 24 is never done in signed
  // int.
  parameters.inactivity_ms = (static_cast<std::uint32_t>(body[1]) << 24) |
                             (static_cast<std::uint32_t>(body[2]) << 16) |
                             (static_cast<std::uint32_t>(body[3]) << 8) | body[4];
  return parameters;
}

}  // namespace hartip
