#include "tools/hartio/hartip/datagram_batch.h"

#include <sys/uio.h>

#include <algorithm>
#include <cerrno>

namespace hartip {

DatagramBatch::DatagramBatch() {
  for (std::size_t i = 0; i < kBatch; ++i) {
    in_vectors_[i] = {buffers_[i].data(), buffers_[i].size()};
    out_vectors_[i] = {nullptr, 0};
  }
}

std::size_t DatagramBatch::Receive(int fd) {
  for (std::size_t i = 0; i < kBatch; ++i) {
    in_[i] = {};
    in_[i].msg_hdr.msg_name = &senders_[i];
    in_[i].msg_hdr.msg_namelen = sizeof senders_[i];
    in_[i].msg_hdr.msg_iov = &in_vectors_[i];
    in_[i].msg_hdr.msg_iovlen = 1;
  }
  int count;
  do {
    count = ::recvmmsg(fd, in_.data(), kBatch, MSG_DONTWAIT, nullptr);
  } while (count < 0 && errno == EINTR);
  // EAGAIN: nothing waits; anything else is tried again on the next wake-up.
  received_ = count < 0 ? 0 : static_cast<std::size_t>(count);
  return received_;
}

std::span<const std::uint8_t> DatagramBatch::bytes(std::size_t i) const {
  return {buffers_[i].data(), std::min<std::size_t>(in_[i].msg_len, kBufferSize)};
}

bool DatagramBatch::oversize(std::size_t i) const {
  return (in_[i].msg_hdr.msg_flags & MSG_TRUNC) != 0 || in_[i].msg_len > kMaxMessageSize;
}

const sockaddr* DatagramBatch::from(std::size_t i) const {
  return reinterpret_cast<const sockaddr*>(&senders_[i]);
}

socklen_t DatagramBatch::from_length(std::size_t i) const {
  return in_[i].msg_hdr.msg_namelen;
}

void DatagramBatch::Reply(std::size_t i, std::vector<std::uint8_t> message) {
  replies_[queued_] = std::move(message);
  out_vectors_[queued_] = {replies_[queued_].data(), replies_[queued_].size()};
  out_[queued_] = {};
  out_[queued_].msg_hdr.msg_name = &senders_[i];
  out_[queued_].msg_hdr.msg_namelen = in_[i].msg_hdr.msg_namelen;
  out_[queued_].msg_hdr.msg_iov = &out_vectors_[queued_];
  out_[queued_].msg_hdr.msg_iovlen = 1;
  ++queued_;
}

void DatagramBatch::Send(int fd) {
  // A reply that cannot go now is lost, as a datagram may be; the client asks again.
  std::size_t sent = 0;
  while (sent < queued_) {
    const int count = ::sendmmsg(fd, out_.data() + sent, static_cast<unsigned>(queued_ - sent), 0);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      ++sent;  // skip the reply the kernel refused and go on with the rest
      continue;
    }
    sent += static_cast<std::size_t>(count);
  }
  queued_ = 0;
}

}  // namespace hartip
