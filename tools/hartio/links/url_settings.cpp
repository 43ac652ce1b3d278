/*
 * Splits a device URL after its scheme at the first '?', breaks the query into KEY=VALUE pairs,
 * and reads bounded whole-number settings.
 */
#include "tools/hartio/links/url_settings.h"

#include <charconv>
#include <stdexcept>

#include "tools/shown_text/shown_text.h"

namespace links {

std::optional<UrlParts> SplitUrl(std::string_view url, std::string_view scheme) {
  if (!url.starts_with(scheme)) return std::nullopt;
  const std::string_view rest = url.substr(scheme.size());
  const auto mark = rest.find('?');
  // For "serial:/dev/ttyUSB0?a=1" with scheme "serial:" the location is "/dev/ttyUSB0" and the
  // query "a=1".
  if (mark == std::string_view::npos) return UrlParts{rest, {}};
  return UrlParts{rest.substr(0, mark), rest.substr(mark + 1)};
}

std::vector<std::pair<std::string, std::string>> UrlSettings(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> settings;
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // Once no '&' is left the query empties and the loop ends; "a=1&&b" gives ("a","1"), ("","")
    // and ("b","").
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const auto equals = pair.find('=');
    settings.emplace_back(
        std::string(pair.substr(0, equals)),
        equals == std::string_view::npos ? std::string() : std::string(pair.substr(equals + 1)));
  }
  return settings;
}

std::uint32_t WholeNumberSetting(std::string_view text, std::uint32_t low, std::uint32_t high,
                                 const std::string& what) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: "12x" stops early and fails, as do an empty text, a sign and a
  // value too big for 32 bits.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw std::invalid_argument(what + ": expected a whole number from " + std::to_string(low) +
                                " to " + std::to_string(high) + ", not " + ddhost::Quoted(text));
  }
  return value;
}

}  // namespace links
