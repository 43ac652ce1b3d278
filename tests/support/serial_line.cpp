#include "support/serial_line.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "tools/hartio/serial/line_timing.h"

namespace testing_support {
namespace {

// The longest a hand-over across the pseudo-terminal may take before the test gives up.
constexpr int kHandOverMs = 5000;

constexpr std::uint8_t kNoise[] = {0x00, 0x13, 0xFF, 0x7E, 0xFF, 0x55};

std::vector<std::uint8_t> Encoded(const wire::Frame& frame) {
  std::vector<std::uint8_t> bytes(5, wire::kPreamble);
  const std::vector<std::uint8_t> encoded = wire::EncodeFrame(frame);
  bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  return bytes;
}

// Another frame on the line in front of the reply: the same reply as the secondary master would
// get it, or a burst frame of the same device.
std::vector<std::uint8_t> Intruder(const std::vector<std::uint8_t>& reply, Fault fault) {
  const wire::DecodedFrame decoded = wire::DecodeFrame(reply);
  wire::Frame frame = decoded.frame;
  if (fault == Fault::OtherMasterFirst) {
    frame.address[0] = static_cast<std::uint8_t>(frame.address[0] & ~wire::kPrimaryMaster);
  } else {
    frame.kind = wire::FrameKind::Burst;
    frame.address[0] |= wire::kBurstMode;
  }
  return Encoded(frame);
}

}  // namespace

PtyPair::PtyPair() {
  char name[128] = {};
  if (::openpty(&line_, &host_, name, nullptr, nullptr) != 0) {
    throw std::runtime_error("openpty failed");
  }
  path_ = name;
  termios raw{};
  ::tcgetattr(line_, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(line_, TCSANOW, &raw);
  ::tcgetattr(host_, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(host_, TCSANOW, &raw);
  ::fcntl(line_, F_SETFL, ::fcntl(line_, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair() {
  ::close(line_);
  ::close(host_);
}

std::size_t PtyPair::WaitingAtHost() const {
  int waiting = 0;
  ::ioctl(host_, FIONREAD, &waiting);
  return static_cast<std::size_t>(waiting);
}

ScriptedLine::ScriptedLine(PtyPair& pty, std::vector<wire::FrameResponder*> devices,
                           std::function<std::uint64_t()> host_sent,
                           std::function<std::uint64_t()> host_read)
    : pty_(pty),
      devices_(std::move(devices)),
      host_sent_(std::move(host_sent)),
      host_read_(std::move(host_read)) {}

void ScriptedLine::Schedule(std::vector<std::uint8_t> reply, LineClock::time_point request_end) {
  const Fault fault = faults_.empty() ? Fault::None : faults_.front();
  if (!faults_.empty()) faults_.pop_front();
  std::vector<std::uint8_t> bytes;
  switch (fault) {
    case Fault::Silence:
      return;
    case Fault::NoiseBefore:
      bytes.assign(std::begin(kNoise), std::end(kNoise));
      break;
    case Fault::OtherMasterFirst:
    case Fault::BurstFirst:
      bytes = Intruder(reply, fault);
      break;
    case Fault::WrongCheckByte:
      reply.back() ^= 0x5A;
      break;
    case Fault::Cut:
      reply.resize(reply.size() - 4);
      break;
    default:
      break;
  }
  bytes.insert(bytes.end(), reply.begin(), reply.end());
  const std::size_t frames_end = bytes.size();
  if (fault == Fault::NoiseAfter) bytes.insert(bytes.end(), std::begin(kNoise), std::end(kNoise));
  const auto spacing =
      fault == Fault::SlowBytes
          ? std::chrono::duration_cast<LineClock::duration>(slow_gap)
          : std::chrono::duration_cast<LineClock::duration>(serial::CharacterTimes(1));
  LineClock::time_point at = request_end + turnaround;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    due_.push_back({at, bytes[i], i < frames_end});
    at += spacing;
  }
}

void ScriptedLine::Act(LineClock::time_point now) {
  // Everything the host has sent, as it arrives.
  for (;;) {
    std::uint8_t buffer[512];
    const ssize_t n = ::read(pty_.line(), buffer, sizeof buffer);
    if (n > 0) {
      received_ += static_cast<std::uint64_t>(n);
      std::vector<std::uint8_t> bytes(buffer, buffer + n);
      if (!faults_.empty() && faults_.front() == Fault::DamagedRequest) {
        // The fault is this request's: its reply (a communication error) comes undisturbed.
        faults_.front() = Fault::None;
        bytes.back() ^= 0x5A;
      }
      // The line plays one exchange at a time: a new request ends what is left of a reply the
      // host stopped listening to (noise on the line goes on).
      std::erase_if(due_, [](const Due& due) { return due.from_device; });
      for (std::vector<std::uint8_t>& reply : devices_.Take(bytes)) Schedule(std::move(reply), now);
      continue;
    }
    if (received_ >= host_sent_()) break;
    pollfd fd{pty_.line(), POLLIN, 0};
    if (::poll(&fd, 1, kHandOverMs) <= 0) throw std::runtime_error("the host's bytes never came");
  }
  // What is due, and its arrival at the host's end.
  std::size_t wrote = 0;
  while (!due_.empty() && due_.front().at <= now) {
    const std::uint8_t byte = due_.front().byte;
    if (::write(pty_.line(), &byte, 1) != 1) throw std::runtime_error("cannot write the line");
    due_.pop_front();
    ++wrote;
  }
  written_ += wrote;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHandOverMs);
  while (host_read_() + pty_.WaitingAtHost() < written_) {
    if (std::chrono::steady_clock::now() > give_up) {
      throw std::runtime_error("the line's bytes never reached the host");
    }
    std::this_thread::yield();
  }
}

std::optional<LineClock::time_point> ScriptedLine::Next() const {
  if (due_.empty()) return std::nullopt;
  return due_.front().at;
}

int DrivenClock::Wait(pollfd* fds, std::size_t count, int timeout_ms) {
  // Without a line to play, a wait without end waits for the descriptors themselves (bounded).
  if (line_ == nullptr && timeout_ms < 0) {
    const int ready = ::poll(fds, static_cast<nfds_t>(count), kHandOverMs);
    if (ready == 0) throw std::runtime_error("nothing came to wait for");
    return ready;
  }
  const Clock::time_point deadline =
      timeout_ms < 0 ? Clock::time_point::max() : now_ + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (line_ != nullptr) line_->Act(now_);
    const int ready = ::poll(fds, static_cast<nfds_t>(count), 0);
    if (ready != 0) return ready;
    const std::optional<Clock::time_point> next = line_ ? line_->Next() : std::nullopt;
    if (next && *next <= deadline) {
      if (*next > now_) now_ = *next;
      continue;
    }
    if (timeout_ms < 0) throw std::runtime_error("the link would wait for ever");
    now_ = deadline;
    return 0;
  }
}

}  // namespace testing_support
