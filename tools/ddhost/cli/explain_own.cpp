/*
 * Turns the data part of a frame for one of the simulated device's own commands into named fields,
 * each with a readable meaning. ExplainOwnData looks the command up first. For a reply it then
 * takes the response code and device status bytes. It then walks the command's field layout over
 * the remaining bytes, moving an offset forward by each field's size. Units, transmitter
 * variables, floats and times each get their own wording through small helpers. Explaining a
 * status writes it into the model's device status variable, so that call changes the session
 * model.
 */
#include "tools/ddhost/cli/explain_own.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "refhost/recompute.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/views/unit_names.h"
#include "tools/ddhost/views/value_text.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/simdevice/unit_codes.h"
#include "tools/simdevice/variable_names.h"

namespace ddhost {
namespace {

using device::FieldKind;
using device::Quantity;

// Recomputes the named variable before fetching it so any value derived from what was just set is
// current; callers treat an empty pointer as a missing variable.
std::shared_ptr<refhost::RefVariable> Computed(refhost::Model& model, std::string_view name) {
  refhost::Recompute(model, host::ItemKind::Variable, name);
  return model.Variable(name);
}

// The three reserved codes are named here without asking the model. Any other code goes through
// UnitName, and an empty name means the device has no such unit, e.g. code 32 with no name gives
// "32 (a unit this device does not use)".
std::string UnitMeaning(refhost::Model& model, std::uint8_t code, Language language) {
  switch (code) {
    case device::unit_code::kNotUsed:
      return "250 not used";
    case device::unit_code::kNone:
      return "251 none";
    case device::unit_code::kSpecial:
      return "253 special (a unit without a code; the variable's own unit text names it)";
    default:
      break;
  }
  const std::string name = UnitName(model, code, language);
  if (!name.empty()) return std::to_string(code) + " " + name;
  return std::to_string(code) + " (a unit this device does not use)";
}

// The decoded value is truncated to a whole number before the lookup, so 2.0 finds variable 2; the
// variable list is built anew from the model on each call.
std::string VariableMeaning(Session& session, double code) {
  const auto whole = static_cast<std::int32_t>(code);
  const device::TransmitterVariables variables =
      device::TransmitterVariables::FromComponent(session.model());
  const device::TransmitterVariable* variable = variables.Find(whole);
  return std::to_string(whole) +
         (variable ? " -> " + variable->variable : " (no transmitter variable of the device)");
}

// NaN stands for not applicable. Other values are narrowed to float and printed in to_chars'
// shortest round-trip form, so a decoded 0.1f prints as 0.1 and not with the extra digits of its
// double value.
std::string FloatMeaning(double value) {
  if (std::isnan(value)) return "not applicable";
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<float>(value));
  return std::string(text, result.ptr);
}

// Writes the raw byte into the model's device status variable and recomputes it, so the text is
// the model's own rendering of that status. It falls back to the plain number when the variable is
// missing. The model keeps the explained status afterwards.
std::string StatusMeaning(refhost::Model& model, std::uint8_t status, Language language) {
  model.SetValue(device::variable::kDeviceStatus, host::Variant::Long(status));
  auto variable = Computed(model, device::variable::kDeviceStatus);
  return variable ? ShowValue(*variable, language) : std::to_string(status);
}

}  // namespace

std::string OwnCommandName(std::uint8_t command) {
  const device::OwnCommand* own = device::FindOwnCommand(command);
  return own ? "the device's own " + std::string(own->name) : std::string();
}

// Offsets in the returned fields count from the start of data, including a reply's two leading
// status bytes.
std::optional<std::vector<ExplainedField>> ExplainOwnData(Session& session, std::uint8_t command,
                                                          bool request,
                                                          std::span<const std::uint8_t> data,
                                                          Language language) {
  const device::OwnCommand* own = device::FindOwnCommand(command);
  if (own == nullptr) return std::nullopt;
  std::vector<ExplainedField> fields;
  std::size_t at = 0;
  // Replies begin with a response code byte and a device status byte; requests have neither, so
  // their fields start at offset 0.
  if (!request) {
    if (data.empty()) return fields;
    const std::uint8_t code = data[0];
    // With the communication error bit set, the first byte is not a response code. The status
    // bytes are reported as one item, covering at most the bytes present, and nothing more is
    // decoded.
    if ((code & wire::kCommunicationErrorBit) != 0) {
      fields.push_back({"status", 0, std::min(wire::kStatusBytes, data.size()),
                        "communication error: the device could not read the request"});
      return fields;
    }
    const std::string_view text = own->ResponseText(code);
    fields.push_back({std::string(device::variable::kResponseCode), 0, 1,
                      std::to_string(code) + (text.empty() ? " (not listed by the command)"
                                                           : " " + std::string(text))});
    // Only the response code arrived, so the status is listed with size 0.
    if (data.size() < wire::kStatusBytes) {
      fields.push_back(
          {std::string(device::variable::kDeviceStatus), 1, 0, "the data ends before this item"});
      return fields;
    }
    fields.push_back({std::string(device::variable::kDeviceStatus), 1, 1,
                      StatusMeaning(session.model(), data[1], language)});
    at = wire::kStatusBytes;
    // A refusal carries the two status bytes alone.
    if (code != 0) return fields;
  }
  const std::span<const std::uint8_t> rest = data.subspan(at);
  // The layout depends on how many bytes remain. DecodeOwnFields may yield fewer values than
  // fields when the data runs short, and the loop stops at the first field without a value.
  const std::vector<device::OwnField> layout = device::FieldsOf(*own, request, rest.size());
  const std::vector<double> values = device::DecodeOwnFields(layout, rest);
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const device::OwnField& field = layout[i];
    const std::size_t size = device::FieldSize(field.kind);
    if (i >= values.size()) {
      fields.push_back({std::string(field.name), at, 0, "the data ends before this item"});
      break;
    }
    std::string meaning;
    switch (field.kind) {
      case FieldKind::UnitCode:
        meaning = UnitMeaning(session.model(), static_cast<std::uint8_t>(values[i]), language);
        break;
      case FieldKind::VariableCode:
        meaning = VariableMeaning(session, values[i]);
        break;
      case FieldKind::Float:
        meaning = FloatMeaning(values[i]);
        break;
      case FieldKind::Time: {
        // In units of 1/32 ms.
        char seconds[32];
        // One second is 32000 units, so a value of 64000 prints as "64000 (2 s)".
        std::snprintf(seconds, sizeof seconds, "%g", values[i] / 32000.0);
        meaning = std::to_string(static_cast<std::uint32_t>(values[i])) + " (" + seconds + " s)";
        break;
      }
      default:
        meaning = std::to_string(static_cast<std::uint32_t>(values[i]));
    }
    fields.push_back({std::string(field.name), at, size, meaning});
    at += size;
  }
  // Bytes past the last decoded field are reported as one trailing item rather than dropped.
  if (at < data.size()) {
    fields.push_back({"(extra)", at, data.size() - at, "bytes the command does not define"});
  }
  return fields;
}

}  // namespace ddhost

namespace ddhost {}  // namespace ddhost
