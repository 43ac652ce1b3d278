#include "tools/ddhost/web/ui_server.h"

#include <httplib.h>

#include <atomic>
#include <csignal>
#include <ostream>
#include <sstream>

#include "tools/ddhost/lib/errors.h"
#include "tools/ddhost/lib/state_file.h"
#include "tools/ddhost/web/embedded_files.h"
#include "tools/ddhost/web/offline_config.h"
#include "tools/ddhost/web/page_data.h"
#include "tools/ddhost/web/request_guard.h"
#include "tools/ddhost/web/ui_host.h"

namespace ddhost::web {
namespace {

using nlohmann::json;

constexpr const char* kJson = "application/json";
// How long a request waits for a run's next step before it answers that the run is busy.
constexpr std::chrono::milliseconds kStepWait{3000};
// How long a listening page goes without a refresh before it is sent a keep-alive comment.
constexpr std::chrono::milliseconds kKeepAlive{15000};
constexpr std::chrono::milliseconds kStreamWait{250};
constexpr std::size_t kMostWatchedNames = 512;
constexpr std::size_t kLargestBody = 1 << 20;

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

void Reply(httplib::Response& response, const json& data, int status = 200) {
  response.status = status;
  response.set_content(Dump(data), kJson);
}

void Refuse(httplib::Response& response, int status, const std::string& reason) {
  Reply(response, {{"error", reason}}, status);
}

Language LanguageOf(const httplib::Request& request) {
  return ParseLanguage(request.get_param_value("lang")).value_or(Language::English);
}

std::optional<json> Body(const httplib::Request& request, httplib::Response& response) {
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

Language LanguageOf(const json& body) {
  return ParseLanguage(Text(body, "lang")).value_or(Language::English);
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
    server_.set_payload_max_length(kLargestBody);
    server_.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
          for (const auto& [name, value] : kSecurityHeaders) response.set_header(name, value);
          if (const auto refusal = CheckRequest(Facts(request), guard_)) {
            Refuse(response, refusal->status, refusal->reason);
            return httplib::Server::HandlerResponse::Handled;
          }
          return httplib::Server::HandlerResponse::Unhandled;
        });
    Routes();
    if (options.port == 0) {
      port_ = server_.bind_to_any_port(options.bind_address);
    } else if (server_.bind_to_port(options.bind_address, options.port)) {
      port_ = options.port;
    }
    if (port_ <= 0) {
      throw UsageError("ui: cannot listen on " + options.bind_address + " port " +
                       std::to_string(options.port));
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
    server_.listen_after_bind();
    host_.StopRefresh();
  }
  // May be called from a signal handler: an atomic flag and the server's own stop.
  void Stop() {
    stopping_ = true;
    server_.stop();
  }
  UiHost& host() { return host_; }

 private:
  RequestFacts Facts(const httplib::Request& request) const {
    RequestFacts facts;
    facts.method = request.method;
    facts.path = request.path;
    facts.host = request.get_header_value("Host");
    facts.origin = request.get_header_value("Origin");
    facts.fetch_site = request.get_header_value("Sec-Fetch-Site");
    facts.content_type = request.get_header_value("Content-Type");
    facts.token = request.get_header_value(kTokenHeader);
    if (facts.token.empty()) facts.token = TokenFromCookie(request.get_header_value("Cookie"));
    facts.query_token = request.get_param_value("token");
    return facts;
  }

  // Reads for the page; a run that holds the host makes it answer 503.
  void Read(httplib::Response& response,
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

  void Step(httplib::Response& response, bool started) {
    if (!started) {
      if (!host_.connected()) return Refuse(response, 409, "the page works offline");
      const auto running = host_.dialog().Running();
      return Refuse(response, 409,
                    "a run is going on" +
                        (running ? ": " + running->value("title", std::string()) : std::string()));
    }
    Reply(response, host_.dialog().Current(kStepWait));
  }

  void Routes() {
    server_.Get("/", [this](const httplib::Request& request, httplib::Response& response) {
      if (!guard_.token.empty()) {
        // The page's own requests carry the token in a cookie that no other site's page sends.
        response.set_header("Set-Cookie", std::string(kTokenCookie) + "=" + guard_.token +
                                              "; Path=/; HttpOnly; SameSite=Strict");
      }
      (void)request;
      File(response, "/index.html");
    });
    server_.Get(R"(/(static/[A-Za-z0-9_.\-]+))",
                [this](const httplib::Request& request, httplib::Response& response) {
                  File(response, "/" + request.matches[1].str());
                });
    server_.Get("/api/icon", [this](const httplib::Request&, httplib::Response& response) {
      if (icon_.empty()) return Refuse(response, 404, "the component has no device icon");
      response.set_content(reinterpret_cast<const char*>(icon_.data()), icon_.size(),
                           "image/x-icon");
    });
    server_.Get("/api/info", [this](const httplib::Request&, httplib::Response& response) {
      Reply(response, {{"connection", options_.connection},
                       {"connected", host_.connected()},
                       {"refresh_ms", options_.refresh_period.count()},
                       {"max_pages", options_.max_streams},
                       {"listening", streams_.load()},
                       {"answer_timeout_s", options_.reply_wait.count()},
                       {"languages", {"en", "de", "fr", "it", "kt"}},
                       {"root_menu", "root_menu"},
                       {"offline_root_menu", "offline_root_menu"}});
    });
    server_.Get("/api/header",
                [this](const httplib::Request& request, httplib::Response& response) {
                  const Language language = LanguageOf(request);
                  Read(response, [&](Session& session, const ReadFailures&) -> std::optional<json> {
                    json header = HeaderData(session, options_.connection, language);
                    header["connected"] = host_.connected();
                    return header;
                  });
                });
    server_.Get("/api/menu", [this](const httplib::Request& request, httplib::Response& response) {
      const Language language = LanguageOf(request);
      const std::string name = request.get_param_value("name");
      Read(response, [&](Session& session, const ReadFailures& failures) {
        return MenuData(session, name, language, failures);
      });
    });
    server_.Get("/api/variable",
                [this](const httplib::Request& request, httplib::Response& response) {
                  const Language language = LanguageOf(request);
                  const std::string name = request.get_param_value("name");
                  Read(response, [&](Session& session, const ReadFailures& failures) {
                    return VariableData(session, name, language, failures);
                  });
                });
    server_.Get("/api/diagnostics", [this](const httplib::Request& request,
                                           httplib::Response& response) {
      const Language language = LanguageOf(request);
      Read(response, [&](Session& session, const ReadFailures& failures) -> std::optional<json> {
        return DiagnosticsData(session, language, failures);
      });
    });
    server_.Get("/api/trend", [this](const httplib::Request& request, httplib::Response& response) {
      double since = 0;
      try {
        if (request.has_param("since")) since = std::stod(request.get_param_value("since"));
      } catch (const std::exception&) {
        return Refuse(response, 400, "since: expected a number of seconds");
      }
      Reply(response, host_.Trend(since));
    });
    server_.Get("/api/state", [this](const httplib::Request&, httplib::Response& response) {
      std::string text;
      const auto done = host_.Read([&](Session& session, const ReadFailures&) {
        text = FormatState(session.DeviceState());
        return json();
      });
      if (!done) return Refuse(response, 503, "busy: a run holds the device");
      response.set_header("Content-Disposition", "attachment; filename=\"device-state.json\"");
      response.set_content(text, kJson);
    });
    server_.Post(
        "/api/compare", [this](const httplib::Request& request, httplib::Response& response) {
          const auto body = Body(request, response);
          if (!body) return;
          const std::string file = Text(*body, "file");
          const Language language = LanguageOf(*body);
          Read(response, [&](Session& session, const ReadFailures&) -> std::optional<json> {
            try {
              return json{{"differences", CompareWithDevice(session, file, language)}};
            } catch (const UsageError& error) {
              return json{{"error", error.what()}};
            }
          });
        });
    server_.Post("/api/edit", [this](const httplib::Request& request, httplib::Response& response) {
      const auto body = Body(request, response);
      if (!body) return;
      Step(response, host_.StartEdits({{Text(*body, "variable"), Text(*body, "value")}},
                                      LanguageOf(*body), Text(*body, "title")));
    });
    server_.Post("/api/apply", [this](const httplib::Request& request,
                                      httplib::Response& response) {
      const auto body = Body(request, response);
      if (!body) return;
      std::vector<std::string> names;
      if (const auto found = body->find("names"); found != body->end() && found->is_array()) {
        for (const json& name : *found) {
          if (name.is_string()) names.push_back(name.get<std::string>());
        }
      }
      std::vector<EditRequest> edits;
      try {
        edits = EditsFromFile(Text(*body, "file"), names);
      } catch (const UsageError& error) {
        return Refuse(response, 400, error.what());
      }
      Step(response, host_.StartEdits(std::move(edits), LanguageOf(*body), Text(*body, "title")));
    });
    server_.Post("/api/run", [this](const httplib::Request& request, httplib::Response& response) {
      const auto body = Body(request, response);
      if (!body) return;
      Step(response,
           host_.StartMethod(Text(*body, "method"), LanguageOf(*body), Text(*body, "title")));
    });
    server_.Get(
        "/api/dialog", [this](const httplib::Request& request, httplib::Response& response) {
          const bool wait = request.has_param("wait");
          Reply(response, host_.dialog().Current(wait ? kStepWait : std::chrono::milliseconds(0)));
        });
    server_.Post("/api/dialog", [this](const httplib::Request& request,
                                       httplib::Response& response) {
      const auto body = Body(request, response);
      if (!body) return;
      const auto abort = body->find("abort");
      DialogReply reply{.abort = abort != body->end() && abort->is_boolean() && abort->get<bool>(),
                        .entry = Text(*body, "entry")};
      if (!host_.dialog().Reply(reply)) return Refuse(response, 409, "no step waits for an answer");
      Reply(response, host_.dialog().Current(kStepWait));
    });
    server_.Post("/api/connection",
                 [this](const httplib::Request& request, httplib::Response& response) {
                   const auto body = Body(request, response);
                   if (!body) return;
                   const auto connected = body->find("connected");
                   if (connected == body->end() || !connected->is_boolean()) {
                     return Refuse(response, 400, "connected: expected true or false");
                   }
                   if (host_.dialog().running()) return Refuse(response, 409, "a run is going on");
                   host_.SetConnected(connected->get<bool>());
                   Reply(response, {{"connected", host_.connected()}});
                 });
    server_.Get("/api/events", [this](const httplib::Request& request,
                                      httplib::Response& response) { Events(request, response); });
  }

  void File(httplib::Response& response, const std::string& path) {
    const auto file = FindEmbeddedFile(path);
    if (!file) return Refuse(response, 404, "no such file");
    response.set_content(reinterpret_cast<const char*>(file->bytes.data()), file->bytes.size(),
                         std::string(MediaTypeOf(path)));
  }

  // Server-sent events: after every refresh cycle, the watched values (and the header's status)
  // as the page shows them.
  void Events(const httplib::Request& request, httplib::Response& response) {
    if (streams_.fetch_add(1) >= options_.max_streams) {
      streams_.fetch_sub(1);
      return Refuse(response, 503, "too many pages listen at once");
    }
    const Language language = LanguageOf(request);
    auto names =
        std::make_shared<std::set<std::string>>(WatchedNames(request.get_param_value("watch")));
    const UiHost::WatchId watch = host_.Watch(*names);
    auto seen = std::make_shared<std::uint64_t>(0);
    auto paused = std::make_shared<bool>(false);
    response.set_header("Cache-Control", "no-store");
    response.set_chunked_content_provider(
        "text/event-stream",
        [this, language, names, seen, paused](std::size_t, httplib::DataSink& sink) {
          // Short waits, so that a stopping server ends its streams soon.
          const auto keep_alive = std::chrono::steady_clock::now() + kKeepAlive;
          std::uint64_t cycle = *seen;
          std::optional<json> running = host_.dialog().Running();
          while (!stopping_ && cycle == *seen && running.has_value() == *paused &&
                 std::chrono::steady_clock::now() < keep_alive) {
            cycle = host_.WaitForCycle(*seen, kStreamWait);
            running = host_.dialog().Running();
          }
          if (stopping_ || !sink.is_writable()) return false;
          if (running.has_value() != *paused) {
            // While a run holds the device the cycle reads nothing: the page says so.
            *paused = running.has_value();
            json event{{"paused", *paused}};
            if (running) event["run"] = *running;
            sink.os << "data: " << Dump(event) << "\n\n";
            return sink.is_writable();
          }
          if (cycle == *seen) {
            sink.os << ": keep-alive\n\n";
            return true;
          }
          *seen = cycle;
          const auto data = host_.Read(
              [&](Session& session, const ReadFailures& failures) {
                json values = json::object();
                for (const std::string& name : *names) {
                  if (session.model().Variable(name)) {
                    values[name] = ValueData(session, name, language, failures);
                  }
                }
                json event{{"cycle", cycle}, {"values", values}};
                event["header"] = HeaderData(session, options_.connection, language);
                return event;
              },
              std::chrono::milliseconds(0));
          if (data) sink.os << "data: " << Dump(*data) << "\n\n";
          return sink.is_writable();
        },
        [this, watch](bool) {
          host_.Unwatch(watch);
          streams_.fetch_sub(1);
        });
  }

  Session& session_;
  UiOptions options_;
  UiHost host_;
  GuardSettings guard_;
  std::vector<unsigned char> icon_;
  httplib::Server server_;
  int port_ = -1;
  std::atomic<std::size_t> streams_{0};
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
