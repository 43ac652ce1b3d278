// ddc_bench_ui: the web configurator's cost. One refresh cycle of the values a page shows (the
// reads from the device, the trend's sample and the event the page is sent), against the same
// reads through ddhost's host in the same process; and the memory of a running ui with one page
// open. docs/benchmarks.md tells how to run it and what the figures were.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "tools/ddhost/host/host_transfer.h"
#include "tools/ddhost/host/session.h"
#include "tools/ddhost/host/value_changes.h"
#include "tools/ddhost/web/page_data.h"
#include "tools/ddhost/web/ui_host.h"
#include "tools/ddhost/web/ui_server.h"

namespace {

using nlohmann::json;

constexpr const char* kPageMenu = "root_menu";

std::unique_ptr<ddhost::Session> NewSession() {
  return std::make_unique<ddhost::Session>(ddhost::ModuleChoice{}, ddhost::DeviceStateOptions{});
}

// The dynamic values that the page shows on opening: those of the root menu.
std::set<std::string> PageValues(ddhost::Session& session) {
  std::set<std::string> names;
  const auto menu = ddhost::web::MenuData(session, kPageMenu, ddhost::Language::English, {});
  for (const json& entry : (*menu)["entries"]) {
    if (entry.value("dynamic", false)) names.insert(entry["name"].get<std::string>());
  }
  return names;
}

// The resident memory of this process, in KiB.
double ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  }
  return 0;
}

void UiRefreshCycle(benchmark::State& state) {
  auto session = NewSession();
  const std::set<std::string> names = PageValues(*session);
  ddhost::web::UiHost host(*session, {});
  host.Watch(names);
  std::size_t bytes = 0;
  for (auto _ : state) {
    host.RefreshOnce();
    // The event the page is sent after the cycle, as the server builds it.
    const auto event = host.Read([&](ddhost::Session& s, const ddhost::web::ReadFailures& f) {
      json values = json::object();
      for (const std::string& name : names) {
        values[name] = ddhost::web::ValueData(s, name, ddhost::Language::English, f);
      }
      return json{
          {"values", values},
          {"header", ddhost::web::HeaderData(s, "simulated device", ddhost::Language::English)}};
    });
    bytes += event->dump().size();
  }
  state.counters["values"] = static_cast<double>(names.size());
  state.counters["event_bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(UiRefreshCycle)->Unit(benchmark::kMicrosecond);

// The same values read through ddhost's host and shown as ddhost shows them, without the page.
void DdhostReads(benchmark::State& state) {
  auto session = NewSession();
  const std::set<std::string> names = PageValues(*session);
  for (auto _ : state) {
    for (const std::string& name : names) {
      ddhost::TransferVariable(*session, name, ddhost::Direction::Read);
      benchmark::DoNotOptimize(ddhost::ShownValue(*session, name, session->model().Value(name),
                                                  ddhost::Language::English));
    }
  }
  state.counters["values"] = static_cast<double>(names.size());
}
BENCHMARK(DdhostReads)->Unit(benchmark::kMicrosecond);

// A ui serving one page: the page's files and first reads, and its event stream for a few
// cycles. The counters are the resident memory before the session, with the session, and with
// the server and the page.
void UiMemoryWithOnePage(benchmark::State& state) {
  for (auto _ : state) {
    const double start = ResidentKiB();
    auto session = NewSession();
    const double with_session = ResidentKiB();
    ddhost::web::UiOptions options;
    options.port = 0;
    options.refresh_period = std::chrono::milliseconds(100);
    ddhost::web::UiServer server(*session, options);
    std::thread serving([&] { server.Run(); });
    httplib::Client page("127.0.0.1", server.port());
    for (const char* path : {"/", "/static/app.js", "/static/chart.min.js", "/api/info",
                             "/api/header", "/api/menu?name=root_menu", "/api/trend"}) {
      page.Get(path);
    }
    int events = 0;
    httplib::Client stream("127.0.0.1", server.port());
    stream.Get("/api/events?watch=MEASVARMASSFLOW,TOTSUM1",
               [&](const char*, std::size_t) { return ++events < 5; });
    const double with_page = ResidentKiB();
    state.counters["rss_start_KiB"] = start;
    state.counters["session_KiB"] = with_session - start;
    state.counters["server_and_page_KiB"] = with_page - with_session;
    state.counters["rss_KiB"] = with_page;
    server.Stop();
    serving.join();
  }
}
BENCHMARK(UiMemoryWithOnePage)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
