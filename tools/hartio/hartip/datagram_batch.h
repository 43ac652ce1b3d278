#pragma once

// The datagrams that wait on a UDP socket, read and answered a batch at a time: one system call
// reads up to kBatch of them and one sends their replies. A batch that comes back short means the
// socket is drained, so a wake-up costs no extra read that finds nothing.

#include <sys/socket.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/hartio/hartip/hartip_message.h"

namespace hartip {

class DatagramBatch {
 public:
  static constexpr std::size_t kBatch = 16;

  DatagramBatch();
  DatagramBatch(const DatagramBatch&) = delete;
  DatagramBatch& operator=(const DatagramBatch&) = delete;

  // Reads what waits, without blocking; the count read (0 when nothing waits or the read failed).
  std::size_t Receive(int fd);
  // Whether the last Receive left datagrams behind that did not fit in the batch.
  bool full() const { return received_ == kBatch; }

  // The i-th datagram read: its bytes (cut at the buffer), whether it was longer than any
  // message may be, and who sent it.
  std::span<const std::uint8_t> bytes(std::size_t i) const;
  bool oversize(std::size_t i) const;
  const sockaddr* from(std::size_t i) const;
  socklen_t from_length(std::size_t i) const;

  // Queues a reply to the i-th datagram's sender; Send() sends every queued reply.
  void Reply(std::size_t i, std::vector<std::uint8_t> message);
  void Send(int fd);

 private:
  // One byte more than a message may have, so that a longer datagram shows as cut.
  static constexpr std::size_t kBufferSize = kMaxMessageSize + 1;

  std::array<std::array<std::uint8_t, kBufferSize>, kBatch> buffers_{};
  std::array<sockaddr_storage, kBatch> senders_{};
  std::array<iovec, kBatch> in_vectors_{};
  std::array<mmsghdr, kBatch> in_{};
  std::size_t received_ = 0;

  std::array<std::vector<std::uint8_t>, kBatch> replies_;
  std::array<iovec, kBatch> out_vectors_{};
  std::array<mmsghdr, kBatch> out_{};
  std::size_t queued_ = 0;
};

}  // namespace hartip
