#pragma once

// `ddhost ui` on an I/O system (a gateway): the plant page at the root (plant_site.h), every
// device's configurator under /device/INDEX/ (device_sessions.h), and the monitor that keeps the
// plant's table, on a link of its own to the I/O system.

#include <iosfwd>
#include <memory>
#include <thread>

#include "tools/ddhost/host/plant_monitor.h"
#include "tools/ddhost/web/device_sessions.h"
#include "tools/ddhost/web/page_server.h"
#include "tools/ddhost/web/plant_site.h"
#include "tools/ddhost/web/ui_server.h"

namespace ddhost::web {

class PlantServer {
 public:
  // `component` is a session whose component gives the table its words (unit names, status
  // texts, the type it describes); `link` leads to the I/O system; `opener` opens a device's
  // session. Each outlives the server. Binds the address; throws UsageError when it cannot.
  PlantServer(Session& component, links::FrameLink& link, DeviceOpener opener,
              const UiOptions& options, PlantMonitorOptions monitor = {});
  ~PlantServer();
  PlantServer(const PlantServer&) = delete;
  PlantServer& operator=(const PlantServer&) = delete;

  int port() const { return server_.port(); }
  std::string Url() const { return server_.Url(); }
  // Serves until Stop (from another thread or a signal handler).
  void Run();
  void Stop() { server_.http().Stop(); }

  PlantMonitor& monitor() { return monitor_; }
  PlantSite& site() { return site_; }
  DeviceSessions& devices() { return devices_; }
  http::HttpServer& http() { return server_.http(); }

 private:
  PageServer server_;
  PlantWords words_;
  PlantMonitor monitor_;
  PlantSite site_;
  DeviceSessions devices_;
};

}  // namespace ddhost::web
