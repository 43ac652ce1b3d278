#include "tools/ddhost/web/request_guard.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace ddhost::web {
namespace {

// Compares in a time that does not depend on where the texts differ.
bool SameSecret(const std::string& given, const std::string& expected) {
  if (given.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < given.size(); ++i) {
    difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  }
  return difference == 0;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Header values such as Sec-Fetch-Site's are tokens, which compare without regard to case.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool IsLoopback(const std::string& address) {
  return address == "localhost" || address == "::1" || address == "[::1]" ||
         StartsWith(address, "127.");
}

std::string NewToken() {
  std::random_device random;
  std::string token;
  constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t word = random();
    for (int shift = 28; shift >= 0; shift -= 4) token += kHex[(word >> shift) & 0xF];
  }
  return token;
}

std::string TokenCookieName(int port) {
  return "ddhost_token_" + std::to_string(port);
}

std::string TokenFromCookie(const std::string& cookie_header, int port) {
  const std::string key = TokenCookieName(port) + "=";
  std::size_t at = 0;
  while (at < cookie_header.size()) {
    while (at < cookie_header.size() && (cookie_header[at] == ' ' || cookie_header[at] == ';')) {
      ++at;
    }
    const std::size_t end = std::min(cookie_header.find(';', at), cookie_header.size());
    if (cookie_header.compare(at, key.size(), key) == 0) {
      return cookie_header.substr(at + key.size(), end - at - key.size());
    }
    at = end;
  }
  return {};
}

std::optional<Refusal> CheckRequest(const RequestFacts& request, const GuardSettings& settings) {
  if (settings.token.empty() && std::find(settings.hosts.begin(), settings.hosts.end(),
                                          request.host) == settings.hosts.end()) {
    return Refusal{403, "unknown host name"};
  }
  if (!request.origin.empty() && request.origin != "http://" + request.host) {
    return Refusal{403, "requests from another origin are refused"};
  }
  if (const std::string site = Lower(request.fetch_site);
      site == "cross-site" || site == "same-site") {
    return Refusal{403, "requests from another site are refused"};
  }
  if (!settings.token.empty()) {
    const bool page = request.method == "GET" && request.path == "/";
    const bool given = SameSecret(request.token, settings.token) ||
                       (page && SameSecret(request.query_token, settings.token));
    if (!given) return Refusal{401, "this server asks for the token it printed at start"};
  }
  if (request.method == "POST") {
    if (!StartsWith(request.content_type, "application/json")) {
      return Refusal{415, "changes are sent as application/json"};
    }
  } else if (request.method != "GET" && request.method != "HEAD") {
    return Refusal{405, "only GET and POST are served"};
  }
  return std::nullopt;
}

}  // namespace ddhost::web
