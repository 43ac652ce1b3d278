#pragma once

// The web page's HTTP server: one loop reads and writes every connection, without a thread per
// client, within the limits of HttpLimits; a few threads run the handlers of whole requests, so a
// handler may wait (for the device, for a run's next step) without holding up the loop. Event
// streams are written by the loop alone.

#include <functional>
#include <memory>
#include <string>

#include "tools/ddhost/web/http/http_limits.h"
#include "tools/ddhost/web/http/http_message.h"

namespace ddhost::http {

using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
// Runs before routing; true when it has answered the request itself (a refusal). It runs twice:
// on the loop with the headers alone, so that a refused client's body is never read, and again
// before the handler (a response's own headers are set there). It must be quick and may be called
// from any thread.
using Gate = std::function<bool(const HttpRequest&, HttpResponse&)>;

class HttpServer {
 public:
  explicit HttpServer(HttpLimits limits = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Routes by method and a pattern that the whole path must match (ECMAScript regular
  // expression); its groups are the request's matches. A path that no route matches is 404, one
  // that only other methods' routes match is 405.
  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);
  void SetGate(Gate gate);

  // Binds and listens; the port bound (0 asks for any free one). Throws std::runtime_error with
  // the system's reason when it cannot.
  int Listen(const std::string& address, int port);
  // Serves until Stop; then every connection is closed and the handlers that run have ended.
  void Run();
  // From any thread, and from a signal handler.
  void Stop();

  // Open connections now (for tests and the limits' figures).
  std::size_t connections() const;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace ddhost::http
