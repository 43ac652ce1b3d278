#pragma once

// A HART-IP server on loopback with an ephemeral port, serving a simulated device of its own
// from a thread of its own, for the tests that talk to it through sockets. The device belongs
// to the server's thread while it runs; a test reads it only after Stop().

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "frame/dd_data_model.h"
#include "tools/ddhost/device/simulated_device.h"
#include "tools/ddhost/hartip/device_responder.h"
#include "tools/ddhost/hartip/server.h"

namespace testing_support {

class HartIpServer {
 public:
  // `prepare` sets the device up before the server starts; `clock` is what the server's loop
  // takes the time from and waits with.
  explicit HartIpServer(hartip::ServerOptions options = {},
                        const std::function<void(device::SimulatedDevice&)>& prepare = {},
                        hartip::ServerClock& clock = hartip::SystemServerClock())
      : device_(component_), responder_(device_) {
    if (prepare) prepare(device_);
    address_ = responder_.Address();
    options.bind_address = "127.0.0.1";
    options.port = 0;
    server_ = std::make_unique<hartip::Server>(responder_, options, clock);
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
  // After Stop().
  device::SimulatedDevice& device() { return device_; }
  const hartip::ServerCounters& counters() const { return server_->counters(); }
  // The device's long address as it was when the server started.
  const hartip::LongAddress& address() const { return address_; }

 private:
  frame::DDDataModel component_;
  device::SimulatedDevice device_;
  hartip::DeviceResponder responder_;
  hartip::LongAddress address_{};
  std::unique_ptr<hartip::Server> server_;
  std::thread thread_;
};

}  // namespace testing_support
