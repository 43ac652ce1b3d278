#pragma once

// HART-IP messages (versions 1 and 2 share the layout): an 8-byte header (version, message type,
// message id, status, sequence number, byte count of the whole message, both big-endian) and a
// body. The same framing serves UDP (one message per datagram) and TCP (messages back to back in
// the stream, cut by their byte counts).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace hartip {

inline constexpr std::uint8_t kVersion = 1;
// Version 2 adds TLS (TCP) and DTLS (UDP) with pre-shared keys, the direct PDU and the audit log.
inline constexpr std::uint8_t kVersion2 = 2;
inline constexpr std::uint16_t kDefaultPort = 5094;
inline constexpr std::size_t kHeaderSize = 8;
// The longest message this side reads: a header and a token-passing body of 20 preambles and
// the longest frame, with room to spare. Anything longer is refused unread.
inline constexpr std::size_t kMaxMessageSize = 512;

enum class MessageType : std::uint8_t {
  Request = 0,
  Response = 1,
  Publish = 2,
  Error = 3,
  Nak = 15,
};

enum class MessageId : std::uint8_t {
  SessionInitiate = 0,
  SessionClose = 1,
  KeepAlive = 2,
  PassThrough = 3,   // token-passing PDU: one HART frame
  DirectPdu = 4,     // HART commands without the token-passing frame (version 2)
  ReadAuditLog = 5,  // the server's record of its sessions (version 2)
};

// Status codes of responses.
namespace status {
inline constexpr std::uint8_t kSuccess = 0;
inline constexpr std::uint8_t kInvalidSelection = 2;   // session initiate: unknown host type
inline constexpr std::uint8_t kTooFewDataBytes = 5;    // a body or frame shorter than it must be
inline constexpr std::uint8_t kSetToNearestValue = 8;  // warning: inactivity timer adjusted
// A session initiate of version 2 at a server that has no keys: it speaks version 1 only.
inline constexpr std::uint8_t kSecurityNotInitialized = 9;
// Warning: the request's version is not spoken; the response carries the server's, and a session
// initiate still opens its session.
inline constexpr std::uint8_t kVersionNotSupported = 14;
inline constexpr std::uint8_t kAllSessionsInUse = 15;
// A session initiate in the clear at a server that takes secured sessions only.
inline constexpr std::uint8_t kAccessRestricted = 16;
// A message id (or message type) the server does not serve.
inline constexpr std::uint8_t kNotImplemented = 64;
}  // namespace status

// Host types of a session initiate.
inline constexpr std::uint8_t kSecondaryHost = 0;
inline constexpr std::uint8_t kPrimaryHost = 1;

struct Header {
  std::uint8_t version = kVersion;
  MessageType type = MessageType::Request;
  MessageId id = MessageId::KeepAlive;
  std::uint8_t status = 0;
  std::uint16_t sequence = 0;
  std::uint16_t byte_count = kHeaderSize;
};

struct Message {
  Header header;
  std::vector<std::uint8_t> body;
};

std::string_view Describe(MessageType type);
std::string_view Describe(MessageId id);

// A whole message: the header with the byte count of header and body, then the body. The body
// must leave the message within kMaxMessageSize (std::length_error otherwise).
std::vector<std::uint8_t> EncodeMessage(MessageType type, MessageId id, std::uint8_t status,
                                        std::uint16_t sequence, std::span<const std::uint8_t> body,
                                        std::uint8_t version = kVersion);

// The header at the front of `bytes`; nothing when fewer than 8 bytes are there. The byte count
// is read as it stands: checking it is the caller's part (see DecodeMessage).
std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes);

enum class MessageError : std::uint8_t {
  None,
  TruncatedHeader,    // fewer than 8 bytes
  ByteCountTooSmall,  // a byte count below the header's own 8 bytes
  Oversize,           // a byte count (or a datagram) over kMaxMessageSize
  LengthMismatch,     // the byte count differs from the bytes there are
};

std::string_view Describe(MessageError error);

struct DecodedMessage {
  MessageError error = MessageError::None;
  Message message;  // filled when error is None
};

// Reads exactly one message that fills `bytes` (a datagram, or a message cut from a stream).
// The version, type and id are not judged here.
DecodedMessage DecodeMessage(std::span<const std::uint8_t> bytes);

// The body of a session initiate request and of its response: host type and inactivity close
// timer in milliseconds.
struct SessionParameters {
  std::uint8_t host_type = kPrimaryHost;
  std::uint32_t inactivity_ms = 0;
};
inline constexpr std::size_t kSessionParametersSize = 5;

std::vector<std::uint8_t> EncodeSessionParameters(const SessionParameters& parameters);
// Nothing when the body is shorter than 5 bytes; longer bodies are read by their first five.
std::optional<SessionParameters> DecodeSessionParameters(std::span<const std::uint8_t> body);

}  // namespace hartip
