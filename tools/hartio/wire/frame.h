#pragma once

// One HART frame as it travels on the loop or inside a HART-IP token-passing message: delimiter,
// address, optional expansion bytes, command, byte count, data and the check byte (the XOR of
// every byte before it). Preambles (0xFF) may precede a frame; they are not part of it.
//
// This layer knows the frame rules only; which device answers which address is the business of
// whoever uses it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/hartio/wire/commands.h"

namespace wire {

// The frame type in the delimiter's low three bits.
enum class FrameKind : std::uint8_t {
  Burst = 1,           // BACK: a burst-mode device's unsolicited frame
  MasterToDevice = 2,  // STX: a request
  DeviceToMaster = 6,  // ACK: a reply
};

inline constexpr std::size_t kLongAddressSize = 5;
inline constexpr std::size_t kMaxDataSize = 255;
inline constexpr std::size_t kMaxExpansionBytes = 3;
inline constexpr std::size_t kMaxPreambles = 20;
inline constexpr std::uint8_t kPreamble = 0xFF;

// Bits of the first address byte: the master, burst mode, and the address itself (the polling
// address in a short frame; the manufacturer's bits in a long one).
inline constexpr std::uint8_t kPrimaryMaster = 0x80;
inline constexpr std::uint8_t kBurstMode = 0x40;
inline constexpr std::uint8_t kAddressBitsOfFirstByte = 0x3F;

using LongAddress = std::array<std::uint8_t, kLongAddressSize>;

struct Frame {
  FrameKind kind = FrameKind::MasterToDevice;
  bool long_address = true;
  // A long address uses all five bytes; a short (polling) address only the first.
  LongAddress address{};
  std::vector<std::uint8_t> expansion;  // at most three bytes
  std::uint8_t command = 0;
  std::vector<std::uint8_t> data;  // a reply's data begins with its two status bytes

  friend bool operator==(const Frame&, const Frame&) = default;
};

// The long address of a device as HART 5 builds it from the device's identity: the low six bits
// of the manufacturer code, the device type, the three bytes of the device id. The two top bits
// of the first byte (master, burst) are left clear.
LongAddress DeviceLongAddress(std::uint8_t manufacturer, std::uint8_t device_type,
                              std::uint32_t device_id);

// A device's burst message: its reply to `command` sent on its own, from its long address with
// the burst bit set.
Frame BurstFrame(const LongAddress& address, std::uint8_t command, std::vector<std::uint8_t> data);

// True when two long addresses name the same device: their 38 address bits are equal, whatever
// the master and burst bits say.
bool SameDevice(const LongAddress& a, const LongAddress& b);

// The broadcast address: all 38 address bits zero.
bool IsBroadcast(const LongAddress& address);

// The frame's bytes without preambles. The data must fit the byte count (255 bytes at most) and
// the expansion at most three bytes; otherwise std::length_error.
std::vector<std::uint8_t> EncodeFrame(const Frame& frame);

// The XOR of the bytes.
std::uint8_t CheckByte(std::span<const std::uint8_t> bytes);

enum class FrameError : std::uint8_t {
  None,
  NoDelimiter,       // nothing but preambles (or nothing at all)
  TooManyPreambles,  // more preambles than any master sends
  UnknownDelimiter,  // a frame type or physical layer this side does not speak
  Truncated,         // the bytes end before the byte count
  DataPastEnd,       // the byte count reaches past the end of the bytes
  WrongCheckByte,    // everything is there but the check byte differs; `frame` is filled
  TrailingBytes,     // a whole frame, followed by more bytes; `frame` is filled
};

std::string_view Describe(FrameError error);

struct DecodedFrame {
  FrameError error = FrameError::None;
  Frame frame;  // filled when error is None, WrongCheckByte or TrailingBytes
  std::size_t preambles = 0;
  std::uint8_t check_byte = 0;      // as received
  std::uint8_t expected_check = 0;  // as computed
  std::size_t length = 0;           // bytes of the frame itself, from the delimiter
};

// Reads one frame from `bytes` (preambles first are skipped). Never reads past the span.
DecodedFrame DecodeFrame(std::span<const std::uint8_t> bytes);

}  // namespace wire
