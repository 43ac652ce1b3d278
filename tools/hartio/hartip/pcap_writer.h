#pragma once

// A capture file of the HART-IP messages a session exchanged, in the classic pcap format with
// raw IP packets: each message becomes one IPv4 or IPv6 packet with a UDP datagram or a TCP
// segment between the real endpoints, so Wireshark and tshark read it like a live capture.
// TCP streams start with a handshake and carry consistent sequence numbers.
//
// The file may be a FIFO that a packet viewer reads live. Opening one that no program reads
// waits for a reader, after saying so; a write that fails (the viewer was closed) ends the
// capture with one note and the session goes on. The program must ignore SIGPIPE for a vanished
// reader to show as a failed write rather than end it, as ddhost does.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "tools/hartio/hartip/endpoint.h"

namespace hartip {

// Tells a person, in one line, what a capture waits for or why it stopped.
using CaptureNotes = std::function<void(const std::string& line)>;

class PcapWriter {
 public:
  // Creates (or truncates) the file and writes its header; a FIFO without a reader is waited for
  // after a note. Throws std::runtime_error when the file cannot be written.
  explicit PcapWriter(const std::string& path, CaptureNotes notes = {});
  ~PcapWriter();
  PcapWriter(const PcapWriter&) = delete;
  PcapWriter& operator=(const PcapWriter&) = delete;

  // One message from `from` to `to`. Each packet is flushed at once, so the file is readable
  // while the session goes on and after the program is stopped. The first write that fails is
  // noted and ends the capture; the messages after it are not recorded.
  void Record(Transport transport, const Endpoint& from, const Endpoint& to,
              std::span<const std::uint8_t> payload);

 private:
  struct Stream {
    std::uint32_t next_sequence = 0;
  };
  void Packet(std::uint8_t protocol, const Endpoint& from, const Endpoint& to,
              std::span<const std::uint8_t> transport_bytes);
  void TcpSegment(const Endpoint& from, const Endpoint& to, std::uint8_t flags,
                  std::span<const std::uint8_t> payload);
  Stream& StreamOf(const Endpoint& from, const Endpoint& to);
  bool WriteAll(std::span<const std::uint8_t> bytes);

  std::string path_;
  CaptureNotes notes_;
  int fd_ = -1;  // -1 once a write has failed
  std::map<std::string, Stream> streams_;
  std::uint16_t ip_id_ = 0;
};

}  // namespace hartip
