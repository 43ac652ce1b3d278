#pragma once

// One device of a plant behind an I/O system, as the plant monitor (plant_monitor.h) knows it,
// and how it stands in a word.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/hartio/wire/frame.h"

namespace ddhost {

using MonitorClock = std::chrono::steady_clock;

// One device behind the I/O system, as the monitor knows it.
struct MonitoredDevice {
  std::uint16_t index = 0;  // its sub-device index (1 and up; 0 is the I/O system)
  // Who it is, from command 84; `identified` is false until a reply told it.
  bool identified = false;
  wire::LongAddress address{};
  std::uint16_t manufacturer = 0;
  std::uint16_t device_type = 0;  // the expanded device type, as command 84 gives it
  std::uint32_t device_id = 0;
  std::uint8_t universal_revision = 0;
  std::uint8_t device_revision = 0;
  bool described = false;  // whether the component describes its type
  std::string tag;         // the long tag
  // How it stands, from the latest update (a burst message or a poll's reply).
  bool updated = false;   // some update came
  bool answering = true;  // false: the latest poll got no answer
  bool bursting = false;  // its burst messages arrive
  std::uint8_t response_code = 0;
  std::uint8_t device_status = 0;
  bool has_value = false;  // the latest update carried a value
  std::uint8_t unit = 0;   // of `value`, a HART unit code
  float value = 0;
  MonitorClock::time_point last_update{};
  MonitorClock::time_point last_burst{};
  std::uint32_t burst_period_ms = 0;  // between its last two burst messages
  std::uint32_t changes = 0;          // updates that changed what the row shows
  std::uint64_t version = 0;          // the table's version at its last change
};

// The rotation of polls over the devices that do not burst.
struct RotationFigures {
  std::uint64_t cycles = 0;  // rotations completed
  // How long the last complete rotation took, from its first poll to its last reply.
  std::chrono::microseconds last_cycle{0};
  std::size_t polled = 0;    // devices in the rotation at the end of the last
  std::size_t bursting = 0;  // devices whose burst messages arrive
  std::uint64_t polls = 0;   // requests sent
  std::uint64_t bursts = 0;  // burst messages taken
};

// How a device stands, from the gravest: it does not answer, a malfunction, a warning about its
// values, a notice, all well; or nothing has been read of it yet.
enum class Standing { NoAnswer, Fault, Warning, Notice, Ok, Waiting };

Standing StandingOf(const MonitoredDevice& device);
// "no answer", "fault", "warning", "notice", "ok", "waiting"
std::string_view StandingName(Standing standing);

}  // namespace ddhost
