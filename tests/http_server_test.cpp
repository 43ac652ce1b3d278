// The web page's HTTP server against clients that are slow, greedy or broken: every limit holds,
// event streams take no thread, and a stop ends every connection.

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/raw_hartip.h"
#include "tools/ddhost/web/http/event_stream.h"
#include "tools/ddhost/web/http/http_server.h"

namespace {

using ddhost::http::EventStream;
using ddhost::http::HttpLimits;
using ddhost::http::HttpRequest;
using ddhost::http::HttpResponse;
using ddhost::http::HttpServer;
using hartip::Socket;
using testing_support::RawSocket;

constexpr auto kWait = std::chrono::seconds(5);

HttpLimits SmallLimits() {
  HttpLimits limits;
  limits.max_header_bytes = 4096;
  limits.max_header_fields = 32;
  limits.max_body_bytes = 64 * 1024;
  limits.request_time = std::chrono::milliseconds(300);
  limits.max_connections = 16;
  limits.max_connections_per_address = 4;
  limits.handler_threads = 2;
  return limits;
}

class HttpServerTest : public testing::Test {
 protected:
  void Start(HttpLimits limits = SmallLimits()) {
    server_ = std::make_unique<HttpServer>(limits);
    server_->Get("/hello", [](const HttpRequest&, HttpResponse& response) {
      response.SetContent("hi", "text/plain");
    });
    server_->Get("/item/([a-z]+)", [](const HttpRequest& request, HttpResponse& response) {
      response.SetContent(
          request.matches.at(1) + "|" + request.Param("x") + "|" + request.Header("x-mixed-case"),
          "text/plain");
    });
    server_->Post("/echo", [](const HttpRequest& request, HttpResponse& response) {
      response.SetContent(std::to_string(request.body.size()), "text/plain");
    });
    server_->SetGate([](const HttpRequest& request, HttpResponse& response) {
      if (request.Header("X-Deny").empty()) return false;
      response.status = 403;
      response.SetContent("{\"error\":\"denied\"}", "application/json");
      return true;
    });
    server_->Get("/events", [this](const HttpRequest&, HttpResponse& response) {
      response.SetHeader("Content-Type", "text/event-stream");
      std::lock_guard lock(mutex_);
      streams_.push_back(response.OpenEventStream());
    });
    port_ = static_cast<std::uint16_t>(server_->Listen("127.0.0.1", 0));
    serving_ = std::thread([this] { server_->Run(); });
  }

  void TearDown() override { StopServer(); }

  void StopServer() {
    if (server_) server_->Stop();
    if (serving_.joinable()) serving_.join();
  }

  Socket Connect(const char* source = "127.0.0.1") { return RawSocket(port_, SOCK_STREAM, source); }

  static void Send(const Socket& socket, const std::string& bytes) {
    // The server may close in the middle of a flood; what it answered is read afterwards.
    (void)::send(socket.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }

  // Everything the server sends until it closes the connection (or the wait ends).
  static std::string ReadToEnd(const Socket& socket, bool* closed = nullptr) {
    std::string all;
    const auto until = std::chrono::steady_clock::now() + kWait;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < until) {
      pollfd fd{socket.fd(), POLLIN, 0};
      if (::poll(&fd, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::recv(socket.fd(), buffer, sizeof buffer, 0);
      if (n <= 0) {
        ended = true;
      } else {
        all.append(buffer, static_cast<std::size_t>(n));
      }
    }
    if (closed != nullptr) *closed = ended;
    return all;
  }

  // What arrives until `part` has (or the wait ends).
  static std::string ReadUntil(const Socket& socket, const std::string& part) {
    std::string all;
    const auto until = std::chrono::steady_clock::now() + kWait;
    while (all.find(part) == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd fd{socket.fd(), POLLIN, 0};
      if (::poll(&fd, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::recv(socket.fd(), buffer, sizeof buffer, 0);
      if (n <= 0) break;
      all.append(buffer, static_cast<std::size_t>(n));
    }
    return all;
  }

  static int StatusOf(const std::string& reply) {
    if (reply.rfind("HTTP/1.1 ", 0) != 0 || reply.size() < 12) return -1;
    return std::stoi(reply.substr(9, 3));
  }

  static std::string BodyOf(const std::string& reply) {
    const auto end = reply.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : reply.substr(end + 4);
  }

  std::string Exchange(const std::string& request, const char* source = "127.0.0.1") {
    Socket socket = Connect(source);
    Send(socket, request);
    return ReadToEnd(socket);
  }

  std::size_t StreamCount() {
    std::lock_guard lock(mutex_);
    return streams_.size();
  }

  std::unique_ptr<HttpServer> server_;
  std::thread serving_;
  std::uint16_t port_ = 0;
  std::mutex mutex_;
  std::vector<std::shared_ptr<EventStream>> streams_;
};

TEST_F(HttpServerTest, RoutesByPathAndMethodWithDecodedQueryAndAnyCaseHeaders) {
  Start();
  struct Case {
    std::string request;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"GET /hello HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 200, "hi"},
      {"GET /nothing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404,
       "{\"error\":\"not found\"}"},
      {"POST /hello HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", 405,
       "{\"error\":\"method not allowed\"}"},
      {"GET /item/abc?x=a%20b+c&y HTTP/1.1\r\nHost: x\r\nX-MIXED-Case: 7\r\n"
       "Connection: close\r\n\r\n",
       200, "abc|a b c|7"},
      {"POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", 200,
       "5"},
      {"POST /echo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
       "3\r\nabc\r\n4\r\ndefg\r\n0\r\n\r\n",
       200, "7"},
      {"NOT HTTP AT ALL\r\n\r\n", 400,
       "{\"error\":\"not an HTTP request that this server reads\"}"},
  };
  for (const Case& one : cases) {
    const std::string reply = Exchange(one.request);
    EXPECT_EQ(StatusOf(reply), one.status) << one.request;
    EXPECT_EQ(BodyOf(reply), one.body) << one.request;
  }
}

TEST_F(HttpServerTest, AKeptAliveConnectionServesOneRequestAfterAnother) {
  Start();
  Socket socket = Connect();
  for (int i = 0; i < 3; ++i) {
    Send(socket, "GET /hello HTTP/1.1\r\nHost: x\r\n\r\n");
    const std::string reply = ReadUntil(socket, "\r\n\r\nhi");
    EXPECT_EQ(StatusOf(reply), 200) << i;
  }
}

TEST_F(HttpServerTest, RequestsBeyondTheLimitsAreRefusedWithTheirStatus) {
  Start();
  std::string flood = "GET /hello HTTP/1.1\r\nHost: x\r\n";
  while (flood.size() < 256 * 1024) flood += "X-Fill: " + std::string(100, 'a') + "\r\n";
  std::string fields = "GET /hello HTTP/1.1\r\nHost: x\r\n";
  for (int i = 0; i < 40; ++i) fields += "A" + std::to_string(i) + ": b\r\n";
  std::string chunked = "POST /echo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (int i = 0; i < 40; ++i) chunked += "1000\r\n" + std::string(0x1000, 'c') + "\r\n";
  struct Case {
    const char* what;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"a flood of headers", flood, 431},
      {"too many header fields", fields + "\r\n", 431},
      {"a body longer than allowed",
       "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 10000000\r\n\r\n", 413},
      {"a chunked body longer than allowed", chunked, 413},
  };
  for (const Case& one : cases) {
    Socket socket = Connect();
    Send(socket, one.request);
    bool closed = false;
    const std::string reply = ReadToEnd(socket, &closed);
    EXPECT_EQ(StatusOf(reply), one.status) << one.what;
    EXPECT_TRUE(closed) << one.what;
  }
  // None of them held on to a connection.
  EXPECT_EQ(StatusOf(Exchange("GET /hello HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")), 200);
}

// A client the gate refuses by its headers is answered at once: its body is never waited for.
TEST_F(HttpServerTest, TheGateRefusesByTheHeadersBeforeABodyIsRead) {
  Start();
  Socket socket = Connect();
  Send(socket, "POST /echo HTTP/1.1\r\nHost: x\r\nX-Deny: 1\r\nContent-Length: 60000\r\n\r\n");
  const std::string reply = ReadUntil(socket, "denied");
  EXPECT_EQ(StatusOf(reply), 403);
  EXPECT_EQ(BodyOf(reply), "{\"error\":\"denied\"}");
  // Without the header the same request waits for its body and is answered.
  Socket allowed = Connect();
  Send(allowed,
       "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nConnection: close\r\n\r\nabc");
  EXPECT_EQ(BodyOf(ReadToEnd(allowed)), "3");
}

TEST_F(HttpServerTest, AClientThatStopsInTheMiddleOfARequestIsCutOff) {
  Start();
  for (const std::string& part :
       {std::string(""), std::string("GET /hello HTTP/1.1\r\nHost: x\r\n"),
        std::string("POST /echo HTTP/1.1\r\nContent-Length: 9\r\n\r\nab")}) {
    Socket socket = Connect();
    Send(socket, part);
    bool closed = false;
    ReadToEnd(socket, &closed);
    EXPECT_TRUE(closed) << part;
  }
}

TEST_F(HttpServerTest, EachAddressHasItsShareOfConnections) {
  HttpLimits limits = SmallLimits();
  limits.request_time = std::chrono::seconds(30);  // the idle connections stay while the test runs
  Start(limits);
  std::vector<Socket> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(Connect("127.0.0.2"));
    Send(held.back(), "GET /hello HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(StatusOf(ReadUntil(held.back(), "\r\n\r\nhi")), 200);
  }
  const std::string refused =
      Exchange("GET /hello HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "127.0.0.2");
  EXPECT_EQ(StatusOf(refused), 503);
  EXPECT_NE(refused.find("too many connections from this address"), std::string::npos);
  EXPECT_EQ(StatusOf(Exchange("GET /hello HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
                              "127.0.0.3")),
            200);
  // A place freed is a place to take.
  held.pop_back();
  std::string again;
  for (int tries = 0; tries < 50 && StatusOf(again) != 200; ++tries) {
    again = Exchange("GET /hello HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "127.0.0.2");
  }
  EXPECT_EQ(StatusOf(again), 200);
}

TEST_F(HttpServerTest, EventStreamsTakeNoHandlerThreadAndReachTheirPages) {
  Start();  // two handler threads
  std::vector<Socket> pages;
  for (const char* source : {"127.0.0.4", "127.0.0.5", "127.0.0.6"}) {
    for (int i = 0; i < 4; ++i) {
      pages.push_back(Connect(source));
      Send(pages.back(), "GET /events HTTP/1.1\r\nHost: x\r\n\r\n");
    }
  }
  for (Socket& page : pages) EXPECT_EQ(StatusOf(ReadUntil(page, "\r\n\r\n")), 200);
  EXPECT_EQ(StreamCount(), pages.size());
  EXPECT_EQ(StatusOf(Exchange("GET /hello HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")), 200);
  {
    std::lock_guard lock(mutex_);
    for (const auto& stream : streams_) EXPECT_TRUE(stream->Send("data: 1\n\n"));
  }
  for (Socket& page : pages)
    EXPECT_NE(ReadUntil(page, "data: 1\n\n").find("data: 1"), std::string::npos);
  // A page that goes away closes its stream (which one: the handlers ran in any order).
  pages.front() = Socket(-1);
  auto open_streams = [this] {
    std::lock_guard lock(mutex_);
    std::size_t open = 0;
    for (const auto& stream : streams_) open += stream->open() ? 1 : 0;
    return open;
  };
  for (int tries = 0; tries < 250 && open_streams() == pages.size(); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(open_streams(), pages.size() - 1);
}

TEST_F(HttpServerTest, StopEndsEveryConnection) {
  HttpLimits limits = SmallLimits();
  limits.request_time = std::chrono::seconds(60);
  Start(limits);
  std::vector<Socket> clients;
  for (int i = 0; i < 3; ++i) {
    clients.push_back(Connect());
    Send(clients.back(), "GET /events HTTP/1.1\r\nHost: x\r\n\r\n");
    ReadUntil(clients.back(), "\r\n\r\n");
  }
  for (int i = 0; i < 3; ++i) {
    clients.push_back(Connect("127.0.0.7"));
    Send(clients.back(), "GET /hello HTTP/1.1\r\nHost:");  // a client that trickles
  }
  while (server_->connections() < clients.size()) std::this_thread::yield();
  StopServer();
  for (Socket& client : clients) {
    bool closed = false;
    ReadToEnd(client, &closed);
    EXPECT_TRUE(closed);
  }
  std::lock_guard lock(mutex_);
  for (const auto& stream : streams_) EXPECT_FALSE(stream->open());
}

}  // namespace
