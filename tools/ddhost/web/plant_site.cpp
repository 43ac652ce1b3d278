/*
 * Serves the plant table to pages. GET /api/plant returns the whole table with its version.
 * /api/plant/events registers the page as an event stream that remembers the version it holds. A
 * publisher thread wakes every publish_period, builds one delta per distinct held version from the
 * monitor's ChangedSince, sends it, and advances each page's version. pages_ is shared by the HTTP
 * handlers, the stream close callbacks and the publisher, all under pages_mutex_; changed_ is
 * touched only by the publisher. Stop, also run by the destructor, joins the publisher.
 */
#include "tools/ddhost/web/plant_site.h"

#include <charconv>
#include <map>

#include "tools/ddhost/web/api_replies.h"
#include "tools/hartio/wire/device_identity.h"

namespace ddhost::web {
namespace {

using http::HttpRequest;
using http::HttpResponse;
using nlohmann::json;

// A page that missed more rows than this (it was away long) reloads the table instead.
constexpr std::size_t kMostRowsInAnEvent = 2000;
// How often the publisher looks for a stop.
constexpr std::chrono::milliseconds kStopCheck{100};

// The whole text must be decimal digits that fit 64 bits. "42" gives 42; "", "4x", "-1" and an
// overflowing number give nothing.
std::optional<std::uint64_t> VersionIn(const std::string& text) {
  std::uint64_t version = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return version;
}

json Columns() {
  json columns = json::array();
  for (const char* column : kPlantColumns) columns.push_back(column);
  return columns;
}

// One pair of clock readings is shared by all rows, so their updated times agree within a reply.
json Rows(const std::vector<MonitoredDevice>& devices, const PlantWords& words) {
  const auto now = std::chrono::steady_clock::now();
  const auto wall_now = std::chrono::system_clock::now();
  json rows = json::array();
  for (const MonitoredDevice& device : devices)
    rows.push_back(PlantRowJson(device, words, now, wall_now));
  return rows;
}

}  // namespace

PlantSite::PlantSite(PlantMonitor& monitor, const PlantWords& words, PlantSiteOptions options)
    : monitor_(monitor), words_(words), options_(std::move(options)) {}

// Joins the publisher before the members it reads are destroyed.
PlantSite::~PlantSite() {
  Stop();
}

void PlantSite::Mount(http::HttpServer& server) {
  server.Get("/api/plant", [this](const HttpRequest& request, HttpResponse& response) {
    Table(request, response);
  });
  server.Get("/api/plant/events", [this](const HttpRequest& request, HttpResponse& response) {
    Events(request, response);
  });
}

void PlantSite::Start() {
  publisher_ = std::thread([this] { Publish(); });
}

void PlantSite::Stop() {
  // The publisher checks this between sleeps of kStopCheck, so join returns after the current
  // round ends.
  stopping_ = true;
  if (publisher_.joinable()) publisher_.join();
}

json PlantSite::About() const {
  json about{{"connection", options_.connection}, {"devices", monitor_.size()}};
  if (const std::optional<wire::DeviceIdentity> system = monitor_.io_system()) {
    about["io_system"] = {{"long_address", wire::HexAddress(system->long_address)},
                          {"manufacturer", system->manufacturer},
                          {"device_type", system->device_type},
                          {"device_id", system->device_id}};
  }
  about["rotation"] = RotationJson(monitor_.rotation(), monitor_.trouble());
  return about;
}

// The whole table: every row, the columns they are laid out by, what the status bits say.
void PlantSite::Table(const HttpRequest&, HttpResponse& response) {
  std::vector<MonitoredDevice> devices;
  // Asking for changes since 0 fills devices with every row and returns the current version, which
  // the page then passes as since.
  const std::uint64_t version = monitor_.ChangedSince(0, devices);
  json table = About();
  table["version"] = version;
  table["columns"] = Columns();
  table["status_bits"] = words_.status_bits();
  table["publish_ms"] = options_.publish_period.count();
  table["rows"] = Rows(devices, words_);
  Reply(response, table);
}

// Server-sent events from the version the page holds: `since` at first, the last event's id
// when the browser connects again.
void PlantSite::Events(const HttpRequest& request, HttpResponse& response) {
  // Last-Event-ID comes before since, so a browser that reconnects resumes from the id of the last
  // event it got.
  std::optional<std::uint64_t> since = VersionIn(request.Header("Last-Event-ID"));
  if (!since) since = VersionIn(request.Param("since"));
  if (!since)
    return Refuse(response, 400, "since: expected the version of the table the page holds");
  // The lock covers both the count check and the push_back, so concurrent requests cannot pass
  // max_streams; with the default 4, a fifth page gets 503.
  std::lock_guard lock(pages_mutex_);
  if (pages_.size() >= options_.max_streams) {
    return Refuse(response, 503, "too many pages listen at once");
  }
  response.SetHeader("Content-Type", "text/event-stream");
  response.SetHeader("Cache-Control", "no-store");
  // The id lets the close callback remove this page only, even when other pages share the same
  // version.
  const std::uint64_t id = next_page_++;
  auto stream = response.OpenEventStream();
  pages_.push_back(Page{stream, *since, id});
  stream->OnClose([this, id] {
    std::lock_guard closing(pages_mutex_);
    pages_.remove_if([id](const Page& page) { return page.id == id; });
  });
}

// Returns "" when no row changed and the figures are the same, and the page's version is left as
// it was. More than 2000 changed rows send a reload flag instead of rows. Otherwise, since 10 with
// three changes up to version 12 gives "id: 12\ndata:
// {"version":12,"rows":[...],"rotation":{...}}\n\n".
std::string PlantSite::Delta(std::uint64_t since, std::uint64_t& version, bool figures_changed) {
  version = monitor_.ChangedSince(since, changed_);
  if (changed_.empty() && !figures_changed) return {};
  json event{{"version", version}};
  if (changed_.size() > kMostRowsInAnEvent) {
    event["reload"] = true;
  } else if (!changed_.empty()) {
    event["rows"] = Rows(changed_, words_);
  }
  event["rotation"] = RotationJson(monitor_.rotation(), monitor_.trouble());
  return "id: " + std::to_string(version) + "\ndata: " + Dump(event) + "\n\n";
}

void PlantSite::Publish() {
  // next moves forward by publish_period from the start, not from now, so rounds keep their pace;
  // a round that runs late is followed at once by the next one.
  auto next = std::chrono::steady_clock::now();
  RotationFigures shown;
  std::string shown_trouble;
  while (!stopping_) {
    if (std::chrono::steady_clock::now() < next) {
      std::this_thread::sleep_for(kStopCheck);
      continue;
    }
    next += options_.publish_period;
    const RotationFigures figures = monitor_.rotation();
    const std::string trouble = monitor_.trouble();
    // Compared with the last round for all pages at once, so a change in rotation or trouble sends
    // an event even to pages with no changed rows.
    const bool figures_changed = figures.cycles != shown.cycles ||
                                 figures.bursting != shown.bursting || trouble != shown_trouble;
    // Takes a copy under the lock and sends without it, so a slow Send does not hold up Events or
    // a close.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<http::EventStream>>> pages;
    {
      std::lock_guard lock(pages_mutex_);
      for (const Page& page : pages_) pages.emplace_back(page.since, page.stream);
    }
    // Pages that hold the same version are sent the same event, made once.
    std::map<std::uint64_t, std::pair<std::string, std::uint64_t>> events;
    // The events map is keyed by the held version: two pages at version 7 cost one Delta call.
    for (const auto& [since, stream] : pages) {
      auto found = events.find(since);
      if (found == events.end()) {
        std::uint64_t version = since;
        std::string event = Delta(since, version, figures_changed);
        found = events.emplace(since, std::make_pair(std::move(event), version)).first;
      }
      const auto& [event, version] = found->second;
      // With nothing new, the page keeps its version and gets nothing this round.
      if (event.empty()) continue;
      if (stream->Send(event)) bytes_sent_ += event.size();
      // The page is found again by its stream. If it closed meanwhile, nothing matches and nothing
      // changes.
      std::lock_guard lock(pages_mutex_);
      for (Page& page : pages_) {
        if (page.stream == stream) page.since = version;
      }
    }
    // Remembered only after every page was served, so each page in a round sees the same
    // figures_changed.
    shown = figures;
    shown_trouble = trouble;
  }
}

}  // namespace ddhost::web
