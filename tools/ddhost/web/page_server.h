#pragma once

// The HTTP server of ddhost's pages: every request passes the rules of request_guard.h before
// anything else reads it, every response carries the security headers, the page's files are
// served from the program, and the page's address carries the token when one is asked for.

#include <string>

#include "tools/ddhost/web/http/http_server.h"
#include "tools/ddhost/web/request_guard.h"

namespace ddhost::web {

class PageServer {
 public:
  // Binds the address; throws UsageError when it cannot. A token is made when the address is not
  // a loopback one.
  PageServer(const std::string& bind_address, int port);

  http::HttpServer& http() { return server_; }
  int port() const { return port_; }
  // The address a person opens, with the token when one is asked for.
  std::string Url() const;

  // Serves the embedded page `file` ("/index.html"), which sets the token's cookie.
  void Page(http::HttpResponse& response, const std::string& file) const;
  // Serves the embedded file at `path`, or 404.
  static void File(http::HttpResponse& response, const std::string& path);
  // Serves /static/… from the embedded files.
  void ServeStaticFiles();

 private:
  RequestFacts Facts(const http::HttpRequest& request) const;

  std::string bind_address_;
  GuardSettings guard_;
  http::HttpServer server_;
  int port_ = -1;
};

}  // namespace ddhost::web
