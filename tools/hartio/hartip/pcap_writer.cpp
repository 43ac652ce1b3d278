/*
 * Writes each HART-IP payload as one pcap record holding a built IPv4 or IPv6 packet. Record
 * chooses UDP or TCP. For TCP, streams_ holds one sequence counter per direction, keyed by
 * "from>to", and a three-segment handshake comes before a connection's first message. TcpSegment
 * builds each segment with its checksum, and Packet wraps it in an IP header and a timestamped
 * record header, then writes it through WriteAll. The constructor opens the file, waiting for a
 * FIFO reader if needed, and writes the file header. The first failed write closes the descriptor,
 * and every later Packet call then returns at once.
 */
#include "tools/hartio/hartip/pcap_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace hartip {
namespace {

// Readers that see this value byte-swapped know the file was written on a machine of the other
// byte order.
constexpr std::uint32_t kPcapMagic = 0xA1B2C3D4;
constexpr std::uint16_t kPcapMajor = 2;
constexpr std::uint16_t kPcapMinor = 4;
constexpr std::uint32_t kSnapLength = 65535;
// Raw IP: each record starts directly at the IP header, with no link-layer frame.
constexpr std::uint32_t kLinkTypeRawIp = 101;

constexpr std::uint8_t kProtocolTcp = 6;
constexpr std::uint8_t kProtocolUdp = 17;
constexpr std::uint8_t kTimeToLive = 64;

constexpr std::uint8_t kTcpSyn = 0x02;
constexpr std::uint8_t kTcpPush = 0x08;
constexpr std::uint8_t kTcpAck = 0x10;
constexpr std::size_t kTcpHeaderSize = 20;
constexpr std::size_t kUdpHeaderSize = 8;

// The pcap headers are written in this machine's byte order (the magic number tells readers);
// the packets themselves in network order.
template <typename T>
void PutNative(std::vector<std::uint8_t>& out, T value) {
  std::uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Only the low 16 bits are kept, so callers can pass sizes and counters held in wider types.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Big-endian: the high half goes first.
  Put16(out, value >> 16);
  Put16(out, value & 0xFFFF);
}

// Fills in a checksum placeholder that was reserved earlier, at a fixed offset from the start of
// the header.
void Set16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<std::uint8_t>(value >> 8);
  out[at + 1] = static_cast<std::uint8_t>(value);
}

// The internet checksum over the bytes given, continuing `sum`.
std::uint32_t SumWords(std::span<const std::uint8_t> bytes, std::uint32_t sum = 0) {
  // Words are big-endian pairs, and an odd final byte is padded with a zero low byte: {0x12, 0x34,
  // 0x56} sums to 0x1234 + 0x5600 = 0x6834.
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const std::uint32_t high = bytes[i];
    const std::uint32_t low = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    sum += (high << 8) | low;
  }
  return sum;
}

// Carries fold back into the low 16 bits until none are left, and the result is complemented:
// 0x12345 becomes 0x2345 + 0x1 = 0x2346, then ~0x2346 = 0xDCB9.
std::uint16_t Fold(std::uint32_t sum) {
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

std::span<const std::uint8_t> AddressBytes(const Endpoint& endpoint) {
  // Endpoint keeps room for an IPv6 address; an IPv4 endpoint uses only the first four bytes.
  return std::span<const std::uint8_t>(endpoint.address).first(endpoint.v6 ? 16 : 4);
}

std::uint16_t TransportChecksum(std::uint8_t protocol, const Endpoint& from, const Endpoint& to,
                                std::span<const std::uint8_t> segment) {
  // The pseudo-header is summed first: both addresses, the protocol number and the segment length.
  // The checksum field inside segment must still be zero at this point.
  std::uint32_t sum = SumWords(AddressBytes(from));
  sum = SumWords(AddressBytes(to), sum);
  sum += protocol;
  // The length is added as two 16-bit halves, which also covers the 32-bit length of the IPv6
  // pseudo-header.
  sum += static_cast<std::uint32_t>(segment.size() & 0xFFFF) +
         static_cast<std::uint32_t>(segment.size() >> 16);
  const std::uint16_t checksum = Fold(SumWords(segment, sum));
  // A UDP checksum that comes out 0 is sent as all ones.
  return protocol == kProtocolUdp && checksum == 0 ? 0xFFFF : checksum;
}

// Opens the capture file for writing. Opening a FIFO that no program reads would wait without a
// word: a non-blocking open finds that out (ENXIO), the person is told, and then the open waits.
int OpenCapture(const std::string& path, const CaptureNotes& notes) {
  // O_NONBLOCK matters only for the FIFO check; a regular file is created or emptied with mode
  // 0666 less the umask.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  // POSIX gives ENXIO for a write-only, non-blocking open of a FIFO that no process has open for
  // reading.
  if (fd < 0 && errno == ENXIO) {
    if (notes) notes(path + ": a FIFO that no program reads; waiting for one (a packet viewer)");
    do {
      // This blocking open returns once a reader opens the FIFO; a signal during the wait restarts
      // it.
      fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
  }
  // A slow reader is waited for rather than given half a packet.
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

// fd_ is declared after notes_, so notes_ already holds the callback when OpenCapture runs.
PcapWriter::PcapWriter(const std::string& path, CaptureNotes notes)
    : path_(path), notes_(std::move(notes)), fd_(OpenCapture(path, notes_)) {
  // errno still holds OpenCapture's failure, because nothing runs between the open and this check.
  if (fd_ < 0) throw std::runtime_error(path + ": cannot write the file: " + std::strerror(errno));
  std::vector<std::uint8_t> header;
  PutNative(header, kPcapMagic);
  PutNative(header, kPcapMajor);
  PutNative(header, kPcapMinor);
  PutNative(header, std::int32_t{0});   // time zone
  PutNative(header, std::uint32_t{0});  // accuracy
  PutNative(header, kSnapLength);
  PutNative(header, kLinkTypeRawIp);
  if (!WriteAll(header)) {
    // Saved first, because close may change errno.
    const int error = errno;
    ::close(fd_);
    throw std::runtime_error(path + ": cannot write the file: " + std::strerror(error));
  }
}

PcapWriter::~PcapWriter() {
  if (fd_ >= 0) ::close(fd_);
}

bool PcapWriter::WriteAll(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes; the loop sends the rest, so a record is never left
    // half written.
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write that returns zero also counts as failure, so the loop cannot spin forever.
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

void PcapWriter::Packet(std::uint8_t protocol, const Endpoint& from, const Endpoint& to,
                        std::span<const std::uint8_t> transport_bytes) {
  // Set to -1 by an earlier failure; the note was already given then, so later messages are
  // dropped silently.
  if (fd_ < 0) return;
  std::vector<std::uint8_t> packet;
  // The IP family follows the sender alone, so both endpoints are expected to be of the same
  // family.
  if (from.v6) {
    Put32(packet, 0x60000000);  // version 6, no traffic class, no flow label
    // IPv6's payload length leaves out its 40-byte header, while IPv4's total length below
    // includes its header.
    Put16(packet, static_cast<std::uint32_t>(transport_bytes.size()));
    packet.push_back(protocol);
    packet.push_back(kTimeToLive);
    const auto source = AddressBytes(from);
    const auto destination = AddressBytes(to);
    packet.insert(packet.end(), source.begin(), source.end());
    packet.insert(packet.end(), destination.begin(), destination.end());
  } else {
    constexpr std::size_t kIpv4HeaderSize = 20;
    packet.push_back(0x45);  // version 4, five words of header
    packet.push_back(0);
    Put16(packet, static_cast<std::uint32_t>(kIpv4HeaderSize + transport_bytes.size()));
    // Each IPv4 packet gets the next identification; the 16-bit counter wraps to 0 after 65535.
    Put16(packet, ++ip_id_);
    Put16(packet, 0x4000);  // don't fragment
    packet.push_back(kTimeToLive);
    packet.push_back(protocol);
    Put16(packet, 0);  // checksum, below
    const auto source = AddressBytes(from);
    const auto destination = AddressBytes(to);
    packet.insert(packet.end(), source.begin(), source.end());
    packet.insert(packet.end(), destination.begin(), destination.end());
    // Offset 10 is the IPv4 header checksum. It is taken over the 20 header bytes while the field
    // still holds zero, before the transport bytes are appended.
    Set16(packet, 10, Fold(SumWords(packet)));
  }
  packet.insert(packet.end(), transport_bytes.begin(), transport_bytes.end());

  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  std::vector<std::uint8_t> record;
  // Seconds and microseconds since the epoch: 1,500,000 microseconds give 1 and 500000.
  PutNative(record, static_cast<std::uint32_t>(micros / 1'000'000));
  PutNative(record, static_cast<std::uint32_t>(micros % 1'000'000));
  // Captured length and original length are equal, because no packet is cut short.
  PutNative(record, static_cast<std::uint32_t>(packet.size()));
  PutNative(record, static_cast<std::uint32_t>(packet.size()));
  record.insert(record.end(), packet.begin(), packet.end());
  if (WriteAll(record)) return;
  const int error = errno;
  ::close(fd_);
  // After this, every Packet call returns at its first line, so the note below is given only once.
  fd_ = -1;
  if (notes_) {
    notes_(path_ + ": the capture stopped: " + std::strerror(error) +
           (error == EPIPE ? " (the program reading it has gone)" : ""));
  }
}

PcapWriter::Stream& PcapWriter::StreamOf(const Endpoint& from, const Endpoint& to) {
  // operator[] creates a zeroed counter for a direction seen for the first time. std::map keeps
  // references valid across later insertions, which TcpSegment depends on when it holds two of
  // them.
  return streams_[from.ToString() + ">" + to.ToString()];
}

void PcapWriter::TcpSegment(const Endpoint& from, const Endpoint& to, std::uint8_t flags,
                            std::span<const std::uint8_t> payload) {
  Stream& out = StreamOf(from, to);
  // Also creates the reverse entry, so after the first handshake a reply from the other side finds
  // its key and skips a second handshake.
  const Stream& back = StreamOf(to, from);
  std::vector<std::uint8_t> segment;
  Put16(segment, from.port);
  Put16(segment, to.port);
  Put32(segment, out.next_sequence);
  // Acknowledges everything the other direction has sent so far. A bare SYN carries zero here.
  Put32(segment, (flags & kTcpAck) != 0 ? back.next_sequence : 0);
  // Data offset in 32-bit words in the high nibble: 20 / 4 = 5, giving 0x50.
  segment.push_back(static_cast<std::uint8_t>((kTcpHeaderSize / 4) << 4));
  segment.push_back(flags);
  Put16(segment, 0xFFFF);  // window
  Put16(segment, 0);       // checksum, below
  Put16(segment, 0);       // urgent pointer
  segment.insert(segment.end(), payload.begin(), payload.end());
  // Offset 16 is the TCP checksum, computed over the whole segment with the field still zero.
  Set16(segment, 16, TransportChecksum(kProtocolTcp, from, to, segment));
  // A SYN takes one sequence number. Starting from 0, the SYN moves the client to 1, the SYN-ACK
  // moves the server to 1, and a 20-byte push then goes out at 1 and moves the client to 21.
  out.next_sequence += static_cast<std::uint32_t>(payload.size()) + ((flags & kTcpSyn) ? 1 : 0);
  Packet(kProtocolTcp, from, to, segment);
}

void PcapWriter::Record(Transport transport, const Endpoint& from, const Endpoint& to,
                        std::span<const std::uint8_t> payload) {
  if (transport == Transport::Udp) {
    std::vector<std::uint8_t> datagram;
    Put16(datagram, from.port);
    Put16(datagram, to.port);
    Put16(datagram, static_cast<std::uint32_t>(kUdpHeaderSize + payload.size()));
    Put16(datagram, 0);
    datagram.insert(datagram.end(), payload.begin(), payload.end());
    // Offset 6 is the UDP checksum. The length field just above covers header and payload: 8 + 20
    // = 28 for a 20-byte message.
    Set16(datagram, 6, TransportChecksum(kProtocolUdp, from, to, datagram));
    Packet(kProtocolUdp, from, to, datagram);
    return;
  }
  const std::string key = from.ToString() + ">" + to.ToString();
  // Tested before any TcpSegment call, because TcpSegment itself inserts the key.
  if (!streams_.contains(key)) {
    // The stream's first message comes from the side that connected: show the handshake.
    TcpSegment(from, to, kTcpSyn, {});
    TcpSegment(to, from, kTcpSyn | kTcpAck, {});
    TcpSegment(from, to, kTcpAck, {});
  }
  TcpSegment(from, to, kTcpPush | kTcpAck, payload);
}

}  // namespace hartip
