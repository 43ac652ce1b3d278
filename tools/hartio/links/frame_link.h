#pragma once

// One link to a HART loop or network, as a master sees it: hand over a request frame, get back
// the frame that answers it, or nothing when no device answered. Each kind of link (the devices
// in this process, a HART-IP session, a serial line through a HART modem) keeps its own
// data-link rules to itself: preambles, time-outs, retries, sessions. What lies above it (the
// device's identity, long addresses, the component's commands) is the same for all of them.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/hartio/wire/frame.h"

namespace links {

// What became of one request.
struct Transaction {
  // The frame that answers the request; nothing when no device answered.
  std::optional<wire::Frame> reply;
  // Without a reply: what the link tried, for a message ("4 tries of 303 ms").
  std::string tried;
  // Without a reply: whether something did answer, but never readably (every reply damaged).
  bool heard = false;
};

// How hard a link tries before it reports silence.
enum class Persistence : std::uint8_t {
  // Every try the link's settings allow: a device that is known to be there.
  AllTries,
  // One try when it stays silent (a damaged reply is still tried again): polling an address
  // where there may be nobody, so that an empty loop costs one time-out per address.
  OneTryIfSilent,
};

class FrameLink {
 public:
  virtual ~FrameLink() = default;
  // Sends one request frame (a master-to-device frame from the primary master) and waits for
  // the reply that answers it. Throws wire::LinkError when the link itself fails (the port
  // went away, the server refused, a reply that cannot be read where nothing else can come).
  Transaction Transact(const wire::Frame& request,
                       Persistence persistence = Persistence::AllTries) {
    return Exchange(request, persistence);
  }
  // Where the link leads, for messages: "serial:/dev/ttyUSB0", "127.0.0.1:5094 (UDP)".
  virtual std::string Where() const = 0;

  // Burst frames: what devices in burst mode send on their own, period after period, and what a
  // server publishes to a session that subscribed to them. Each burst frame the link hears while
  // it transacts or listens goes to `listener`, on that thread. A link that hears none (the
  // default) never calls it.
  using BurstListener = std::function<void(const wire::Frame& burst)>;
  virtual void OnBurst(BurstListener listener) { (void)listener; }
  // Waits until `deadline` for burst frames without sending a request; with `gather`, waking once
  // a gather for whatever came meanwhile rather than once a frame. Throws wire::LinkError when the
  // link fails. A link that hears none just waits.
  virtual void Listen(std::chrono::steady_clock::time_point deadline,
                      std::chrono::milliseconds gather = std::chrono::milliseconds(0));
  // Counts the sessions the link has opened (a HART-IP server may end one, and the link opens
  // another): what belonged to the last one, such as a subscription, is gone when it changes.
  virtual std::uint64_t sessions_opened() const { return 1; }

 private:
  // What Transact does, by the link's own rules.
  virtual Transaction Exchange(const wire::Frame& request, Persistence persistence) = 0;
};

// Whether `reply` answers `request`: a device-to-master frame with the same command, to the
// same address (the same polling address for a short frame, the same device for a long one)
// and the same master.
bool Answers(const wire::Frame& reply, const wire::Frame& request);

// A request frame from the primary master: a short frame to a polling address, or a long frame
// to a device's long address.
wire::Frame ShortRequest(std::uint8_t polling_address, std::uint8_t command);
wire::Frame LongRequest(const wire::LongAddress& device, std::uint8_t command,
                        std::vector<std::uint8_t> data = {});

}  // namespace links
