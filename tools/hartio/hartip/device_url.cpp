#include "tools/hartio/hartip/device_url.h"

#include <stdexcept>

#include "tools/hartio/links/url_settings.h"
#include "tools/hartio/wire/device_identity.h"
#include "tools/shown_text/shown_text.h"

namespace hartip {

ClientOptions ParseDeviceUrl(const std::string& url) {
  const bool secure = url.rfind(kSecureScheme, 0) == 0;
  const std::string form =
      "expected hartip://HOST[:PORT][?transport=udp|tcp&timeout=MS&retries=N&poll=N&id=N&tag=TAG]"
      " or hartips://HOST[:PORT]?keys=FILE[&identity=ID&allow-v1=1&...]";
  const std::optional<links::UrlParts> parts =
      links::SplitUrl(url, secure ? kSecureScheme : kPlainScheme);
  if (!parts) throw std::invalid_argument("--device " + ddhost::Printable(url) + ": " + form);
  const std::string_view rest = parts->location;
  ClientOptions options;
  options.secure = secure;
  // A secured session runs through TLS unless asked otherwise.
  if (secure) options.transport = Transport::Tcp;
  std::string_view port;
  // The brackets let an IPv6 address keep its own colons: "[::1]:5094" gives host "::1" and port
  // "5094", and "[::1]" alone keeps the default port.
  if (rest.starts_with('[')) {
    const auto close = rest.find(']');
    if (close == std::string_view::npos)
      throw std::invalid_argument("--device " + ddhost::Printable(url) + ": " + form);
    options.host = std::string(rest.substr(1, close - 1));
    const std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      // Anything after the closing bracket other than ":PORT", such as "[::1]x", is rejected.
      if (!after.starts_with(':'))
        throw std::invalid_argument("--device " + ddhost::Printable(url) + ": " + form);
      port = after.substr(1);
    }
  } else {
    // Without brackets the first colon splits host from port: "h:5094" gives "h"; with no colon,
    // substr to npos keeps the whole location as the host.
    const auto colon = rest.find(':');
    options.host = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos) port = rest.substr(colon + 1);
  }
  // Catches locations such as ":5094" or "[]".
  if (options.host.empty())
    throw std::invalid_argument("--device " + ddhost::Printable(url) + ": " + form);
  // An empty port, as in "h:", leaves kDefaultPort in place; the range 1 to 65535 keeps the cast
  // to 16 bits exact.
  if (!port.empty()) {
    options.port =
        static_cast<std::uint16_t>(links::WholeNumberSetting(port, 1, 65535, "--device port"));
  }
  for (const auto& [key, value] : links::UrlSettings(parts->query)) {
    // Transport is matched with its value before other keys, so an unrecognised transport value
    // gets its own message rather than the unknown-setting one.
    if (key == "transport" && value == "udp") {
      options.transport = Transport::Udp;
    } else if (key == "transport" && value == "tcp") {
      options.transport = Transport::Tcp;
    } else if (key == "transport") {
      throw std::invalid_argument("--device transport: expected udp or tcp, not " +
                                  ddhost::Quoted(value));
    } else if (key == "timeout") {
      options.timeout = std::chrono::milliseconds(
          links::WholeNumberSetting(value, 1, 60'000, "--device timeout"));
    } else if (key == "retries") {
      options.retries =
          static_cast<int>(links::WholeNumberSetting(value, 0, 10, "--device retries"));
    } else if (key == "poll") {
      options.polling_address =
          static_cast<std::uint8_t>(links::WholeNumberSetting(value, 0, 63, "--device poll"));
    } else if (key == "id") {
      // The bound 0xFFFFFF keeps the id within 24 bits.
      options.device_id =
          static_cast<std::uint32_t>(links::WholeNumberSetting(value, 0, 0xFFFFFF, "--device id"));
    } else if (key == "tag") {
      // An empty tag is refused, so an empty options.tag keeps meaning that no tag was given.
      if (value.empty() || value.size() > wire::kTagCharacters) {
        throw std::invalid_argument("--device tag: expected 1 to 8 characters, not " +
                                    ddhost::Quoted(value));
      }
      options.tag = std::string(value);
    } else if (secure && key == "keys") {
      options.keys_path = std::string(value);
    } else if (secure && key == "identity") {
      options.identity = std::string(value);
    } else if (secure && key == "allow-v1") {
      options.allow_v1 = links::WholeNumberSetting(value, 0, 1, "--device allow-v1") == 1;
    } else {
      throw std::invalid_argument(
          "--device: unknown setting " + ddhost::Quoted(key) +
          (secure ? " (transport, timeout, retries, poll, id, tag, keys, identity, allow-v1)"
                  : " (transport, timeout, retries, poll, id, tag; keys and identity are for "
                    "hartips://)"));
    }
  }
  // Checked after the loop because keys may appear anywhere in the query, or not at all.
  if (secure && options.keys_path.empty()) {
    throw std::invalid_argument("--device " + ddhost::Printable(url) +
                                ": hartips:// needs the key file: ?keys=FILE");
  }
  // Also checked after the loop, so the error comes regardless of which of the two settings is
  // given first.
  if (options.device_id && !options.tag.empty()) {
    throw std::invalid_argument("--device: id and tag both choose the device; give one of them");
  }
  return options;
}

}  // namespace hartip
