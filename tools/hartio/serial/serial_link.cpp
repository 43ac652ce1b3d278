/*
 * Runs the primary master's side of each exchange over a TtyPort. Exchange builds the preambles
 * and encoded request once, and on every try clears the line with DiscardPendingInput, sends, and
 * lets Receive feed bytes into the shared FrameReader until a frame answering the request
 * completes, a pause longer than the gap cuts a frame, or the deadline passes. The Outcome decides
 * whether to retry. counters_ add up over the link's life, while the damaged_ counts are reset for
 * each request and feed Tried's message. Learn stores each device's preamble count from its
 * command 0 or 11 reply, and PreamblesFor uses it for later long frames to that device.
 */
#include "tools/hartio/serial/serial_link.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tools/hartio/serial/line_timing.h"
#include "tools/hartio/wire/device_identity.h"
#include "tools/hartio/wire/hart_link.h"

namespace serial {
namespace {

// Top bit of a reply's first data byte; Exchange reads it as the device saying the request reached
// it damaged.
constexpr std::uint8_t kCommunicationError = 0x80;

// Clears the master and burst bits so that a request's address finds the same key whichever master
// sends it, matching how device_preambles_ keys are kept.
wire::LongAddress DeviceBits(wire::LongAddress address) {
  address[0] &= static_cast<std::uint8_t>(~(wire::kPrimaryMaster | wire::kBurstMode));
  return address;
}

// Count(1, "try", "tries") gives "1 try"; 0 and 3 give "0 tries" and "3 tries".
std::string Count(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// The port's notes, such as a missing parity setting or missing modem lines, are passed on to the
// caller.
std::unique_ptr<links::FrameLink> OpenSerialLink(const SerialOptions& options,
                                                 std::vector<std::string>& notes) {
  auto link = std::make_unique<SerialLink>(options);
  notes.insert(notes.end(), link->port().notes().begin(), link->port().notes().end());
  return link;
}

SerialLink::SerialLink(const SerialOptions& options, wire::PollClock& clock)
    : SerialLink(std::make_unique<TtyPort>(options.path, options.rts), options, clock) {}

SerialLink::SerialLink(std::unique_ptr<TtyPort> port, const SerialOptions& options,
                       wire::PollClock& clock)
    : port_(std::move(port)), options_(options), clock_(clock) {}

// A count fixed in the options wins over everything. Only long-address requests are looked up, so
// short frames and unknown devices get 5.
std::size_t SerialLink::PreamblesFor(const wire::Frame& request) const {
  if (options_.preambles) return *options_.preambles;
  if (request.long_address) {
    const auto known = device_preambles_.find(DeviceBits(request.address));
    if (known != device_preambles_.end()) return known->second;
  }
  return kDefaultPreambles;
}

// Replies to other commands, and identity data that ReadIdentity cannot read, leave the map as it
// was. A later reply overwrites an earlier count. A device asking for 1 preamble gets 2; one
// asking for more than kMaxPreambles gets kMaxPreambles.
void SerialLink::Learn(const wire::Frame& reply) {
  if (reply.command != wire::kReadUniqueIdentifier &&
      reply.command != wire::kReadUniqueIdentifierWithTag) {
    return;
  }
  if (const std::optional<wire::DeviceIdentity> identity = wire::ReadIdentity(reply.data)) {
    device_preambles_[identity->long_address] = std::clamp<std::size_t>(
        identity->request_preambles, kStartOfMessagePreambles, wire::kMaxPreambles);
  }
}

// With 4 tries, a 303 ms time-out, 1 bad check byte and 2 cut replies this gives "4 tries of 303
// ms (1 reply with a wrong check byte, 2 replies cut short)".
std::string SerialLink::Tried(int tries) const {
  std::string text = Count(static_cast<std::uint64_t>(tries), "try", "tries") + " of " +
                     std::to_string(options_.timeout.count()) + " ms";
  std::vector<std::string> damaged;
  if (damaged_check_ > 0) {
    damaged.push_back(Count(damaged_check_, "reply", "replies") + " with a wrong check byte");
  }
  if (damaged_cut_ > 0) damaged.push_back(Count(damaged_cut_, "reply", "replies") + " cut short");
  if (damaged_reported_ > 0) {
    damaged.push_back(Count(damaged_reported_, "reply", "replies") +
                      " telling that the request arrived damaged");
  }
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    text += (i == 0 ? " (" : ", ") + damaged[i];
  }
  if (!damaged.empty()) text += ")";
  return text;
}

links::Transaction SerialLink::Exchange(const wire::Frame& request,
                                        links::Persistence persistence) {
  ++counters_.requests;
  std::vector<std::uint8_t> bytes(PreamblesFor(request), wire::kPreamble);
  const std::vector<std::uint8_t> frame = wire::EncodeFrame(request);
  bytes.insert(bytes.end(), frame.begin(), frame.end());
  // Reset here so that Tried and heard describe only this request's tries.
  damaged_check_ = damaged_cut_ = damaged_reported_ = 0;
  // The default of 3 retries gives 4 tries.
  const int tries = options_.retries + 1;
  links::Transaction transaction;
  int tried = 0;
  while (tried < tries) {
    ++tried;
    ++counters_.tries;
    // Leftover bytes from before this try could otherwise begin a false frame or collide with the
    // request.
    DiscardPendingInput();
    const Clock::time_point start = clock_.Now();
    port_->Send(bytes);
    // A USB adapter may report the bytes sent before they have left; the line takes its time
    // either way, and the device's time to answer starts at its end.
    const Clock::time_point sent = std::max(clock_.Now(), start + CharacterTimes(bytes.size()));
    // The reply's time-out runs from the moment the request has left the line.
    switch (Receive(request, sent + options_.timeout)) {
      case Outcome::Reply:
        // A reply reporting a communication error is retried while tries remain. On the last try
        // it is returned like any reply, counted and learned from.
        if (!reply_.data.empty() && (reply_.data[0] & kCommunicationError) != 0) {
          ++counters_.communication_errors;
          ++damaged_reported_;
          if (tried < tries) continue;
        }
        ++counters_.replies;
        Learn(reply_);
        transaction.reply = reply_;
        return transaction;
      case Outcome::Silent:
        ++counters_.silent_tries;
        // With this persistence, silence ends the request after one try; only tried is set, and
        // heard stays at its default.
        if (persistence == links::Persistence::OneTryIfSilent) {
          transaction.tried = Tried(tried);
          return transaction;
        }
        continue;
      // Damaged replies are always retried, whatever the persistence.
      case Outcome::WrongCheckByte:
        ++counters_.wrong_check_bytes;
        ++damaged_check_;
        continue;
      case Outcome::Cut:
        ++counters_.cut_frames;
        ++damaged_cut_;
        continue;
    }
  }
  // Every try failed. heard tells that something answered, though damaged, as opposed to silence
  // on every try.
  transaction.tried = Tried(tried);
  transaction.heard = damaged_check_ + damaged_cut_ + damaged_reported_ > 0;
  return transaction;
}

// When bytes are waiting, keeps reading until the line has paused for one gap, but for at most one
// time-out. With a 50 ms gap and a 303 ms time-out, noise every 20 ms is read for 303 ms and then
// given up on. Dropping the reader's frame keeps stray bytes out of the next Receive.
void SerialLink::DiscardPendingInput() {
  std::size_t discarded = port_->ReadAvailable().size();
  if (discarded > 0) {
    // The line is busy (the tail of a reply, another master's traffic, noise): wait until it has
    // been quiet for one gap, but no longer than one time-out.
    const Clock::time_point limit = clock_.Now() + options_.timeout;
    while (clock_.Now() < limit && WaitForBytes(std::min(limit, clock_.Now() + options_.gap))) {
      discarded += port_->ReadAvailable().size();
    }
  }
  counters_.noise_bytes += discarded;
  reader_.DropFrame();
}

// Rounding up keeps it from waking just before `until` and spinning: 0.4 ms left becomes 1 ms.
// EINTR and early wake-ups loop with the time left recomputed, so false comes only from a
// zero-wait poll that found nothing.
bool SerialLink::WaitForBytes(Clock::time_point until) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - clock_.Now());
    const int timeout_ms = static_cast<int>(std::max<std::int64_t>(0, left.count()));
    pollfd fd{port_->fd(), POLLIN, 0};
    const int ready = clock_.Wait(&fd, 1, timeout_ms);
    if (ready > 0) return true;  // bytes, or a hang-up that the next read reports
    if (ready < 0 && errno != EINTR) {
      throw wire::LinkError("cannot wait for " + Where() + ": " + std::strerror(errno));
    }
    // A look without waiting that found nothing: the time is up.
    if (timeout_ms == 0) return false;
  }
}

SerialLink::Outcome SerialLink::Receive(const wire::Frame& request, Clock::time_point deadline) {
  reader_.DropFrame();
  const std::size_t noise_before = reader_.noise();
  Clock::time_point last_byte = clock_.Now();
  Outcome outcome = Outcome::Silent;
  bool done = false;
  while (!done) {
    // Once a frame has begun, only the gap limits it: a reply that starts before the deadline may
    // end after it.
    const Clock::time_point until = reader_.InFrame() ? last_byte + options_.gap : deadline;
    if (!WaitForBytes(until)) {
      // A frame left unfinished at the gap is a cut frame; with no frame begun, the outcome stays
      // Silent even if other frames were heard.
      if (reader_.InFrame()) {
        reader_.DropFrame();
        outcome = Outcome::Cut;
      }
      break;
    }
    const std::vector<std::uint8_t> bytes = port_->ReadAvailable();
    last_byte = clock_.Now();
    for (std::size_t i = 0; i < bytes.size() && !done; ++i) {
      // Push returns true only when a frame is complete.
      if (!reader_.Push(bytes[i])) continue;
      const wire::Frame& frame = reader_.frame();
      // A frame that does not answer the request is only counted, even with a wrong check byte;
      // WrongCheckByte is only for a reply to this request.
      if (links::Answers(frame, request)) {
        if (reader_.check_ok()) {
          reply_ = frame;
          outcome = Outcome::Reply;
        } else {
          outcome = Outcome::WrongCheckByte;
        }
        // What follows the reply in these bytes is no part of it.
        counters_.noise_bytes += bytes.size() - i - 1;
        done = true;
      } else if (frame.kind == wire::FrameKind::Burst) {
        ++counters_.burst_frames;
      } else {
        ++counters_.other_frames;
      }
    }
    // Noise that goes on past the time-out does not hold the link.
    if (!done && !reader_.InFrame() && clock_.Now() >= deadline) break;
  }
  // The reader's noise count grows by the bytes it found outside any frame; only this call's share
  // is added.
  counters_.noise_bytes += reader_.noise() - noise_before;
  return outcome;
}

}  // namespace serial
