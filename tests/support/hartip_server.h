#pragma once

// A HART-IP server on loopback with an ephemeral port, serving a simulated device of its own
// from a thread of its own, for the tests that talk to it through sockets. The device belongs
// to the server's thread while it runs; a test reads it only after Stop().

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "frame/dd_data_model.h"
#include "tools/hartio/hartip/server.h"
#include "tools/simdevice/device_responder.h"
#include "tools/simdevice/simulated_device.h"

namespace testing_support {

// A reply that a test puts in the device's place for one request (command and request data), or
// nothing to let the device answer.
using Interception = std::function<std::optional<std::vector<std::uint8_t>>(
    std::uint8_t command, std::span<const std::uint8_t> data)>;

class HartIpServer {
 public:
  // `prepare` sets the device up before the server starts; `clock` is what the server's loop
  // takes the time from and waits with.
  explicit HartIpServer(hartip::ServerOptions options = {},
                        const std::function<void(device::SimulatedDevice&)>& prepare = {},
                        wire::PollClock& clock = wire::SystemPollClock())
      : device_(component_), responder_(device_), front_(responder_) {
    if (prepare) prepare(device_);
    address_ = responder_.Address();
    options.bind_address = "127.0.0.1";
    options.port = 0;
    server_ = std::make_unique<hartip::Server>(front_, options, clock);
    thread_ = std::thread([this] { server_->Run(); });
  }
  ~HartIpServer() { Stop(); }
  HartIpServer(const HartIpServer&) = delete;
  HartIpServer& operator=(const HartIpServer&) = delete;

  std::uint16_t port() const { return server_->endpoint().port; }
  // "hartip://127.0.0.1:PORT" with the settings given ("?transport=tcp").
  std::string Url(const std::string& settings = "") const {
    return "hartip://127.0.0.1:" + std::to_string(port()) + settings;
  }
  void Stop() {
    if (thread_.joinable()) {
      server_->Stop();
      thread_.join();
    }
  }
  // From now on the device's answers go through `interception` first.
  void Intercept(Interception interception) {
    std::lock_guard lock(front_.mutex);
    front_.interception = std::move(interception);
  }

  // After Stop().
  device::SimulatedDevice& device() { return device_; }
  const hartip::ServerCounters& counters() const { return server_->counters(); }
  // The device's long address as it was when the server started.
  const wire::LongAddress& address() const { return address_; }

 private:
  // The device's responder behind the test's interception.
  struct Front : wire::FrameResponder {
    explicit Front(device::DeviceResponder& responder) : device(responder) {}
    bool Addressed(const wire::Frame& request) override { return device.Addressed(request); }
    std::optional<std::vector<std::uint8_t>> Answer(std::uint8_t command,
                                                    std::span<const std::uint8_t> data) override {
      {
        std::lock_guard lock(mutex);
        if (interception) {
          if (auto reply = interception(command, data)) return reply;
        }
      }
      return device.Answer(command, data);
    }
    std::uint8_t DeviceStatus() override { return device.DeviceStatus(); }
    std::size_t ResponsePreambles() override { return device.ResponsePreambles(); }

    device::DeviceResponder& device;
    std::mutex mutex;
    Interception interception;
  };

  frame::DDDataModel component_;
  device::SimulatedDevice device_;
  device::DeviceResponder responder_;
  Front front_;
  wire::LongAddress address_{};
  std::unique_ptr<hartip::Server> server_;
  std::thread thread_;
};

}  // namespace testing_support
