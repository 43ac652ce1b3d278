#pragma once

// A simulated device whose process runs on a clock the test moves by hand, and the bytes of its
// answers.

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "frame/dd_data_model.h"
#include "tools/simdevice/device_clock.h"
#include "tools/simdevice/simulated_device.h"

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

struct LiveDevice {
  // The factory device with `sets` applied; started on the clock at 0 unless `start` is false.
  explicit LiveDevice(std::vector<std::pair<const char*, host::Variant>> sets = {},
                      bool start = true) {
    for (auto& [name, value] : sets) device.Set(name, std::move(value));
    if (start) device.Start(clock);
  }

  // The reply's bytes (response code, device status, data); empty when the device is silent.
  Bytes Send(std::int32_t command, const Bytes& request = {}) {
    return device.Answer(command, request).value_or(Bytes{});
  }
  // Moves the clock on and lets the device follow it, as its next answer would.
  void Advance(double seconds) {
    clock.Advance(seconds);
    device.Sync();
  }
  double Number(const char* name) const { return device.Get(name).ToNumber(); }

  frame::DDDataModel component;
  device::SimulatedDevice device{component};
  device::ManualClock clock;
};

// The big-endian float at `at`.
inline float FloatAt(const Bytes& bytes, std::size_t at) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) bits = bits << 8 | bytes.at(at + i);
  return std::bit_cast<float>(bits);
}

inline Bytes FloatBytes(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace testing_support
