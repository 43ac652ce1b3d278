#pragma once

// The HART data-link layer of a primary master on a serial line through a HART modem: each
// request goes out with its preambles, RTS keyed around it; the reply must start within the
// time-out once the request has left the line and must not pause longer than the gap between
// two bytes. Whatever else the line carries is passed over and counted: noise before a frame,
// burst frames, frames of another master, requests. A reply with a wrong check byte, one cut
// short, and a reply in which the device reports that it received the request damaged, are
// counted and the request is tried again, as is silence, up to the retries allowed.
//
// The preambles: 5 in a short frame and to a device that has not told how many it needs; once
// its reply to command 0 or 11 has told it, that many in every long frame to it (or always the
// number the options fix).

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/hartio/links/frame_link.h"
#include "tools/hartio/serial/frame_reader.h"
#include "tools/hartio/serial/serial_options.h"
#include "tools/hartio/serial/tty_port.h"
#include "tools/hartio/wire/poll_clock.h"

namespace serial {

// What the link met on the line; every count since the link was made.
struct LinkCounters {
  std::uint64_t requests = 0;
  std::uint64_t tries = 0;
  std::uint64_t replies = 0;
  std::uint64_t silent_tries = 0;          // no reply started within the time-out
  std::uint64_t wrong_check_bytes = 0;     // a reply whose check byte was wrong
  std::uint64_t cut_frames = 0;            // a frame that stopped in its middle
  std::uint64_t communication_errors = 0;  // the device received the request damaged
  std::uint64_t burst_frames = 0;
  std::uint64_t other_frames = 0;  // replies to another master or address, requests
  std::uint64_t noise_bytes = 0;   // bytes outside any frame
};

class SerialLink : public links::FrameLink {
 public:
  // Opens the port (TtyPort). Throws wire::LinkError.
  explicit SerialLink(const SerialOptions& options,
                      wire::PollClock& clock = wire::SystemPollClock());
  // Over a port opened already.
  SerialLink(std::unique_ptr<TtyPort> port, const SerialOptions& options,
             wire::PollClock& clock = wire::SystemPollClock());

  std::string Where() const override { return port_->Where(); }

  const LinkCounters& counters() const { return counters_; }
  const TtyPort& port() const { return *port_; }
  // The preambles `request` goes out with.
  std::size_t PreamblesFor(const wire::Frame& request) const;

 private:
  links::Transaction Exchange(const wire::Frame& request, links::Persistence persistence) override;
  enum class Outcome : std::uint8_t { Reply, Silent, WrongCheckByte, Cut };

  using Clock = std::chrono::steady_clock;

  void DiscardPendingInput();
  Outcome Receive(const wire::Frame& request, Clock::time_point deadline);
  // Waits until the port has bytes or `until` comes; true when it has bytes.
  bool WaitForBytes(Clock::time_point until);
  void Learn(const wire::Frame& reply);
  std::string Tried(int tries) const;

  std::unique_ptr<TtyPort> port_;
  SerialOptions options_;
  wire::PollClock& clock_;
  FrameReader reader_;
  wire::Frame reply_;
  // What each device asked for, by its long address (master and burst bits clear).
  std::map<wire::LongAddress, std::size_t> device_preambles_;
  LinkCounters counters_;
  // The damaged replies of the present request, for the message when every try fails.
  std::uint64_t damaged_check_ = 0;
  std::uint64_t damaged_cut_ = 0;
  std::uint64_t damaged_reported_ = 0;
};

// The link for `--device serial:…`, with what the port could not do added to `notes`. Throws
// wire::LinkError when the port cannot be opened.
std::unique_ptr<links::FrameLink> OpenSerialLink(const SerialOptions& options,
                                                 std::vector<std::string>& notes);

}  // namespace serial
