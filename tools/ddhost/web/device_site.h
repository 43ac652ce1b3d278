#pragma once

// The configurator's interface for one device (docs/web.md): the reads, runs and event stream of
// one session's page, with the host behind them (ui_host.h). A page server serves one site at its
// root (`ddhost ui` on a device) or one per device of a plant under /device/INDEX/.

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/ddhost/host/session.h"
#include "tools/ddhost/web/http/event_stream.h"
#include "tools/ddhost/web/http/http_server.h"
#include "tools/ddhost/web/ui_host.h"

namespace ddhost::web {

struct DeviceSiteOptions {
  std::chrono::milliseconds refresh_period{1000};
  std::size_t max_streams = 4;           // pages listening for refreshed values at once
  std::chrono::seconds reply_wait{900};  // a step unanswered this long ends its run
  std::string connection;                // where the device is, as the header says it
  std::string store;                     // the device's store, whose trail the page shows
  std::string plant;                     // the plant page's address, when the device is a plant's
};

class DeviceSite {
 public:
  DeviceSite(Session& session, DeviceSiteOptions options);
  // Stops the refresh and the publisher.
  ~DeviceSite();
  DeviceSite(const DeviceSite&) = delete;
  DeviceSite& operator=(const DeviceSite&) = delete;

  // Which site a request is for; null when there is none, with the response filled.
  using Finder =
      std::function<std::shared_ptr<DeviceSite>(const http::HttpRequest&, http::HttpResponse&)>;
  // Adds the interface's routes to `server`, each under `prefix` (a pattern of the path before
  // /api/…, whose groups `find` reads).
  static void Mount(http::HttpServer& server, const std::string& prefix, Finder find);

  // The refresh cycle and the publisher of the pages' events.
  void Start();
  void Stop();

  UiHost& host() { return host_; }
  // Pages that listen now.
  std::size_t Listening();
  // When a request last came for this site.
  std::chrono::steady_clock::time_point last_used();

 private:
  // A page that listens for the refresh cycle's values.
  struct Page {
    std::shared_ptr<http::EventStream> stream;
    std::set<std::string> names;
    Language language;
    UiHost::WatchId watch;
  };
  using Handler = void (DeviceSite::*)(const http::HttpRequest&, http::HttpResponse&);

  void Read(
      http::HttpResponse& response,
      const std::function<std::optional<nlohmann::json>(Session&, const ReadFailures&)>& read);
  void Step(http::HttpResponse& response, bool started);

  void Icon(const http::HttpRequest&, http::HttpResponse& response);
  void Info(const http::HttpRequest&, http::HttpResponse& response);
  void Header(const http::HttpRequest& request, http::HttpResponse& response);
  void Menu(const http::HttpRequest& request, http::HttpResponse& response);
  void Variable(const http::HttpRequest& request, http::HttpResponse& response);
  void Diagnostics(const http::HttpRequest& request, http::HttpResponse& response);
  void Audit(const http::HttpRequest&, http::HttpResponse& response);
  void Trend(const http::HttpRequest& request, http::HttpResponse& response);
  void State(const http::HttpRequest&, http::HttpResponse& response);
  void Compare(const http::HttpRequest& request, http::HttpResponse& response);
  void Edit(const http::HttpRequest& request, http::HttpResponse& response);
  void Apply(const http::HttpRequest& request, http::HttpResponse& response);
  void RunMethod(const http::HttpRequest& request, http::HttpResponse& response);
  void Dialog(const http::HttpRequest& request, http::HttpResponse& response);
  void AnswerDialog(const http::HttpRequest& request, http::HttpResponse& response);
  void Connection(const http::HttpRequest& request, http::HttpResponse& response);
  void Events(const http::HttpRequest& request, http::HttpResponse& response);

  std::vector<Page> Pages();
  void PublishCycles();
  void Publish(const Page& page, std::uint64_t cycle);

  DeviceSiteOptions options_;
  UiHost host_;
  std::vector<unsigned char> icon_;
  std::mutex pages_mutex_;
  std::list<Page> pages_;
  std::chrono::steady_clock::time_point last_used_;
  std::atomic<bool> stopping_{false};
  std::thread publisher_;
};

}  // namespace ddhost::web
