#include "tools/ddhost/web/page_data.h"

#include <optional>
#include <utility>

#include "refhost/recompute.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/base/json_value.h"
#include "tools/ddhost/base/number_language.h"
#include "tools/ddhost/host/value_changes.h"
#include "tools/ddhost/views/entered_value.h"
#include "tools/ddhost/views/menu_entries.h"
#include "tools/ddhost/views/status_severity.h"
#include "tools/ddhost/views/value_text.h"
#include "tools/hartio/wire/status_bits.h"
#include "tools/simdevice/variable_names.h"

namespace ddhost::web {
namespace {

using host::TypeCode;
using nlohmann::json;

// The universal variables a host shows in its header, by the key the page knows them by.
constexpr std::pair<const char*, const char*> kHeaderFields[] = {
    {"tag", "tag"},
    {"descriptor", "descriptor"},
    {"manufacturer", "manufacturer_id"},
    {"device_type", "device_type"},
    {"device_id", "device_id"},
    {"header_status", "header_status"},
};
// The component's method that resets the configuration changed bit.
constexpr const char* kResetConfigurationChanged = "reset_config_change_flag";

std::shared_ptr<refhost::RefVariable> Fresh(Session& session, const std::string& name) {
  if (!refhost::Recompute(session.model(), host::ItemKind::Variable, name)) return nullptr;
  return session.model().Variable(name);
}

const refhost::RefVariableType* TypeOf(const refhost::RefVariable& variable) {
  return dynamic_cast<const refhost::RefVariableType*>(variable.type_record.get());
}

bool Is(const refhost::RefVariableType* type, TypeCode code) {
  return type != nullptr && type->type_code == static_cast<std::int32_t>(code);
}

// The lamps of a bit enumeration: each bit it names, its text and whether it is set now.
json Lamps(const refhost::RefVariable& variable, Language language) {
  json lamps = json::array();
  const auto* type = TypeOf(variable);
  if (type == nullptr) return lamps;
  const auto bits = variable.value.IsNumeric()
                        ? static_cast<std::int64_t>(variable.value.ToNumber())
                        : std::int64_t{0};
  for (const auto& [bit, entry] : type->bits) {
    const auto* ours = dynamic_cast<const refhost::RefBitEnumValue*>(entry.get());
    lamps.push_back({{"bit", bit},
                     {"text", ours ? InLanguage(ours->description.value_or(""), language) : ""},
                     {"on", (bits & bit) != 0}});
  }
  return lamps;
}

// The device status lamps, each with how much it matters, by which the page colours it.
json DeviceStatusLamps(const refhost::RefVariable& variable, Language language) {
  json lamps = Lamps(variable, language);
  for (json& lamp : lamps) {
    if (const auto severity = DeviceStatusSeverity(lamp["bit"].get<std::int64_t>())) {
      lamp["severity"] = SeverityName(*severity);
    }
  }
  return lamps;
}

json InputOf(const std::string& name, const refhost::RefVariable& variable, Language language) {
  const auto* type = TypeOf(variable);
  json input;
  if (IsSecret(name)) {
    input["kind"] = "secret";
  } else if (Is(type, TypeCode::Enumerated)) {
    input["kind"] = "enumeration";
    input["entries"] = json::array();
    for (const auto& [value, entry] : type->entries) {
      const auto* ours = dynamic_cast<const refhost::RefEnumValue*>(entry.get());
      input["entries"].push_back(
          {{"value", value},
           {"text", ours ? InLanguage(ours->description.value_or(""), language) : ""}});
    }
  } else if (Is(type, TypeCode::BitEnumerated)) {
    input["kind"] = "bits";
    input["bits"] = Lamps(variable, language);
  } else if (Is(type, TypeCode::Ascii) || Is(type, TypeCode::PackedAscii)) {
    input["kind"] = "text";
    input["size"] = type->size.value_or(0);
    input["upper"] = Is(type, TypeCode::PackedAscii);
  } else if (Is(type, TypeCode::Date)) {
    input["kind"] = "date";
  } else {
    input["kind"] = "number";
    input["whole"] = type == nullptr || TakesWholeNumbers(*type);
    // As the value is shown and entered: times its scale.
    const double scale = type != nullptr ? ShownScale(*type) : 1;
    if (type != nullptr) {
      const NumberRange range = RangeOf(*type);
      std::optional<double> low = range.min ? std::optional(*range.min * scale) : std::nullopt;
      std::optional<double> high = range.max ? std::optional(*range.max * scale) : std::nullopt;
      if (scale < 0) std::swap(low, high);
      if (low) input["min"] = *low;
      if (high) input["max"] = *high;
    }
    // The value to start from, as the page's language writes numbers.
    if (variable.value.IsNumeric()) {
      input["entry"] = InDecimalMark(
          scale == 1 ? PlainValue(variable.value) : FormatNumber(variable.value.ToNumber() * scale),
          language);
    }
  }
  if (type != nullptr) input["hint"] = InputHint(*type, language);
  return input;
}

}  // namespace

const std::vector<std::string>& DiagnosticVariables() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list{std::string(device::variable::kDeviceStatus)};
    for (std::size_t i = 0; i < device::variable::kTransmitterStatusBytes; ++i) {
      list.push_back(device::variable::TransmitterStatusByte(i));
    }
    return list;
  }();
  return names;
}

bool IsDynamic(Session& session, const std::string& name) {
  auto variable = std::dynamic_pointer_cast<refhost::RefVariable>(
      refhost::Computed(session.model(), host::ItemKind::Variable, name));
  return variable && variable->class_flags &&
         variable->class_flags->flags.IsTrue(host::kClassDynamic);
}

json ValueData(Session& session, const std::string& name, Language language,
               const ReadFailures& failures) {
  json value;
  value["shown"] = ShownValue(session, name, session.model().Value(name), language);
  if (const auto failure = failures.find(name); failure != failures.end()) {
    value["error"] = failure->second;
  }
  return value;
}

json HeaderData(Session& session, const std::string& connection, Language language) {
  json header;
  for (const auto& [key, name] : kHeaderFields) {
    header[key] = ShownValue(session, name, session.model().Value(name), language);
  }
  header["connection"] = connection;
  header["status"] = json::array();
  bool changed = false;
  if (auto status = Fresh(session, std::string(device::variable::kDeviceStatus))) {
    header["status"] = DeviceStatusLamps(*status, language);
    changed = status->value.IsNumeric() && (static_cast<std::int64_t>(status->value.ToNumber()) &
                                            wire::status_bit::kConfigurationChanged) != 0;
  }
  header["configuration_changed"] = changed;
  header["reset_method"] = kResetConfigurationChanged;
  header["reset_label"] =
      NameIn(session, kResetConfigurationChanged, Naming::Labels, language, host::ItemKind::Method);
  return header;
}

std::optional<json> MenuData(Session& session, const std::string& menu, Language language,
                             const ReadFailures& failures) {
  if (!session.model().item_list().Lookup(host::ItemKind::Menu, menu)) return std::nullopt;
  const MenuLevel level =
      ReadMenuLevel(session.model(), menu, language,
                    [&session](const std::string& in_menu, const std::string& target) {
                      return session.component().ConditionalEntry(in_menu, target);
                    });
  json data{{"name", menu}, {"label", level.label}, {"entries", json::array()}};
  for (const MenuEntryView& entry : level.entries) {
    if (entry.invalid || entry.kind == MenuEntryView::Kind::Dangling) continue;
    json item{{"name", entry.name}, {"label", entry.label}, {"conditional", entry.conditional}};
    switch (entry.kind) {
      case MenuEntryView::Kind::Variable:
        item["kind"] = "variable";
        item["read_only"] = entry.read_only;
        if (entry.missing) break;
        item["dynamic"] = IsDynamic(session, entry.name);
        item.update(ValueData(session, entry.name, language, failures));
        break;
      case MenuEntryView::Kind::Method:
        item["kind"] = "method";
        break;
      case MenuEntryView::Kind::Menu:
        item["kind"] = "menu";
        break;
      default:
        item["kind"] = "other";
    }
    data["entries"].push_back(std::move(item));
  }
  return data;
}

std::optional<json> VariableData(Session& session, const std::string& name, Language language,
                                 const ReadFailures& failures) {
  auto variable = Fresh(session, name);
  if (!variable) return std::nullopt;
  json data = ValueData(session, name, language, failures);
  data["name"] = name;
  data["label"] = LabelOr(variable->label, name, language);
  data["help"] = InLanguage(variable->help.value_or(""), language);
  data["valid"] = variable->valid;
  data["writable"] =
      !variable->handling.touched() || variable->handling.IsTrue(host::kHandlingWrite);
  if (const auto* type = TypeOf(*variable)) data["type"] = DescribeType(*type);
  if (!IsSecret(name)) {
    const host::Variant& value = variable->value;
    if (value.IsNumeric()) {
      data["value"] = value.ToNumber();
    } else if (value.type() == host::Variant::Type::Text) {
      data["value"] = value.AsText();
    }
  }
  data["input"] = InputOf(name, *variable, language);
  return data;
}

json DiagnosticsData(Session& session, Language language, const ReadFailures& failures) {
  json data{{"bytes", json::array()}, {"errors", session.model().errors()}};
  for (const std::string& name : DiagnosticVariables()) {
    auto variable = Fresh(session, name);
    if (!variable) continue;
    json byte = ValueData(session, name, language, failures);
    byte["name"] = name;
    byte["label"] = LabelOr(variable->label, name, language);
    byte["lamps"] = name == device::variable::kDeviceStatus ? DeviceStatusLamps(*variable, language)
                                                            : Lamps(*variable, language);
    data["bytes"].push_back(std::move(byte));
  }
  return data;
}

}  // namespace ddhost::web
