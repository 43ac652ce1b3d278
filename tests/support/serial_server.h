#pragma once

// The simulated device on a serial line for the tests that talk to it through a port: a
// pseudo-terminal made for it, served from a thread of its own on the real clock. The device
// belongs to the server's thread while it runs; a test reads it only after Stop().

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "frame/dd_data_model.h"
#include "tools/hartio/serial/serial_server.h"
#include "tools/hartio/serial/tty_port.h"
#include "tools/simdevice/device_responder.h"
#include "tools/simdevice/simulated_device.h"

namespace testing_support {

class SerialDeviceServer {
 public:
  explicit SerialDeviceServer(const std::function<void(device::SimulatedDevice&)>& prepare = {})
      : device_(component_), responder_(device_), port_(serial::TtyPort::PseudoTerminal()) {
    if (prepare) prepare(device_);
    server_ = std::make_unique<serial::SerialServer>(
        *port_, std::vector<wire::FrameResponder*>{&responder_}, serial::SerialServeOptions{});
    thread_ = std::thread([this] { server_->Run(); });
  }
  ~SerialDeviceServer() { Stop(); }
  SerialDeviceServer(const SerialDeviceServer&) = delete;
  SerialDeviceServer& operator=(const SerialDeviceServer&) = delete;

  const std::string& path() const { return port_->path(); }
  // "serial:/dev/pts/N" with the settings given ("?poll=3").
  std::string Url(const std::string& settings = "") const { return "serial:" + path() + settings; }
  void Stop() {
    if (thread_.joinable()) {
      server_->Stop();
      thread_.join();
    }
  }
  // After Stop().
  device::SimulatedDevice& device() { return device_; }
  const serial::LineCounters& counters() const { return server_->counters(); }

 private:
  frame::DDDataModel component_;
  device::SimulatedDevice device_;
  device::DeviceResponder responder_;
  std::unique_ptr<serial::TtyPort> port_;
  std::unique_ptr<serial::SerialServer> server_;
  std::thread thread_;
};

// A cable between two pseudo-terminals, as between two serial ports: what one end's program
// sends, the other end's program receives. It carries bytes from a thread of its own.
class PtyCable {
 public:
  PtyCable();
  ~PtyCable();
  PtyCable(const PtyCable&) = delete;
  PtyCable& operator=(const PtyCable&) = delete;

  const std::string& first() const;
  const std::string& second() const;

 private:
  struct Ends;
  std::unique_ptr<Ends> ends_;
  std::thread thread_;
};

}  // namespace testing_support
