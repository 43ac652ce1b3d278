#pragma once

// Raw sockets to a HART-IP server on loopback, for traffic no client of ours would send: from a
// loopback address of the test's choice (127.0.0.x, another host to the server), messages sent
// as bytes, and what comes back within a wait.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "tools/hartio/hartip/hartip_message.h"
#include "tools/hartio/hartip/socket.h"
#include "tools/hartio/wire/frame.h"

namespace testing_support {

using RawBytes = std::vector<std::uint8_t>;

// A socket connected to 127.0.0.1:`port`, sending from `source` (any port).
inline hartip::Socket RawSocket(std::uint16_t port, int type, const char* source = "127.0.0.1") {
  hartip::Socket socket(::socket(AF_INET, type, 0));
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, source, &from.sin_addr);
  EXPECT_EQ(::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&from), sizeof from), 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  return socket;
}

// What arrives within the wait; empty when nothing does. For TCP, `closed` tells an orderly end.
inline RawBytes ReceiveWithin(const hartip::Socket& socket, std::chrono::milliseconds wait,
                              bool* closed = nullptr) {
  pollfd fd{socket.fd(), POLLIN, 0};
  if (::poll(&fd, 1, static_cast<int>(wait.count())) <= 0) return {};
  RawBytes buffer(2048);
  const ssize_t n = ::recv(socket.fd(), buffer.data(), buffer.size(), 0);
  if (closed != nullptr) *closed = n == 0;
  buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return buffer;
}

inline void SendRaw(const hartip::Socket& socket, const RawBytes& bytes) {
  ASSERT_EQ(::send(socket.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL),
            static_cast<ssize_t>(bytes.size()));
}

inline RawBytes InitiateMessage(std::uint32_t inactivity_ms) {
  return hartip::EncodeMessage(
      hartip::MessageType::Request, hartip::MessageId::SessionInitiate, 0, 1,
      hartip::EncodeSessionParameters({hartip::kPrimaryHost, inactivity_ms}));
}

// Command 0 in a short frame at polling address 0, as a pass-through request.
inline RawBytes Command0Message(std::uint16_t sequence) {
  wire::Frame frame;
  frame.long_address = false;
  frame.address[0] = wire::kPrimaryMaster;
  return hartip::EncodeMessage(hartip::MessageType::Request, hartip::MessageId::PassThrough, 0,
                               sequence, wire::EncodeFrame(frame));
}

// The status of the response in `bytes`, or -1 when they are no response.
inline int ResponseStatus(const RawBytes& bytes) {
  const hartip::DecodedMessage decoded = hartip::DecodeMessage(bytes);
  if (decoded.error != hartip::MessageError::None ||
      decoded.message.header.type != hartip::MessageType::Response) {
    return -1;
  }
  return decoded.message.header.status;
}

}  // namespace testing_support
