#pragma once

// The host's watch over a plant behind an I/O system (a gateway): which devices it holds and how
// each stands now. The monitor identifies the I/O system (command 0 at polling address 0: a
// device of universal revision 7 or later that says it bridges to others), asks it how many
// devices it holds (74) and who each is (84), and keeps a row per device. It subscribes to the
// burst messages the server publishes (command 533 through 31) and takes each as an update of
// its device's row; the devices that do not burst are polled in rotation with command 3, one
// request at a time, on the monitor's own link. Rows live in one vector by sub-device index; an
// update that changes what a row shows gives it the table's next version number, so a reader
// asks for what changed since the version it holds.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/ddhost/host/device_fit.h"
#include "tools/ddhost/host/monitored_device.h"
#include "tools/hartio/links/frame_link.h"
#include "tools/hartio/wire/device_identity.h"

namespace ddhost {

struct PlantMonitorOptions {
  // A rotation starts no sooner than this after the last one started, so that a few devices are
  // not asked again and again.
  std::chrono::milliseconds least_cycle{1000};
  // A device counts as bursting while its last burst message is younger than this, or than
  // three of its periods when they are longer.
  std::chrono::milliseconds burst_silence{3000};
};

class PlantMonitor {
 public:
  // `link` leads to the I/O system and outlives the monitor.
  PlantMonitor(links::FrameLink& link, DescribedType component, PlantMonitorOptions options = {});
  ~PlantMonitor();
  PlantMonitor(const PlantMonitor&) = delete;
  PlantMonitor& operator=(const PlantMonitor&) = delete;

  // Asks the device at polling address 0 who it is: its identity when it is an I/O system,
  // nothing when it is a device of its own. Throws wire::LinkError when nothing answers.
  static std::optional<wire::DeviceIdentity> IdentifyIoSystem(links::FrameLink& link);

  // Identifies the I/O system and lists its devices: a row for each index it counts, filled as
  // command 84 tells who is there. Throws DeviceError when the device at polling address 0 is no
  // I/O system, wire::LinkError when the link fails.
  void Discover();
  // Subscribes the link's session to the burst messages; false when the I/O system refuses.
  bool Subscribe();
  // The next step of the rotation at `now`: a device whose summary is to be read again, else the
  // next device that does not burst. Nothing is sent while the rotation waits for its next start;
  // returns when the next step is due.
  MonitorClock::time_point Step(MonitorClock::time_point now);
  // A burst frame the link heard at `now`.
  void TakeBurst(const wire::Frame& burst, MonitorClock::time_point now);
  // Reads device `index`'s summary again (its tag may have changed), in the rotation's next step.
  void Reread(std::uint16_t index);

  // Discovers, subscribes and goes on with the rotation and the burst messages until Stop; a
  // failing link is tried again after a pause. Meant for a thread of its own.
  void Run();
  void Stop() { stop_ = true; }

  // The I/O system, once discovered.
  std::optional<wire::DeviceIdentity> io_system() const;
  // What went wrong last in Run, while it goes wrong; empty when all is well.
  std::string trouble() const;
  std::size_t size() const;
  std::uint64_t version() const;
  // Copies the rows that changed after version `since` (every row for 0) into `rows`; returns
  // the table's version they are of.
  std::uint64_t ChangedSince(std::uint64_t since, std::vector<MonitoredDevice>& rows) const;
  std::optional<MonitoredDevice> Device(std::uint16_t index) const;
  RotationFigures rotation() const;

 private:
  // Under mutex_.
  MonitoredDevice* Row(std::uint16_t index);
  // The row shows something new: it takes the table's next version.
  void Touch(MonitoredDevice& row);
  bool Bursting(const MonitoredDevice& row, MonitorClock::time_point now) const;
  // Takes a reply (or a burst message) of `command` as the row's update; true when it changed
  // what the row shows.
  bool Update(MonitoredDevice& row, std::uint8_t command, std::span<const std::uint8_t> reply_data,
              MonitorClock::time_point now);
  MonitoredDevice* RowAt(const wire::LongAddress& address);

  void ReadSummary(std::uint16_t index);
  void Poll(std::uint16_t index, MonitorClock::time_point now);
  void Trouble(std::string text);

  links::FrameLink& link_;
  DescribedType component_;
  PlantMonitorOptions options_;
  std::atomic<bool> stop_{false};

  mutable std::mutex mutex_;
  std::optional<wire::DeviceIdentity> io_system_;
  std::vector<MonitoredDevice> rows_;  // rows_[i] is sub-device index i + 1
  // The rows by long address (its 38 bits): a burst message finds its row.
  std::unordered_map<std::uint64_t, std::uint32_t> by_address_;
  std::uint64_t version_ = 0;
  std::vector<std::uint16_t> rereads_;
  RotationFigures figures_;
  std::string trouble_;

  // The rotation's place (under mutex_ too).
  std::size_t next_ = 0;
  MonitorClock::time_point cycle_start_{};
  MonitorClock::time_point next_cycle_{};
  bool cycle_open_ = false;
  std::uint64_t subscribed_session_ = 0;
};

}  // namespace ddhost
