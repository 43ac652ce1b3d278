#include "tools/ddhost/web/device_site.h"

#include <sstream>

#include "tools/ddhost/base/bounded_input.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/base/number_language.h"
#include "tools/ddhost/files/state_file.h"
#include "tools/ddhost/files/write_trail.h"
#include "tools/ddhost/host/value_changes.h"
#include "tools/ddhost/web/api_replies.h"
#include "tools/ddhost/web/offline_config.h"
#include "tools/ddhost/web/page_data.h"

namespace ddhost::web {
namespace {

using http::HttpRequest;
using http::HttpResponse;
using nlohmann::json;

// The writes the page's audit view shows at most, the latest.
constexpr std::size_t kAuditShown = 500;
// How long a request waits for a run's next step before it answers that the run is busy.
constexpr std::chrono::milliseconds kStepWait{3000};
// How often the publisher of the pages' events looks for a stop between two cycles.
constexpr std::chrono::milliseconds kStreamWait{250};
constexpr std::size_t kMostWatchedNames = 512;

// An edit's value: the text the page typed, or a JSON number, which `ddhost edit` reads in JSON's
// own form as a state file's values are read.
// A JSON number is the same number in every language: it is written as the edit, which reads
// numbers in the page's language, takes it.
std::optional<std::string> EditValue(const json& body, Language language) {
  const auto found = body.find("value");
  if (found == body.end()) return std::nullopt;
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number()) return InDecimalMark(found->dump(), language);
  return std::nullopt;
}

json LanguageCodes() {
  json codes = json::array();
  for (const Language language : kLanguages) codes.push_back(CodeOf(language));
  return codes;
}

std::set<std::string> WatchedNames(const std::string& list) {
  std::set<std::string> names;
  std::istringstream in(list);
  for (std::string name; std::getline(in, name, ',') && names.size() < kMostWatchedNames;) {
    if (!name.empty()) names.insert(name);
  }
  return names;
}

// While a run holds the device the cycle reads nothing: the pages say so, and which run.
std::string PausedEvent(const std::optional<json>& running) {
  json event{{"paused", running.has_value()}};
  if (running) event["run"] = *running;
  return "data: " + Dump(event) + "\n\n";
}

// Who asked, as the trail of writes names it.
std::string Who(const HttpRequest& request) {
  return "web page " + request.remote_address;
}

}  // namespace

DeviceSite::DeviceSite(Session& session, DeviceSiteOptions options)
    : options_(std::move(options)),
      host_(session, UiHostOptions{.connection = options_.connection,
                                   .refresh_period = options_.refresh_period,
                                   .reply_wait = options_.reply_wait}),
      last_used_(std::chrono::steady_clock::now()) {
  if (auto* information = session.component().KernelInformation()) {
    if (auto icon = information->DeviceIcon()) {
      const auto bytes = icon->IconFile();
      icon_.assign(bytes.begin(), bytes.end());
    }
  }
}

DeviceSite::~DeviceSite() {
  Stop();
}

void DeviceSite::Mount(http::HttpServer& server, const std::string& prefix, Finder find) {
  enum class Method { Get, Post };
  struct Route {
    Method method;
    const char* path;
    Handler handler;
  };
  static const Route kRoutes[] = {
      {Method::Get, "/api/icon", &DeviceSite::Icon},
      {Method::Get, "/api/info", &DeviceSite::Info},
      {Method::Get, "/api/header", &DeviceSite::Header},
      {Method::Get, "/api/menu", &DeviceSite::Menu},
      {Method::Get, "/api/variable", &DeviceSite::Variable},
      {Method::Get, "/api/diagnostics", &DeviceSite::Diagnostics},
      {Method::Get, "/api/audit", &DeviceSite::Audit},
      {Method::Get, "/api/trend", &DeviceSite::Trend},
      {Method::Get, "/api/state", &DeviceSite::State},
      {Method::Post, "/api/compare", &DeviceSite::Compare},
      {Method::Post, "/api/edit", &DeviceSite::Edit},
      {Method::Post, "/api/apply", &DeviceSite::Apply},
      {Method::Post, "/api/run", &DeviceSite::RunMethod},
      {Method::Get, "/api/dialog", &DeviceSite::Dialog},
      {Method::Post, "/api/dialog", &DeviceSite::AnswerDialog},
      {Method::Post, "/api/connection", &DeviceSite::Connection},
      {Method::Get, "/api/events", &DeviceSite::Events},
  };
  for (const Route& route : kRoutes) {
    auto handler = [find, member = route.handler](const HttpRequest& request,
                                                  HttpResponse& response) {
      const std::shared_ptr<DeviceSite> site = find(request, response);
      if (!site) return;
      {
        std::lock_guard lock(site->pages_mutex_);
        site->last_used_ = std::chrono::steady_clock::now();
      }
      (site.get()->*member)(request, response);
    };
    if (route.method == Method::Get) {
      server.Get(prefix + route.path, std::move(handler));
    } else {
      server.Post(prefix + route.path, std::move(handler));
    }
  }
}

void DeviceSite::Start() {
  host_.StartRefresh();
  publisher_ = std::thread([this] { PublishCycles(); });
}

void DeviceSite::Stop() {
  stopping_ = true;
  if (publisher_.joinable()) publisher_.join();
  host_.StopRefresh();
}

std::size_t DeviceSite::Listening() {
  std::lock_guard lock(pages_mutex_);
  return pages_.size();
}

std::chrono::steady_clock::time_point DeviceSite::last_used() {
  std::lock_guard lock(pages_mutex_);
  return last_used_;
}

// Reads for the page; a run that holds the host makes it answer 503.
void DeviceSite::Read(
    HttpResponse& response,
    const std::function<std::optional<json>(Session&, const ReadFailures&)>& read) {
  std::optional<json> data;
  bool found = true;
  const auto done = host_.Read([&](Session& session, const ReadFailures& failures) {
    data = read(session, failures);
    found = data.has_value();
    return json();
  });
  if (!done) return Refuse(response, 503, "busy: a run holds the device");
  if (!found) return Refuse(response, 404, "no such item");
  Reply(response, *data);
}

void DeviceSite::Step(HttpResponse& response, bool started) {
  if (!started) {
    if (!host_.connected()) return Refuse(response, 409, "the page works offline");
    const auto running = host_.dialog().Running();
    const std::string title = running ? running->value("title", std::string()) : std::string();
    return Refuse(response, 409, "a run is going on" + (title.empty() ? "" : ": " + title));
  }
  Reply(response, host_.dialog().Current(kStepWait));
}

void DeviceSite::Icon(const HttpRequest&, HttpResponse& response) {
  if (icon_.empty()) return Refuse(response, 404, "the component has no device icon");
  response.SetContent(std::string(icon_.begin(), icon_.end()), "image/x-icon");
}

void DeviceSite::Info(const HttpRequest&, HttpResponse& response) {
  json info{{"connection", options_.connection},
            {"connected", host_.connected()},
            {"refresh_ms", options_.refresh_period.count()},
            {"max_pages", options_.max_streams},
            {"listening", Listening()},
            {"answer_timeout_s", options_.reply_wait.count()},
            {"languages", LanguageCodes()},
            {"root_menu", "root_menu"},
            {"offline_root_menu", "offline_root_menu"},
            {"largest_state_file", kMaxStateFileBytes}};
  if (!options_.plant.empty()) info["plant"] = options_.plant;
  Reply(response, info);
}

void DeviceSite::Header(const HttpRequest& request, HttpResponse& response) {
  const Language language = LanguageOf(request);
  Read(response, [&](Session& session, const ReadFailures&) -> std::optional<json> {
    json header = HeaderData(session, options_.connection, language);
    header["connected"] = host_.connected();
    host_.answers().AddTo(header);
    return header;
  });
}

void DeviceSite::Menu(const HttpRequest& request, HttpResponse& response) {
  const Language language = LanguageOf(request);
  const std::string name = request.Param("name");
  Read(response, [&](Session& session, const ReadFailures& failures) {
    auto menu = MenuData(session, name, language, failures);
    // Offline nothing reaches the device: the page offers no edit and no run.
    if (menu) (*menu)["offline"] = !host_.connected();
    if (menu) host_.answers().MarkMenu(*menu);
    return menu;
  });
}

void DeviceSite::Variable(const HttpRequest& request, HttpResponse& response) {
  const Language language = LanguageOf(request);
  const std::string name = request.Param("name");
  Read(response, [&](Session& session, const ReadFailures& failures) {
    auto data = VariableData(session, name, language, failures);
    if (data) host_.answers().Mark(name, *data);
    return data;
  });
}

void DeviceSite::Diagnostics(const HttpRequest& request, HttpResponse& response) {
  const Language language = LanguageOf(request);
  Read(response, [&](Session& session, const ReadFailures& failures) -> std::optional<json> {
    return DiagnosticsData(session, language, failures);
  });
}

// The trail of writes beside the store, newest first: nothing without a store.
void DeviceSite::Audit(const HttpRequest&, HttpResponse& response) {
  json entries = json::array();
  std::size_t damaged = 0;
  if (!options_.store.empty()) {
    try {
      TrailListing listing = ReadTrail(TrailPathOf(options_.store), {});
      damaged = listing.damaged_lines;
      const std::size_t first =
          listing.entries.size() > kAuditShown ? listing.entries.size() - kAuditShown : 0;
      for (std::size_t i = listing.entries.size(); i-- > first;) {
        entries.push_back(json::parse(FormatTrailEntry(listing.entries[i])));
      }
    } catch (const UsageError&) {
      // No write has reached the device yet: the trail is not there.
    }
  }
  Reply(response, json{{"store", !options_.store.empty()},
                       {"entries", std::move(entries)},
                       {"damaged_lines", damaged}});
}

void DeviceSite::Trend(const HttpRequest& request, HttpResponse& response) {
  double since = 0;
  try {
    if (request.HasParam("since")) since = std::stod(request.Param("since"));
  } catch (const std::exception&) {
    return Refuse(response, 400, "since: expected a number of seconds");
  }
  Reply(response, host_.Trend(since));
}

void DeviceSite::State(const HttpRequest&, HttpResponse& response) {
  std::string text;
  const auto done = host_.Read([&](Session& session, const ReadFailures&) {
    // A backup to restore: a masked code would not restore; left out, the device keeps its own.
    text = FormatState(WithoutSecrets(session.DeviceState()));
    return json();
  });
  if (!done) return Refuse(response, 503, "busy: a run holds the device");
  response.SetHeader("Content-Disposition", "attachment; filename=\"device-state.json\"");
  response.SetContent(std::move(text), kJsonMediaType);
}

void DeviceSite::Compare(const HttpRequest& request, HttpResponse& response) {
  const auto body = Body(request, response);
  if (!body) return;
  const std::string text = Text(*body, "file");
  const OfflineFile file{Text(*body, "name"), text};
  const Language language = LanguageOf(*body);
  Read(response, [&](Session& session, const ReadFailures&) -> std::optional<json> {
    try {
      return CompareWithDevice(session, file, language);
    } catch (const UsageError& error) {
      return json{{"error", error.what()}};
    }
  });
}

void DeviceSite::Edit(const HttpRequest& request, HttpResponse& response) {
  const auto body = Body(request, response);
  if (!body) return;
  const std::optional<std::string> value = EditValue(*body, LanguageOf(*body));
  if (!value) return Refuse(response, 400, "value: expected a text or a number");
  Step(response, host_.StartEdits({{Text(*body, "variable"), *value}}, LanguageOf(*body),
                                  Text(*body, "title"), Who(request)));
}

void DeviceSite::Apply(const HttpRequest& request, HttpResponse& response) {
  const auto body = Body(request, response);
  if (!body) return;
  std::vector<std::string> names;
  if (const auto found = body->find("names"); found != body->end() && found->is_array()) {
    for (const json& name : *found) {
      if (name.is_string()) names.push_back(name.get<std::string>());
    }
  }
  const std::string text = Text(*body, "file");
  std::vector<EditRequest> edits;
  std::string refusal;
  const auto read = host_.Read([&](Session& session, const ReadFailures&) {
    try {
      edits = EditsFromFile(session, {Text(*body, "name"), text}, names, LanguageOf(*body));
    } catch (const UsageError& error) {
      refusal = error.what();
    }
    return json();
  });
  if (!read) return Refuse(response, 503, "busy: a run holds the device");
  if (!refusal.empty()) return Refuse(response, 400, refusal);
  Step(response,
       host_.StartEdits(std::move(edits), LanguageOf(*body), Text(*body, "title"), Who(request)));
}

void DeviceSite::RunMethod(const HttpRequest& request, HttpResponse& response) {
  const auto body = Body(request, response);
  if (!body) return;
  Step(response, host_.StartMethod(Text(*body, "method"), LanguageOf(*body), Text(*body, "title"),
                                   Who(request)));
}

void DeviceSite::Dialog(const HttpRequest& request, HttpResponse& response) {
  const bool wait = request.HasParam("wait");
  Reply(response, host_.dialog().Current(wait ? kStepWait : std::chrono::milliseconds(0)));
}

void DeviceSite::AnswerDialog(const HttpRequest& request, HttpResponse& response) {
  const auto body = Body(request, response);
  if (!body) return;
  const auto abort = body->find("abort");
  DialogReply reply{.abort = abort != body->end() && abort->is_boolean() && abort->get<bool>(),
                    .entry = Text(*body, "entry")};
  if (!host_.dialog().Reply(reply)) return Refuse(response, 409, "no step waits for an answer");
  Reply(response, host_.dialog().Current(kStepWait));
}

void DeviceSite::Connection(const HttpRequest& request, HttpResponse& response) {
  const auto body = Body(request, response);
  if (!body) return;
  const auto connected = body->find("connected");
  if (connected == body->end() || !connected->is_boolean()) {
    return Refuse(response, 400, "connected: expected true or false");
  }
  if (host_.dialog().running()) return Refuse(response, 409, "a run is going on");
  host_.SetConnected(connected->get<bool>());
  Reply(response, {{"connected", host_.connected()}});
}

// Server-sent events: after every refresh cycle, the watched values (and the header's status)
// as the page shows them. A page costs a place in `pages_`, no thread: one publisher sends to
// every page.
void DeviceSite::Events(const HttpRequest& request, HttpResponse& response) {
  std::lock_guard lock(pages_mutex_);
  if (pages_.size() >= options_.max_streams) {
    return Refuse(response, 503, "too many pages listen at once");
  }
  auto names = WatchedNames(request.Param("watch"));
  const UiHost::WatchId watch = host_.Watch(names);
  response.SetHeader("Content-Type", "text/event-stream");
  response.SetHeader("Cache-Control", "no-store");
  auto stream = response.OpenEventStream();
  pages_.push_back(Page{stream, std::move(names), LanguageOf(request), watch});
  // A page that joins while a run holds the device learns it at once.
  if (const auto running = host_.dialog().Running()) stream->Send(PausedEvent(running));
  stream->OnClose([this, watch] {
    std::lock_guard closing(pages_mutex_);
    pages_.remove_if([watch](const Page& page) { return page.watch == watch; });
    host_.Unwatch(watch);
    last_used_ = std::chrono::steady_clock::now();
  });
}

std::vector<DeviceSite::Page> DeviceSite::Pages() {
  std::lock_guard lock(pages_mutex_);
  return {pages_.begin(), pages_.end()};
}

void DeviceSite::PublishCycles() {
  std::uint64_t seen = 0;
  bool paused = false;
  while (!stopping_) {
    const std::uint64_t cycle = host_.WaitForCycle(seen, kStreamWait);
    if (stopping_) break;
    const std::optional<json> running = host_.dialog().Running();
    if (running.has_value() != paused) {
      paused = running.has_value();
      for (const Page& page : Pages()) page.stream->Send(PausedEvent(running));
    }
    if (cycle == seen) continue;
    seen = cycle;
    for (const Page& page : Pages()) Publish(page, cycle);
  }
}

void DeviceSite::Publish(const Page& page, std::uint64_t cycle) {
  const auto data = host_.Read(
      [&](Session& session, const ReadFailures& failures) {
        json values = json::object();
        for (const std::string& name : page.names) {
          if (session.model().Variable(name)) {
            values[name] = ValueData(session, name, page.language, failures);
            host_.answers().Mark(name, values[name]);
          }
        }
        json event{{"cycle", cycle}, {"values", values}};
        event["header"] = HeaderData(session, options_.connection, page.language);
        host_.answers().AddTo(event["header"]);
        return event;
      },
      std::chrono::milliseconds(0));
  if (data) page.stream->Send("data: " + Dump(*data) + "\n\n");
}

}  // namespace ddhost::web
