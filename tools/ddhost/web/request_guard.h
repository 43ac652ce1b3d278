#pragma once

// Who may talk to the web page's server. A page on another site must not reach the device
// through the person's browser: requests from another origin are refused, a host name that is not
// ours is refused (a name that an attacker's DNS points at the loopback address), and a server
// bound to another address than the loopback one asks for the token it printed at start. Changes
// come only by POST with a JSON body, which a page of another origin cannot send without asking
// first, and is refused when it asks.

#include <optional>
#include <string>
#include <vector>

namespace ddhost::web {

struct GuardSettings {
  // The Host header values a page of ours sends ("127.0.0.1:8080"); checked only without a token,
  // when the name is all that tells our page from another.
  std::vector<std::string> hosts;
  std::string token;  // empty: none asked for
};

// What one request says about where it comes from.
struct RequestFacts {
  std::string method;  // "GET", "POST", ...
  std::string path;
  std::string host;          // the Host header
  std::string origin;        // the Origin header, empty when absent
  std::string fetch_site;    // Sec-Fetch-Site (in any case), empty when absent
  std::string content_type;  // for a POST
  std::string token;         // from the X-Ddhost-Token header or the cookie
  std::string query_token;   // from ?token=, taken only on the page itself
};

struct Refusal {
  int status;
  std::string reason;
};

// Nothing when the request may go on.
std::optional<Refusal> CheckRequest(const RequestFacts& request, const GuardSettings& settings);

// Whether `address` is a loopback address ("127.0.0.1", "::1", "localhost").
bool IsLoopback(const std::string& address);

// A new token: 128 random bits in hexadecimal.
std::string NewToken();

// The name of the cookie that carries the token of the server on `port`. A browser keeps cookies
// by host, not by port: two servers on one host, each with a cookie of one name, would overwrite
// each other's.
std::string TokenCookieName(int port);

// The token from a Cookie header (the cookie of the server on `port`), empty when there is none.
std::string TokenFromCookie(const std::string& cookie_header, int port);

inline constexpr const char* kTokenHeader = "X-Ddhost-Token";

}  // namespace ddhost::web
