#pragma once

// An IP address and port, as the sockets and the capture file need them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sockaddr;
struct sockaddr_storage;

namespace hartip {

enum class Transport : std::uint8_t { Udp, Tcp };

struct Endpoint {
  bool v6 = false;
  std::array<std::uint8_t, 16> address{};  // IPv4 uses the first four bytes
  std::uint16_t port = 0;

  // "127.0.0.1:5094", "[::1]:5094"
  std::string ToString() const;
  // The address alone: "127.0.0.1", "::1".
  std::string Host() const;
  // The socket form; returns its length.
  unsigned ToSockaddr(sockaddr_storage& storage) const;

  friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

std::optional<Endpoint> FromSockaddr(const sockaddr* address, unsigned length);

// The addresses a host name or numeric address stands for, IPv4 first. Throws
// std::runtime_error with the resolver's reason when there is none.
std::vector<Endpoint> Resolve(const std::string& host, std::uint16_t port);

}  // namespace hartip
