#pragma once

// A capture file of the HART-IP messages a session exchanged, in the classic pcap format with
// raw IP packets: each message becomes one IPv4 or IPv6 packet with a UDP datagram or a TCP
// segment between the real endpoints, so Wireshark and tshark read it like a live capture.
// TCP streams start with a handshake and carry consistent sequence numbers.

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "tools/ddhost/hartip/endpoint.h"

namespace hartip {

class PcapWriter {
 public:
  // Creates (or truncates) the file and writes its header. Throws std::runtime_error when the
  // file cannot be written.
  explicit PcapWriter(const std::string& path);

  // One message from `from` to `to`. Each packet is flushed at once, so the file is readable
  // while the session goes on and after the program is stopped.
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

  std::string path_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  std::map<std::string, Stream> streams_;
  std::uint16_t ip_id_ = 0;
};

}  // namespace hartip
