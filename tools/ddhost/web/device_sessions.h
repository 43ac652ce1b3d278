#pragma once

// The devices of a plant, each opened in a session of its own when its configurator is asked for
// under /device/INDEX/: the same page and interface as `ddhost ui` on one device, reaching the
// device by its long address through the plant's server. A session no page has used for a while
// is closed; so is the one used least long ago when another must open and no place is left.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "tools/ddhost/host/plant_monitor.h"
#include "tools/ddhost/host/session.h"
#include "tools/ddhost/web/device_site.h"
#include "tools/ddhost/web/page_server.h"
#include "tools/ddhost/web/ui_server.h"

namespace ddhost::web {

struct DeviceSessionOptions {
  DeviceSiteOptions site;  // for every device's site; its connection names the device
  std::size_t max_sessions = 3;
  std::chrono::seconds idle{300};  // a session without a request or a listening page this long
};

class DeviceSessions {
 public:
  DeviceSessions(PlantMonitor& monitor, DeviceOpener opener, DeviceSessionOptions options);
  // Closes every session.
  ~DeviceSessions();
  DeviceSessions(const DeviceSessions&) = delete;
  DeviceSessions& operator=(const DeviceSessions&) = delete;

  // Adds /device/INDEX/ (the page) and the interface under it to `server`.
  void Mount(PageServer& server);
  // The janitor that closes idle sessions and tells the monitor of runs that may have written.
  void Start();
  void Stop();

  // Sessions open now.
  std::size_t open();
  // Closes what is idle at `now`; tells the monitor to read again the summary of a device whose
  // page ran something.
  void Tidy(std::chrono::steady_clock::time_point now);

 private:
  // A device's session and the site over it; the site goes first.
  struct OpenDevice {
    OpenDevice(std::unique_ptr<Session> opened, DeviceSiteOptions options)
        : session(std::move(opened)), site(*session, std::move(options)) {}
    std::unique_ptr<Session> session;
    DeviceSite site;
  };
  struct Entry {
    std::mutex opening;                  // held while the session opens
    std::shared_ptr<OpenDevice> device;  // under mutex_
    std::uint64_t runs_seen = 0;         // under mutex_
  };

  std::shared_ptr<DeviceSite> Find(const http::HttpRequest& request, http::HttpResponse& response);
  std::shared_ptr<OpenDevice> Open(std::uint16_t index, http::HttpResponse& response);
  // Whether nothing uses the device now: no listening page, no request, no run.
  static bool Unused(const std::shared_ptr<OpenDevice>& device);
  // Under mutex_: closes the unused device used least long ago; false when every one is in use.
  bool CloseLeastUsed();

  PlantMonitor& monitor_;
  DeviceOpener opener_;
  DeviceSessionOptions options_;
  std::mutex mutex_;
  std::map<std::uint16_t, std::shared_ptr<Entry>> entries_;
  std::mutex stop_mutex_;
  std::condition_variable stop_signal_;
  bool stopping_ = false;
  std::thread janitor_;
};

}  // namespace ddhost::web
