/*
 * Turns the `--device serial:` URL into SerialOptions. SplitUrl separates the path from the query.
 * Each numeric setting is range-checked by WholeNumberSetting before it replaces the default. rts
 * takes only auto, on or off. Any other key throws std::invalid_argument naming it, and settings
 * not given keep the defaults of SerialOptions.
 */
#include "tools/hartio/serial/serial_options.h"

#include <stdexcept>

#include "tools/hartio/links/url_settings.h"
#include "tools/shown_text/shown_text.h"

namespace serial {
namespace {

constexpr std::string_view kScheme = "serial:";

}  // namespace

bool IsSerialUrl(const std::string& url) {
  // An rfind starting at position 0 is a prefix test. The match is case-sensitive, so
  // "Serial:/dev/ttyS0" is not a serial URL.
  return url.rfind(kScheme, 0) == 0;
}

SerialOptions ParseSerialUrl(const std::string& url) {
  const std::string form =
      "expected serial:PATH[?timeout=MS&retries=N&gap=MS&rts=auto|on|off&poll=N&preambles=N]";
  const std::optional<links::UrlParts> parts = links::SplitUrl(url, kScheme);
  // Also rejects a URL that names no port after the scheme.
  if (!parts || parts->location.empty()) {
    throw std::invalid_argument("--device " + ddhost::Printable(url) + ": " + form);
  }
  SerialOptions options;
  options.path = std::string(parts->location);
  using links::WholeNumberSetting;
  // Ranges: timeout 1 to 60000 ms, retries 0 to 10 (1 to 11 tries), gap 1 to 10000 ms, poll 0 to
  // 63, preambles 2 to 20. The last two fit a uint8_t, so their casts keep the value.
  for (const auto& [key, value] : links::UrlSettings(parts->query)) {
    if (key == "timeout") {
      options.timeout =
          std::chrono::milliseconds(WholeNumberSetting(value, 1, 60'000, "--device timeout"));
    } else if (key == "retries") {
      options.retries = static_cast<int>(WholeNumberSetting(value, 0, 10, "--device retries"));
    } else if (key == "gap") {
      options.gap = std::chrono::milliseconds(WholeNumberSetting(value, 1, 10'000, "--device gap"));
    } else if (key == "rts" && value == "auto") {
      options.rts = Rts::Auto;
    } else if (key == "rts" && value == "on") {
      options.rts = Rts::On;
    } else if (key == "rts" && value == "off") {
      options.rts = Rts::Off;
    } else if (key == "rts") {
      throw std::invalid_argument("--device rts: expected auto, on or off, not " +
                                  ddhost::Quoted(value));
    } else if (key == "poll") {
      options.polling_address =
          static_cast<std::uint8_t>(WholeNumberSetting(value, 0, 63, "--device poll"));
    } else if (key == "preambles") {
      options.preambles =
          static_cast<std::uint8_t>(WholeNumberSetting(value, 2, 20, "--device preambles"));
    } else {
      throw std::invalid_argument("--device: unknown setting " + ddhost::Quoted(key) +
                                  " (timeout, retries, gap, rts, poll, preambles)");
    }
  }
  return options;
}

}  // namespace serial
