#pragma once

// `ddhost ui`: the web configurator's HTTP server. It serves the embedded page and the page's
// JSON interface (docs/web.md) for one session's device, on the loopback address unless told
// otherwise, and stops on SIGINT or SIGTERM.

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "tools/ddhost/host/monitored_device.h"
#include "tools/ddhost/host/session.h"
#include "tools/hartio/links/frame_link.h"

namespace ddhost::web {

struct UiOptions {
  std::string bind_address = "127.0.0.1";
  int port = 8080;  // 0: any free port
  std::chrono::milliseconds refresh_period{1000};
  std::size_t max_streams = 4;           // pages listening for refreshed values at once
  std::chrono::seconds reply_wait{900};  // a step unanswered this long ends its run
  std::string connection;                // where the device is, as the header says it
  std::string store;                     // the device's store, whose trail the page shows
  // A plant (plant_server.h): devices open in pages at once, and how long one stays open unused.
  std::size_t max_device_sessions = 3;
  std::chrono::seconds session_idle{300};
};

class UiServer {
 public:
  // Binds the address; throws UsageError when it cannot. A token is made when the address is not
  // a loopback one.
  UiServer(Session& session, const UiOptions& options);
  ~UiServer();
  UiServer(const UiServer&) = delete;
  UiServer& operator=(const UiServer&) = delete;

  int port() const;
  // The address a person opens, with the token when one is asked for.
  std::string Url() const;
  // Serves until Stop (from another thread or a signal handler).
  void Run();
  void Stop();
  // Runs `work` on the session when the page's host does not use it.
  void WithSession(const std::function<void(Session&)>& work);

  class Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Serves until SIGINT or SIGTERM, after printing where.
void ServeUi(Session& session, const UiOptions& options, std::ostream& out);

// Opens a session with the plant's device of that row. Throws UsageError or DeviceError.
using DeviceOpener = std::function<std::unique_ptr<Session>(const MonitoredDevice& device)>;

// `ddhost ui` on an I/O system (plant_server.h): serves the plant until SIGINT or SIGTERM,
// after printing where. `component` is a session whose component gives the plant page its words,
// `link` leads to the I/O system, `opener` opens a session with one of its devices.
void ServePlantUi(Session& component, links::FrameLink& link, DeviceOpener opener,
                  const UiOptions& options, std::ostream& out);

}  // namespace ddhost::web
