#include "tools/ddhost/web/http/http_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tools/ddhost/web/http/event_stream.h"

namespace ddhost::http {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace wire = boost::beast::http;
using tcp = asio::ip::tcp;

constexpr int kHeaderFieldsTooLarge = 431;
constexpr int kPayloadTooLarge = 413;
constexpr int kBadRequest = 400;
constexpr int kServiceUnavailable = 503;
constexpr int kNotFound = 404;
constexpr int kMethodNotAllowed = 405;
constexpr int kServerError = 500;
// After an error reply, what is still read (and dropped) so that the client sees the reply and not
// a reset connection.
constexpr std::size_t kMostDrained = 256 * 1024;
constexpr std::chrono::milliseconds kDrainTime{500};

std::string ErrorBody(std::string_view reason) {
  std::string body = "{\"error\":\"";
  for (const char c : reason) {
    if (c == '"' || c == '\\') body += '\\';
    body += c;
  }
  return body + "\"}";
}

struct Route {
  std::string method;
  std::regex pattern;
  Handler handler;
};

// The threads that run handlers, fed from the loop.
class HandlerThreads {
 public:
  HandlerThreads(std::size_t threads, std::size_t most_waiting) : most_waiting_(most_waiting) {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~HandlerThreads() { Stop(); }

  // False when too many requests wait already.
  bool Add(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if (stopping_ || jobs_.size() >= most_waiting_) return false;
    jobs_.push_back(std::move(job));
    wake_.notify_one();
    return true;
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      jobs_.clear();
      wake_.notify_all();
    }
    for (std::thread& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }

  std::size_t most_waiting_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace

class Connection;

class HttpServer::Impl {
 public:
  explicit Impl(HttpLimits limits)
      : limits_(limits), acceptor_(io_), stop_reader_(io_), keep_alive_timer_(io_) {
    if (pipe2(stop_pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
      throw std::runtime_error("cannot make the server's stop signal");
    }
    stop_reader_.assign(stop_pipe_[0]);
  }
  ~Impl() {
    stop_reader_.release();
    close(stop_pipe_[0]);
    close(stop_pipe_[1]);
  }

  void Add(std::string method, const std::string& pattern, Handler handler) {
    routes_.push_back({std::move(method), std::regex(pattern), std::move(handler)});
  }

  int Listen(const std::string& address, int port) {
    boost::system::error_code error;
    const auto ip = asio::ip::make_address(address, error);
    if (error) throw std::runtime_error("'" + address + "' is not an IP address");
    const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    acceptor_.open(endpoint.protocol(), error);
    if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor_.bind(endpoint, error);
    if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
      acceptor_.close();
      throw std::runtime_error(error.message());
    }
    return acceptor_.local_endpoint().port();
  }

  void Run() {
    handlers_.emplace(limits_.handler_threads, limits_.max_waiting_requests);
    WaitForStop();
    Accept();
    KeepStreamsAlive();
    io_.run();
    handlers_->Stop();
    handlers_.reset();
  }

  void Stop() {
    // A byte in a pipe: the one thing a signal handler may do to reach the loop.
    const char byte = 1;
    [[maybe_unused]] const auto written = write(stop_pipe_[1], &byte, 1);
  }

  std::size_t connections() const { return open_count_.load(); }

  // The loop's side, for connections.
  const HttpLimits& limits() const { return limits_; }
  asio::io_context& io() { return io_; }
  bool stopping() const { return stopping_; }
  bool Schedule(std::function<void()> job) { return handlers_ && handlers_->Add(std::move(job)); }
  HttpResponse Handle(HttpRequest& request);
  // Whether the gate refuses the request by its headers alone; its answer in `response`.
  bool Refused(const HttpRequest& request, HttpResponse& response) {
    return gate_ && gate_(request, response);
  }
  void Forget(Connection* connection, const std::string& address);
  void Remember(const std::shared_ptr<Connection>& connection);

 private:
  void Accept();
  void Refuse(tcp::socket& socket, std::string_view reason);
  void WaitForStop();
  void KeepStreamsAlive();
  void CloseAll();

  HttpLimits limits_;
  asio::io_context io_{1};
  tcp::acceptor acceptor_;
  int stop_pipe_[2] = {-1, -1};
  asio::posix::stream_descriptor stop_reader_;
  char stop_byte_ = 0;
  asio::steady_timer keep_alive_timer_;
  std::vector<Route> routes_;
  Gate gate_;
  std::optional<HandlerThreads> handlers_;
  bool stopping_ = false;
  std::map<Connection*, std::weak_ptr<Connection>> live_;
  std::map<std::string, std::size_t> per_address_;
  std::atomic<std::size_t> open_count_{0};

  friend class HttpServer;
};

// One client's connection, on the loop: reads a request within the limits, hands it to a handler
// thread, writes the response; or, for an event stream, writes what the stream is given.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(HttpServer::Impl& server, tcp::socket socket, std::string address)
      : server_(server), stream_(std::move(socket)), address_(std::move(address)) {}

  void Start() { ReadHeader(); }

  void Close() {
    if (closed_) return;
    closed_ = true;
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
    if (events_) events_->Close();
    server_.Forget(this, address_);
  }

  const std::string& address() const { return address_; }

  // Nothing has been written for a while: a comment keeps the page's connection alive.
  void KeepAlive() {
    if (events_ && !closed_ && events_->waiting() == 0 && !writing_) {
      events_->Send(": keep-alive\n\n");
    }
  }

 private:
  void ReadHeader() {
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(server_.limits().max_header_bytes));
    parser_->body_limit(server_.limits().max_body_bytes);
    stream_.expires_after(server_.limits().request_time);
    wire::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              self->OnHeader(error);
                            });
  }

  void OnHeader(beast::error_code error) {
    if (error) return Failed(error);
    const auto& header = parser_->get();
    if (static_cast<std::size_t>(std::distance(header.begin(), header.end())) >
        server_.limits().max_header_fields) {
      return Refuse(kHeaderFieldsTooLarge, "too many header fields");
    }
    // Who may ask is told by the headers: a refused client sends no body for us to read.
    HttpRequest asked = RequestOf(header);
    HttpResponse refusal;
    if (server_.Refused(asked, refusal)) return RefuseWith(std::move(refusal));
    wire::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code read, std::size_t) {
                       self->OnRequest(read);
                     });
  }

  template <class Header>
  HttpRequest RequestOf(const Header& message) const {
    HttpRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    SplitTarget(request.target, request.path, request.params);
    for (const auto& field : message) {
      request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    }
    request.remote_address = address_;
    return request;
  }

  void Failed(beast::error_code error) {
    if (error == wire::error::header_limit) {
      return Refuse(kHeaderFieldsTooLarge, "the request's headers are too large");
    }
    if (error == wire::error::body_limit) {
      return Refuse(kPayloadTooLarge, "the request's body is too large");
    }
    if (error == beast::error::timeout || error == wire::error::end_of_stream ||
        error == asio::error::eof || error == asio::error::operation_aborted ||
        error == asio::error::connection_reset) {
      return Close();
    }
    Refuse(kBadRequest, "not an HTTP request that this server reads");
  }

  void OnRequest(beast::error_code error) {
    if (error) return Failed(error);
    stream_.expires_never();
    auto message = parser_->release();
    keep_alive_ = message.keep_alive();
    auto request = std::make_shared<HttpRequest>(RequestOf(message));
    request->body = std::move(message.body());
    const bool scheduled = server_.Schedule([self = shared_from_this(), request] {
      HttpResponse response = self->server_.Handle(*request);
      asio::post(self->server_.io(), [self, response = std::move(response)]() mutable {
        self->Respond(std::move(response));
      });
    });
    if (!scheduled) Refuse(kServiceUnavailable, "the server is busy; try again");
  }

  void Respond(HttpResponse response) {
    if (closed_) {
      if (response.event_stream()) response.event_stream()->Close();
      return;
    }
    if (response.event_stream()) return StartEvents(std::move(response));
    auto reply = std::make_shared<wire::response<wire::string_body>>(
        static_cast<wire::status>(response.status), 11);
    for (const auto& [name, value] : response.headers) reply->set(name, value);
    reply->body() = std::move(response.body);
    reply->keep_alive(keep_alive_ && !server_.stopping());
    reply->prepare_payload();
    stream_.expires_after(server_.limits().write_time);
    writing_ = true;
    wire::async_write(stream_, *reply,
                      [self = shared_from_this(), reply](beast::error_code error, std::size_t) {
                        self->writing_ = false;
                        if (error || !reply->keep_alive()) return self->Close();
                        self->ReadHeader();
                      });
  }

  // The gate's answer to a request it refused; the connection ends after it.
  void RefuseWith(HttpResponse response) {
    auto reply = std::make_shared<wire::response<wire::string_body>>(
        static_cast<wire::status>(response.status), 11);
    for (const auto& [name, value] : response.headers) reply->set(name, value);
    reply->body() = std::move(response.body);
    reply->keep_alive(false);
    reply->prepare_payload();
    WriteAndEnd(reply);
  }

  // An error the loop answers itself; the connection ends after it.
  void Refuse(int status, std::string_view reason) {
    auto reply =
        std::make_shared<wire::response<wire::string_body>>(static_cast<wire::status>(status), 11);
    reply->set(wire::field::content_type, "application/json");
    reply->body() = ErrorBody(reason);
    reply->keep_alive(false);
    reply->prepare_payload();
    WriteAndEnd(reply);
  }

  void WriteAndEnd(const std::shared_ptr<wire::response<wire::string_body>>& reply) {
    stream_.expires_after(server_.limits().write_time);
    wire::async_write(stream_, *reply,
                      [self = shared_from_this(), reply](beast::error_code error, std::size_t) {
                        if (error) return self->Close();
                        self->Drain();
                      });
  }

  // After an error reply: half-close and read what the client still sends, for a short while,
  // so that it reads the reply before it sees the connection end.
  void Drain() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(kDrainTime);
    DrainSome();
  }

  void DrainSome() {
    stream_.async_read_some(asio::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code error, std::size_t n) {
                              self->drained_ += n;
                              if (error || self->drained_ > kMostDrained) return self->Close();
                              self->DrainSome();
                            });
  }

  void StartEvents(HttpResponse response) {
    events_ = response.event_stream();
    std::string head =
        "HTTP/1.1 " + std::to_string(response.status) + " " +
        std::string(wire::obsolete_reason(static_cast<wire::status>(response.status))) + "\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    // The body ends with the connection: no length, no chunks, nothing for the page to undo.
    head += "Connection: close\r\n\r\n";
    pending_ = std::move(head);
    std::weak_ptr<Connection> weak = shared_from_this();
    asio::io_context& io = server_.io();
    events_->Attach([weak, &io] {
      asio::post(io, [weak] {
        if (auto self = weak.lock()) self->WriteEvents();
      });
    });
    WatchForHangUp();
    WriteEvents();
  }

  // A page that goes away is seen by a read that ends; what it sends is dropped.
  void WatchForHangUp() {
    stream_.async_read_some(asio::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error) return self->Close();
                              self->WatchForHangUp();
                            });
  }

  void WriteEvents() {
    if (closed_ || writing_) return;
    if (!events_->open()) return Close();
    pending_ += events_->Take();
    if (pending_.empty()) return;
    auto bytes = std::make_shared<std::string>(std::exchange(pending_, std::string()));
    writing_ = true;
    stream_.expires_after(server_.limits().write_time);
    asio::async_write(stream_, asio::buffer(*bytes),
                      [self = shared_from_this(), bytes](beast::error_code error, std::size_t) {
                        self->writing_ = false;
                        if (error) return self->Close();
                        // The read that watches for a hang-up must not inherit the write's time.
                        self->stream_.expires_never();
                        self->WriteEvents();
                      });
  }

  HttpServer::Impl& server_;
  beast::tcp_stream stream_;
  std::string address_;
  beast::flat_buffer buffer_;
  std::optional<wire::request_parser<wire::string_body>> parser_;
  bool keep_alive_ = false;
  bool closed_ = false;
  bool writing_ = false;
  std::shared_ptr<EventStream> events_;
  std::string pending_;
  std::array<char, 4096> scratch_{};
  std::size_t drained_ = 0;
};

HttpResponse HttpServer::Impl::Handle(HttpRequest& request) {
  HttpResponse response;
  try {
    if (gate_ && gate_(request, response)) return response;
    std::string allowed;  // the methods of the routes that take the path
    for (const Route& route : routes_) {
      std::smatch match;
      if (!std::regex_match(request.path, match, route.pattern)) continue;
      if (route.method != request.method) {
        allowed += (allowed.empty() ? "" : ", ") + route.method;
        continue;
      }
      for (const auto& group : match) request.matches.push_back(group.str());
      route.handler(request, response);
      return response;
    }
    if (allowed.empty()) {
      response.status = kNotFound;
      response.SetContent(ErrorBody("not found"), "application/json");
    } else {
      response.status = kMethodNotAllowed;
      response.SetHeader("Allow", allowed);
      response.SetContent(ErrorBody("method not allowed"), "application/json");
    }
  } catch (const std::exception& error) {
    response = HttpResponse();
    response.status = kServerError;
    response.SetContent(ErrorBody(error.what()), "application/json");
  }
  return response;
}

void HttpServer::Impl::Accept() {
  acceptor_.async_accept([this](beast::error_code error, tcp::socket socket) {
    if (stopping_ || !acceptor_.is_open()) return;
    if (!error) {
      beast::error_code ignored;
      const auto remote = socket.remote_endpoint(ignored);
      std::string address = ignored ? std::string() : remote.address().to_string();
      if (live_.size() >= limits_.max_connections) {
        Refuse(socket, "too many connections");
      } else if (per_address_[address] >= limits_.max_connections_per_address) {
        Refuse(socket, "too many connections from this address");
      } else {
        auto connection = std::make_shared<Connection>(*this, std::move(socket), address);
        Remember(connection);
        connection->Start();
      }
    }
    Accept();
  });
}

// A connection beyond the limits is told so in one short reply, written only if the socket takes
// it at once, and closed.
void HttpServer::Impl::Refuse(tcp::socket& socket, std::string_view reason) {
  const std::string body = ErrorBody(reason);
  const std::string reply =
      "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
      "Connection: close\r\nContent-Length: " +
      std::to_string(body.size()) + "\r\n\r\n" + body;
  beast::error_code ignored;
  socket.non_blocking(true, ignored);
  socket.write_some(asio::buffer(reply), ignored);
  socket.shutdown(tcp::socket::shutdown_both, ignored);
  socket.close(ignored);
}

void HttpServer::Impl::Remember(const std::shared_ptr<Connection>& connection) {
  live_.emplace(connection.get(), connection);
  ++per_address_[connection->address()];
  open_count_ = live_.size();
}

void HttpServer::Impl::Forget(Connection* connection, const std::string& address) {
  if (live_.erase(connection) == 0) return;
  if (auto found = per_address_.find(address); found != per_address_.end()) {
    if (--found->second == 0) per_address_.erase(found);
  }
  open_count_ = live_.size();
}

void HttpServer::Impl::WaitForStop() {
  stop_reader_.async_read_some(asio::buffer(&stop_byte_, 1),
                               [this](beast::error_code error, std::size_t) {
                                 if (error == asio::error::operation_aborted) return;
                                 stopping_ = true;
                                 beast::error_code ignored;
                                 acceptor_.close(ignored);
                                 keep_alive_timer_.cancel();
                                 CloseAll();
                                 io_.stop();
                               });
}

void HttpServer::Impl::CloseAll() {
  std::vector<std::shared_ptr<Connection>> open;
  for (const auto& [key, weak] : live_) {
    if (auto connection = weak.lock()) open.push_back(std::move(connection));
  }
  for (const auto& connection : open) connection->Close();
  live_.clear();
  per_address_.clear();
  open_count_ = 0;
}

void HttpServer::Impl::KeepStreamsAlive() {
  keep_alive_timer_.expires_after(limits_.stream_keep_alive);
  keep_alive_timer_.async_wait([this](beast::error_code error) {
    if (error || stopping_) return;
    for (const auto& [key, weak] : live_) {
      if (auto connection = weak.lock()) connection->KeepAlive();
    }
    KeepStreamsAlive();
  });
}

HttpServer::HttpServer(HttpLimits limits) : impl_(std::make_unique<Impl>(limits)) {}
HttpServer::~HttpServer() = default;

void HttpServer::Get(const std::string& pattern, Handler handler) {
  impl_->Add("GET", pattern, std::move(handler));
}

void HttpServer::Post(const std::string& pattern, Handler handler) {
  impl_->Add("POST", pattern, std::move(handler));
}

void HttpServer::SetGate(Gate gate) {
  impl_->gate_ = std::move(gate);
}

int HttpServer::Listen(const std::string& address, int port) {
  return impl_->Listen(address, port);
}

void HttpServer::Run() {
  impl_->Run();
}

void HttpServer::Stop() {
  impl_->Stop();
}

std::size_t HttpServer::connections() const {
  return impl_->connections();
}

}  // namespace ddhost::http
