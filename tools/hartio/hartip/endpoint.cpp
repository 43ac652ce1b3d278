/*
 * Converts between Endpoint and socket addresses, prints it, and resolves host names. Resolve runs
 * each getaddrinfo result through FromSockaddr, drops duplicates and families other than IPv4 and
 * IPv6, then puts IPv4 first.
 */
#include "tools/hartio/hartip/endpoint.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "tools/shown_text/shown_text.h"

namespace hartip {

std::string Endpoint::Host() const {
  char text[INET6_ADDRSTRLEN] = {};
  // INET6_ADDRSTRLEN fits either family; an IPv4 endpoint is read from the first four bytes of
  // address.
  inet_ntop(v6 ? AF_INET6 : AF_INET, address.data(), text, sizeof text);
  return text;
}

std::string Endpoint::ToString() const {
  const std::string port_text = std::to_string(port);
  // Brackets keep an IPv6 address's colons apart from the port's: "[::1]:5094".
  return v6 ? "[" + Host() + "]:" + port_text : Host() + ":" + port_text;
}

unsigned Endpoint::ToSockaddr(sockaddr_storage& storage) const {
  // Zeroed, so the bytes past the returned length are zero as well.
  std::memset(&storage, 0, sizeof storage);
  if (v6) {
    sockaddr_in6 in6{};
    in6.sin6_family = AF_INET6;
    in6.sin6_port = htons(port);
    std::memcpy(&in6.sin6_addr, address.data(), 16);
    std::memcpy(&storage, &in6, sizeof in6);
    return sizeof in6;
  }
  sockaddr_in in4{};
  in4.sin_family = AF_INET;
  in4.sin_port = htons(port);
  std::memcpy(&in4.sin_addr, address.data(), 4);
  std::memcpy(&storage, &in4, sizeof in4);
  return sizeof in4;
}

std::optional<Endpoint> FromSockaddr(const sockaddr* address, unsigned length) {
  Endpoint endpoint;
  // The length check keeps the memcpy within the given bytes; any other family, or a short length,
  // gives nothing.
  if (address->sa_family == AF_INET && length >= sizeof(sockaddr_in)) {
    sockaddr_in in4{};
    std::memcpy(&in4, address, sizeof in4);
    std::memcpy(endpoint.address.data(), &in4.sin_addr, 4);
    endpoint.port = ntohs(in4.sin_port);
    return endpoint;
  }
  if (address->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
    sockaddr_in6 in6{};
    std::memcpy(&in6, address, sizeof in6);
    endpoint.v6 = true;
    std::memcpy(endpoint.address.data(), &in6.sin6_addr, 16);
    endpoint.port = ntohs(in6.sin6_port);
    return endpoint;
  }
  return std::nullopt;
}

std::vector<Endpoint> Resolve(const std::string& host, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type, getaddrinfo repeats each address for every type; the port is left out
  // here and set on each result below.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const int error = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (error != 0) {
    throw std::runtime_error("cannot resolve " + ddhost::Quoted(host) + ": " + gai_strerror(error));
  }
  // freeaddrinfo runs on every way out, including the throw below.
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, &freeaddrinfo);
  std::vector<Endpoint> endpoints;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    std::optional<Endpoint> endpoint =
        FromSockaddr(entry->ai_addr, static_cast<unsigned>(entry->ai_addrlen));
    if (!endpoint) continue;
    endpoint->port = port;
    if (std::find(endpoints.begin(), endpoints.end(), *endpoint) == endpoints.end()) {
      endpoints.push_back(*endpoint);
    }
  }
  // stable_partition keeps the resolver's order within each family: [v6 a, v4 b, v4 c] becomes [b,
  // c, a].
  std::stable_partition(endpoints.begin(), endpoints.end(),
                        [](const Endpoint& endpoint) { return !endpoint.v6; });
  if (endpoints.empty()) throw std::runtime_error("cannot resolve " + ddhost::Quoted(host));
  return endpoints;
}

}  // namespace hartip
