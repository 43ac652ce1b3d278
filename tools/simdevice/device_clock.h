#pragma once

// The time the simulated device's process runs on: seconds since the device was switched on.
// Tests drive a clock of their own by hand, so a process can be replayed byte for byte; ddhost
// gives one-shot subcommands a clock that stands still and `serve` the wall clock.

#include <chrono>

namespace device {

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  // Seconds since the device was switched on; never less than an earlier answer.
  virtual double Seconds() const = 0;
};

// A clock that moves only when told to.
class ManualClock final : public DeviceClock {
 public:
  explicit ManualClock(double seconds = 0) : seconds_(seconds) {}
  double Seconds() const override { return seconds_; }
  void Advance(double seconds) { seconds_ += seconds; }
  void Set(double seconds) { seconds_ = seconds; }

 private:
  double seconds_;
};

// The steady clock, from the moment this clock was made.
class WallClock final : public DeviceClock {
 public:
  WallClock() : start_(std::chrono::steady_clock::now()) {}
  double Seconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace device
