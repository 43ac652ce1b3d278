/*
 * Wraps an HTTP server so that a gate sees each request before any route does. The gate first adds
 * the security headers, then builds RequestFacts from the request's headers and asks CheckRequest
 * to judge them against guard_. A refusal is answered at once and the routes are never reached.
 * The constructor makes a token only for a non-loopback address, listens, and only then fills the
 * accepted Host values, because they need the port that was actually bound. Page and File serve
 * bytes embedded in the program; Page also hands the browser the token cookie.
 */
#include "tools/ddhost/web/page_server.h"

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/web/api_replies.h"
#include "tools/ddhost/web/embedded_files.h"

namespace ddhost::web {
namespace {

// 1 << 20 is 1,048,576 bytes, the largest request body the server takes.
constexpr std::size_t kLargestBody = 1 << 20;

http::HttpLimits PageLimits() {
  http::HttpLimits limits;
  limits.max_body_bytes = kLargestBody;
  return limits;
}

// The gate sets these before it checks the request, so refusals carry them too.
constexpr const char* kSecurityHeaders[][2] = {
    {"X-Content-Type-Options", "nosniff"},
    {"X-Frame-Options", "DENY"},
    {"Referrer-Policy", "no-referrer"},
    {"Cache-Control", "no-store"},
    {"Content-Security-Policy",
     "default-src 'self'; img-src 'self' data: blob:; style-src 'self' 'unsafe-inline'; "
     "script-src 'self'; connect-src 'self'; frame-ancestors 'none'; form-action 'none'"},
};

}  // namespace

PageServer::PageServer(const std::string& bind_address, int port)
    : bind_address_(bind_address), server_(PageLimits()) {
  if (!IsLoopback(bind_address)) guard_.token = NewToken();
  // Returns true once it has written a refusal, ending the request there; false lets routing go
  // on.
  server_.SetGate([this](const http::HttpRequest& request, http::HttpResponse& response) {
    for (const auto& [name, value] : kSecurityHeaders) response.SetHeader(name, value);
    if (const auto refusal = CheckRequest(Facts(request), guard_)) {
      Refuse(response, refusal->status, refusal->reason);
      return true;
    }
    return false;
  });
  try {
    // A failure to listen becomes a UsageError that names the address and the port.
    port_ = server_.Listen(bind_address, port);
  } catch (const std::exception& error) {
    throw UsageError("ui: cannot listen on " + bind_address + " port " + std::to_string(port) +
                     ": " + error.what());
  }
  const std::string bound = std::to_string(port_);
  guard_.hosts = {"127.0.0.1:" + bound, "localhost:" + bound, "[::1]:" + bound,
                  bind_address + ":" + bound};
}

std::string PageServer::Url() const {
  const bool six = bind_address_.find(':') != std::string::npos;
  std::string host = six ? "[" + bind_address_ + "]" : bind_address_;
  if (host == "0.0.0.0" || host == "[::]") host = "127.0.0.1";
  std::string url = "http://" + host + ":" + std::to_string(port_) + "/";
  if (!guard_.token.empty()) url += "?token=" + guard_.token;
  return url;
}

RequestFacts PageServer::Facts(const http::HttpRequest& request) const {
  RequestFacts facts;
  facts.method = request.method;
  facts.path = request.path;
  facts.host = request.Header("Host");
  facts.origin = request.Header("Origin");
  facts.fetch_site = request.Header("Sec-Fetch-Site");
  facts.content_type = request.Header("Content-Type");
  facts.token = request.Header(kTokenHeader);
  // The token header wins; the cookie, whose name depends on the port, is read only when that
  // header is empty.
  if (facts.token.empty()) facts.token = TokenFromCookie(request.Header("Cookie"), port_);
  facts.query_token = request.Param("token");
  return facts;
}

void PageServer::Page(http::HttpResponse& response, const std::string& file) const {
  // Without a token no cookie is set, and File alone serves the page.
  if (!guard_.token.empty()) {
    // The page's own requests carry the token in a cookie that no other site's page sends.
    response.SetHeader("Set-Cookie", TokenCookieName(port_) + "=" + guard_.token +
                                         "; Path=/; HttpOnly; SameSite=Strict");
  }
  File(response, file);
}

void PageServer::File(http::HttpResponse& response, const std::string& path) {
  const auto file = FindEmbeddedFile(path);
  if (!file) return Refuse(response, 404, "no such file");
  response.SetContent(std::string(file->bytes.begin(), file->bytes.end()), MediaTypeOf(path));
}

void PageServer::ServeStaticFiles() {
  // The pattern allows no further '/' after static/, so only flat names match; matches[1] is
  // "static/name", and a leading '/' is put back to form the embedded path.
  server_.Get(R"(/(static/[A-Za-z0-9_.\-]+))",
              [](const http::HttpRequest& request, http::HttpResponse& response) {
                File(response, "/" + request.matches[1]);
              });
}

}  // namespace ddhost::web
