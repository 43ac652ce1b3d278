#pragma once

// The plant page's interface (docs/web.md, "The plant page"): the whole table once, then the
// rows that changed as server-sent events, each event named by the table's version, so that a
// page that reconnects is sent what it missed. One publisher sends to every listening page.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tools/ddhost/host/plant_monitor.h"
#include "tools/ddhost/web/http/event_stream.h"
#include "tools/ddhost/web/http/http_server.h"
#include "tools/ddhost/web/plant_table.h"

namespace ddhost::web {

struct PlantSiteOptions {
  std::string connection;  // where the I/O system is, as the page says it
  std::chrono::milliseconds publish_period{1000};
  std::size_t max_streams = 4;
};

class PlantSite {
 public:
  PlantSite(PlantMonitor& monitor, const PlantWords& words, PlantSiteOptions options);
  ~PlantSite();
  PlantSite(const PlantSite&) = delete;
  PlantSite& operator=(const PlantSite&) = delete;

  // Adds /api/plant and /api/plant/events to `server`.
  void Mount(http::HttpServer& server);
  // The publisher of the pages' events.
  void Start();
  void Stop();

  // The events sent, and their bytes, since the start (for the figures of docs/benchmarks.md).
  std::uint64_t bytes_sent() const { return bytes_sent_; }

 private:
  struct Page {
    std::shared_ptr<http::EventStream> stream;
    std::uint64_t since = 0;  // the version the page holds
    std::uint64_t id = 0;
  };

  void Table(const http::HttpRequest& request, http::HttpResponse& response);
  void Events(const http::HttpRequest& request, http::HttpResponse& response);
  nlohmann::json About() const;
  // The event for a page that holds version `since`; empty when nothing is new.
  std::string Delta(std::uint64_t since, std::uint64_t& version, bool figures_changed);
  void Publish();

  PlantMonitor& monitor_;
  const PlantWords& words_;
  PlantSiteOptions options_;
  std::mutex pages_mutex_;
  std::list<Page> pages_;
  std::uint64_t next_page_ = 1;
  std::vector<MonitoredDevice> changed_;  // the publisher's, reused
  std::atomic<std::uint64_t> bytes_sent_{0};
  std::atomic<bool> stopping_{false};
  std::thread publisher_;
};

}  // namespace ddhost::web
