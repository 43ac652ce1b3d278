#include "tools/ddhost/web/ui_server.h"

#include <atomic>
#include <csignal>
#include <list>
#include <mutex>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tools/ddhost/base/bounded_input.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/base/number_language.h"
#include "tools/ddhost/files/state_file.h"
#include "tools/ddhost/files/write_trail.h"
#include "tools/ddhost/host/value_changes.h"
#include "tools/ddhost/web/embedded_files.h"
#include "tools/ddhost/web/http/event_stream.h"
#include "tools/ddhost/web/http/http_server.h"
#include "tools/ddhost/web/offline_config.h"
#include "tools/ddhost/web/page_data.h"
#include "tools/ddhost/web/request_guard.h"
#include "tools/ddhost/web/ui_host.h"

namespace ddhost::web {
namespace {

// The writes the page's audit view shows at most, the latest.
constexpr std::size_t kAuditShown = 500;

using http::HttpRequest;
using http::HttpResponse;
using nlohmann::json;

constexpr const char* kJson = "application/json";
// How long a request waits for a run's next step before it answers that the run is busy.
constexpr std::chrono::milliseconds kStepWait{3000};
// How often the publisher of the pages' events looks for a stop between two cycles.
constexpr std::chrono::milliseconds kStreamWait{250};
constexpr std::size_t kMostWatchedNames = 512;
constexpr std::size_t kLargestBody = 1 << 20;

http::HttpLimits UiLimits() {
  http::HttpLimits limits;
  limits.max_body_bytes = kLargestBody;
  return limits;
}

constexpr const char* kSecurityHeaders[][2] = {
    {"X-Content-Type-Options", "nosniff"},
    {"X-Frame-Options", "DENY"},
    {"Referrer-Policy", "no-referrer"},
    {"Cache-Control", "no-store"},
    {"Content-Security-Policy",
     "default-src 'self'; img-src 'self' data: blob:; style-src 'self' 'unsafe-inline'; "
     "script-src 'self'; connect-src 'self'; frame-ancestors 'none'; form-action 'none'"},
};

std::string Dump(const json& data) {
  return data.dump(-1, ' ', false, json::error_handler_t::replace);
}

void Reply(HttpResponse& response, const json& data, int status = 200) {
  response.status = status;
  response.SetContent(Dump(data), kJson);
}

void Refuse(HttpResponse& response, int status, const std::string& reason) {
  Reply(response, {{"error", reason}}, status);
}

Language LanguageOf(const HttpRequest& request) {
  return ParseLanguage(request.Param("lang")).value_or(Language::English);
}

std::optional<json> Body(const HttpRequest& request, HttpResponse& response) {
  json body = json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    Refuse(response, 400, "expected a JSON object");
    return std::nullopt;
  }
  return body;
}

std::string Text(const json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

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

Language LanguageOf(const json& body) {
  return ParseLanguage(Text(body, "lang")).value_or(Language::English);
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

}  // namespace

class UiServer::Impl {
  // A page that listens for the refresh cycle's values.
  struct Page {
    std::shared_ptr<http::EventStream> stream;
    std::set<std::string> names;
    Language language;
    UiHost::WatchId watch;
  };

 public:
  Impl(Session& session, const UiOptions& options)
      : session_(session),
        options_(options),
        host_(session, UiHostOptions{.connection = options.connection,
                                     .refresh_period = options.refresh_period,
                                     .reply_wait = options.reply_wait}) {
    const bool loopback = IsLoopback(options.bind_address);
    if (!loopback) guard_.token = NewToken();
    if (auto* information = session.component().KernelInformation()) {
      if (auto icon = information->DeviceIcon()) {
        const auto bytes = icon->IconFile();
        icon_.assign(bytes.begin(), bytes.end());
      }
    }
    server_.SetGate([this](const HttpRequest& request, HttpResponse& response) {
      for (const auto& [name, value] : kSecurityHeaders) response.SetHeader(name, value);
      if (const auto refusal = CheckRequest(Facts(request), guard_)) {
        Refuse(response, refusal->status, refusal->reason);
        return true;
      }
      return false;
    });
    Routes();
    try {
      port_ = server_.Listen(options.bind_address, options.port);
    } catch (const std::exception& error) {
      throw UsageError("ui: cannot listen on " + options.bind_address + " port " +
                       std::to_string(options.port) + ": " + error.what());
    }
    const std::string port = std::to_string(port_);
    guard_.hosts = {"127.0.0.1:" + port, "localhost:" + port, "[::1]:" + port,
                    options.bind_address + ":" + port};
  }

  int port() const { return port_; }
  std::string Url() const {
    const bool six = options_.bind_address.find(':') != std::string::npos;
    std::string host = six ? "[" + options_.bind_address + "]" : options_.bind_address;
    if (host == "0.0.0.0" || host == "[::]") host = "127.0.0.1";
    std::string url = "http://" + host + ":" + std::to_string(port_) + "/";
    if (!guard_.token.empty()) url += "?token=" + guard_.token;
    return url;
  }
  void Run() {
    host_.StartRefresh();
    std::thread publisher([this] { PublishCycles(); });
    server_.Run();
    stopping_ = true;
    publisher.join();
    host_.StopRefresh();
  }
  // May be called from a signal handler: an atomic flag and the server's own stop.
  void Stop() {
    stopping_ = true;
    server_.Stop();
  }
  UiHost& host() { return host_; }

 private:
  RequestFacts Facts(const HttpRequest& request) const {
    RequestFacts facts;
    facts.method = request.method;
    facts.path = request.path;
    facts.host = request.Header("Host");
    facts.origin = request.Header("Origin");
    facts.fetch_site = request.Header("Sec-Fetch-Site");
    facts.content_type = request.Header("Content-Type");
    facts.token = request.Header(kTokenHeader);
    if (facts.token.empty()) facts.token = TokenFromCookie(request.Header("Cookie"), port_);
    facts.query_token = request.Param("token");
    return facts;
  }

  // Reads for the page; a run that holds the host makes it answer 503.
  void Read(HttpResponse& response,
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

  void Step(HttpResponse& response, bool started) {
    if (!started) {
      if (!host_.connected()) return Refuse(response, 409, "the page works offline");
      const auto running = host_.dialog().Running();
      const std::string title = running ? running->value("title", std::string()) : std::string();
      return Refuse(response, 409, "a run is going on" + (title.empty() ? "" : ": " + title));
    }
    Reply(response, host_.dialog().Current(kStepWait));
  }

  // Each route of the page's API (docs/web.md) and its handler.
  enum class Method { Get, Post };
  struct Route {
    Method method;
    const char* path;
    void (Impl::*handler)(const HttpRequest&, HttpResponse&);
  };

  void Routes() {
    static const Route kRoutes[] = {
        {Method::Get, "/", &Impl::Index},
        {Method::Get, R"(/(static/[A-Za-z0-9_.\-]+))", &Impl::Static},
        {Method::Get, "/api/icon", &Impl::Icon},
        {Method::Get, "/api/info", &Impl::Info},
        {Method::Get, "/api/header", &Impl::Header},
        {Method::Get, "/api/menu", &Impl::Menu},
        {Method::Get, "/api/variable", &Impl::Variable},
        {Method::Get, "/api/diagnostics", &Impl::Diagnostics},
        {Method::Get, "/api/audit", &Impl::Audit},
        {Method::Get, "/api/trend", &Impl::Trend},
        {Method::Get, "/api/state", &Impl::State},
        {Method::Post, "/api/compare", &Impl::Compare},
        {Method::Post, "/api/edit", &Impl::Edit},
        {Method::Post, "/api/apply", &Impl::Apply},
        {Method::Post, "/api/run", &Impl::RunMethod},
        {Method::Get, "/api/dialog", &Impl::Dialog},
        {Method::Post, "/api/dialog", &Impl::AnswerDialog},
        {Method::Post, "/api/connection", &Impl::Connection},
        {Method::Get, "/api/events", &Impl::Events},
    };
    for (const Route& route : kRoutes) {
      auto handler = [this, member = route.handler](const HttpRequest& request,
                                                    HttpResponse& response) {
        (this->*member)(request, response);
      };
      if (route.method == Method::Get) {
        server_.Get(route.path, std::move(handler));
      } else {
        server_.Post(route.path, std::move(handler));
      }
    }
  }

  void Index(const HttpRequest&, HttpResponse& response) {
    if (!guard_.token.empty()) {
      // The page's own requests carry the token in a cookie that no other site's page sends.
      response.SetHeader("Set-Cookie", TokenCookieName(port_) + "=" + guard_.token +
                                           "; Path=/; HttpOnly; SameSite=Strict");
    }
    File(response, "/index.html");
  }

  void Static(const HttpRequest& request, HttpResponse& response) {
    File(response, "/" + request.matches[1]);
  }

  void Icon(const HttpRequest&, HttpResponse& response) {
    if (icon_.empty()) return Refuse(response, 404, "the component has no device icon");
    response.SetContent(std::string(icon_.begin(), icon_.end()), "image/x-icon");
  }

  void Info(const HttpRequest&, HttpResponse& response) {
    Reply(response, {{"connection", options_.connection},
                     {"connected", host_.connected()},
                     {"refresh_ms", options_.refresh_period.count()},
                     {"max_pages", options_.max_streams},
                     {"listening", Listening()},
                     {"answer_timeout_s", options_.reply_wait.count()},
                     {"languages", LanguageCodes()},
                     {"root_menu", "root_menu"},
                     {"offline_root_menu", "offline_root_menu"},
                     {"largest_state_file", kMaxStateFileBytes}});
  }

  void Header(const HttpRequest& request, HttpResponse& response) {
    const Language language = LanguageOf(request);
    Read(response, [&](Session& session, const ReadFailures&) -> std::optional<json> {
      json header = HeaderData(session, options_.connection, language);
      header["connected"] = host_.connected();
      host_.answers().AddTo(header);
      return header;
    });
  }

  void Menu(const HttpRequest& request, HttpResponse& response) {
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

  void Variable(const HttpRequest& request, HttpResponse& response) {
    const Language language = LanguageOf(request);
    const std::string name = request.Param("name");
    Read(response, [&](Session& session, const ReadFailures& failures) {
      auto data = VariableData(session, name, language, failures);
      if (data) host_.answers().Mark(name, *data);
      return data;
    });
  }

  void Diagnostics(const HttpRequest& request, HttpResponse& response) {
    const Language language = LanguageOf(request);
    Read(response, [&](Session& session, const ReadFailures& failures) -> std::optional<json> {
      return DiagnosticsData(session, language, failures);
    });
  }

  // The trail of writes beside the store, newest first: nothing without a store.
  void Audit(const HttpRequest&, HttpResponse& response) {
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

  void Trend(const HttpRequest& request, HttpResponse& response) {
    double since = 0;
    try {
      if (request.HasParam("since")) since = std::stod(request.Param("since"));
    } catch (const std::exception&) {
      return Refuse(response, 400, "since: expected a number of seconds");
    }
    Reply(response, host_.Trend(since));
  }

  void State(const HttpRequest&, HttpResponse& response) {
    std::string text;
    const auto done = host_.Read([&](Session& session, const ReadFailures&) {
      // A backup to restore: a masked code would not restore; left out, the device keeps its own.
      text = FormatState(WithoutSecrets(session.DeviceState()));
      return json();
    });
    if (!done) return Refuse(response, 503, "busy: a run holds the device");
    response.SetHeader("Content-Disposition", "attachment; filename=\"device-state.json\"");
    response.SetContent(std::move(text), kJson);
  }

  void Compare(const HttpRequest& request, HttpResponse& response) {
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

  // Who asked, as the trail of writes names it.
  static std::string Who(const HttpRequest& request) {
    return "web page " + request.remote_address;
  }

  void Edit(const HttpRequest& request, HttpResponse& response) {
    const auto body = Body(request, response);
    if (!body) return;
    const std::optional<std::string> value = EditValue(*body, LanguageOf(*body));
    if (!value) return Refuse(response, 400, "value: expected a text or a number");
    Step(response, host_.StartEdits({{Text(*body, "variable"), *value}}, LanguageOf(*body),
                                    Text(*body, "title"), Who(request)));
  }

  void Apply(const HttpRequest& request, HttpResponse& response) {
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

  void RunMethod(const HttpRequest& request, HttpResponse& response) {
    const auto body = Body(request, response);
    if (!body) return;
    Step(response, host_.StartMethod(Text(*body, "method"), LanguageOf(*body), Text(*body, "title"),
                                     Who(request)));
  }

  void Dialog(const HttpRequest& request, HttpResponse& response) {
    const bool wait = request.HasParam("wait");
    Reply(response, host_.dialog().Current(wait ? kStepWait : std::chrono::milliseconds(0)));
  }

  void AnswerDialog(const HttpRequest& request, HttpResponse& response) {
    const auto body = Body(request, response);
    if (!body) return;
    const auto abort = body->find("abort");
    DialogReply reply{.abort = abort != body->end() && abort->is_boolean() && abort->get<bool>(),
                      .entry = Text(*body, "entry")};
    if (!host_.dialog().Reply(reply)) return Refuse(response, 409, "no step waits for an answer");
    Reply(response, host_.dialog().Current(kStepWait));
  }

  void Connection(const HttpRequest& request, HttpResponse& response) {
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

  void File(HttpResponse& response, const std::string& path) {
    const auto file = FindEmbeddedFile(path);
    if (!file) return Refuse(response, 404, "no such file");
    response.SetContent(std::string(file->bytes.begin(), file->bytes.end()), MediaTypeOf(path));
  }

  // Server-sent events: after every refresh cycle, the watched values (and the header's status)
  // as the page shows them. A page costs a place in `pages_`, no thread: one publisher sends to
  // every page.
  void Events(const HttpRequest& request, HttpResponse& response) {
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
    });
  }

  std::size_t Listening() {
    std::lock_guard lock(pages_mutex_);
    return pages_.size();
  }

  std::vector<Page> Pages() {
    std::lock_guard lock(pages_mutex_);
    return {pages_.begin(), pages_.end()};
  }

  // While a run holds the device the cycle reads nothing: the pages say so, and which run.
  static std::string PausedEvent(const std::optional<json>& running) {
    json event{{"paused", running.has_value()}};
    if (running) event["run"] = *running;
    return "data: " + Dump(event) + "\n\n";
  }

  void PublishCycles() {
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

  void Publish(const Page& page, std::uint64_t cycle) {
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

  Session& session_;
  UiOptions options_;
  UiHost host_;
  GuardSettings guard_;
  std::vector<unsigned char> icon_;
  http::HttpServer server_{UiLimits()};
  int port_ = -1;
  std::mutex pages_mutex_;
  std::list<Page> pages_;
  std::atomic<bool> stopping_{false};
};

UiServer::UiServer(Session& session, const UiOptions& options)
    : impl_(std::make_unique<Impl>(session, options)) {}
UiServer::~UiServer() = default;
int UiServer::port() const {
  return impl_->port();
}
std::string UiServer::Url() const {
  return impl_->Url();
}
void UiServer::Run() {
  impl_->Run();
}
void UiServer::Stop() {
  impl_->Stop();
}
void UiServer::WithSession(const std::function<void(Session&)>& work) {
  impl_->host().WithSession(work);
}

namespace {

std::atomic<UiServer*> running_ui{nullptr};

extern "C" void StopUiOnSignal(int) {
  if (UiServer* server = running_ui.load()) server->Stop();
}

}  // namespace

void ServeUi(Session& session, const UiOptions& options, std::ostream& out) {
  UiServer server(session, options);
  running_ui.store(&server);
  struct sigaction action {};
  action.sa_handler = &StopUiOnSignal;
  sigemptyset(&action.sa_mask);
  struct sigaction old_interrupt {};
  struct sigaction old_terminate {};
  sigaction(SIGINT, &action, &old_interrupt);
  sigaction(SIGTERM, &action, &old_terminate);
  out << "ddhost ui: " << server.Url() << std::endl;
  if (!IsLoopback(options.bind_address)) {
    out << "ddhost ui: not a loopback address; the page asks for the token in this address"
        << std::endl;
  }
  server.Run();
  sigaction(SIGINT, &old_interrupt, nullptr);
  sigaction(SIGTERM, &old_terminate, nullptr);
  running_ui.store(nullptr);
  out << "ddhost ui: stopped" << std::endl;
}

}  // namespace ddhost::web
