/*
 * Reads the loop current and the dynamic variables with the universal read command and decodes its
 * reply. After the status bytes, the reply holds one float for the current, then pairs of a
 * unit-code byte and a float. Each failure returns early with only `failure` set, plus
 * `unanswered` when the link itself threw.
 */
#include "tools/ddhost/host/dynamic_variables.h"

#include <span>

#include "host/variable.h"
#include "tools/hartio/wire/commands.h"
#include "tools/hartio/wire/hart_link.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/hartio/wire/value_codec.h"

namespace ddhost {
namespace {

constexpr wire::WireType kFloat{static_cast<std::int32_t>(host::TypeCode::Float), 0};
constexpr std::size_t kUnitBytes = 1;

// The caller keeps `at` plus one float's size within the reply; the span is built without a check.
double FloatAt(const std::vector<std::uint8_t>& reply, std::size_t at) {
  const std::span<const std::uint8_t> bytes(reply.data() + at, wire::WireSize(kFloat));
  return wire::Decode(kFloat, bytes).ToNumber();
}

}  // namespace

DynamicReading ReadDynamicVariables(Session& session) {
  DynamicReading reading;
  const std::size_t float_bytes = wire::WireSize(kFloat);
  std::optional<std::vector<std::uint8_t>> reply;
  try {
    reply = session.link().Answer(wire::kReadDynamicVariables, {});
  } catch (const wire::LinkError& error) {
    reading.failure = error.what();
    reading.unanswered = true;
    return reading;
  }
  const std::string command = "command " + std::to_string(wire::kReadDynamicVariables);
  if (!reply || reply->size() < wire::kStatusBytes + float_bytes) {
    reading.failure = command + " was not answered";
    return reading;
  }
  const std::uint8_t code = (*reply)[0];
  if (wire::IsErrorCode(code)) {
    reading.failure = command + " was answered with response code " + std::to_string(code);
    return reading;
  }
  reading.loop_current = FloatAt(*reply, wire::kStatusBytes);
  // Stops after four variables, or where a whole unit-and-float pair no longer fits, so a short
  // tail is left unread.
  for (std::size_t at = wire::kStatusBytes + float_bytes;
       at + kUnitBytes + float_bytes <= reply->size() && reading.variables.size() < 4;
       at += kUnitBytes + float_bytes) {
    reading.variables.push_back({(*reply)[at], FloatAt(*reply, at + kUnitBytes)});
  }
  return reading;
}

}  // namespace ddhost
