#include "tools/ddhost/web/device_left_in.h"

#include "refhost/recompute.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/host/host_transfer.h"
#include "tools/ddhost/views/menu_entries.h"
#include "tools/simdevice/loop_current.h"
#include "tools/simdevice/variable_names.h"

namespace ddhost {
namespace {

// Whether a device status bit stands for an analog output held fixed.
bool MeansOutputFixed(const refhost::RefBitEnumValue& entry) {
  const auto* classes = dynamic_cast<const refhost::RefStatusClasses*>(entry.status_classes.get());
  if (classes == nullptr) return false;
  const auto* outputs =
      dynamic_cast<const refhost::RefOutputStatusList*>(classes->output_statuses.get());
  if (outputs == nullptr) return false;
  for (const host::OutputStatusPtr& status : outputs->statuses) {
    const auto* output = dynamic_cast<const refhost::RefOutputStatus*>(status.get());
    if (output != nullptr && output->output_kind == host::kOutputKindAnalogOutput &&
        output->flags.IsTrue(host::kOutputStatusFixed)) {
      return true;
    }
  }
  return false;
}

std::shared_ptr<refhost::RefVariable> Fresh(Session& session, std::string_view name) {
  const std::string key(name);
  if (!refhost::Recompute(session.model(), host::ItemKind::Variable, key)) return nullptr;
  return session.model().Variable(key);
}

// The trim selection back to off, when it is what holds the output.
std::optional<nlohmann::json> TrimOff(Session& session, Language language) {
  const auto selection = Fresh(session, device::variable::kTrimSelection);
  if (!selection || !selection->value.IsNumeric() ||
      selection->value.ToNumber() == device::kTrimOff) {
    return std::nullopt;
  }
  std::string label =
      LabelOr(selection->label, std::string(device::variable::kTrimSelection), language);
  const auto* type = dynamic_cast<const refhost::RefVariableType*>(selection->type_record.get());
  if (type != nullptr) {
    for (const auto& [value, entry] : type->entries) {
      const auto* ours = dynamic_cast<const refhost::RefEnumValue*>(entry.get());
      if (value == device::kTrimOff && ours != nullptr && ours->description) {
        label += ": " + InLanguage(*ours->description, language);
      }
    }
  }
  return nlohmann::json{{"variable", std::string(device::variable::kTrimSelection)},
                        {"value", std::to_string(device::kTrimOff)},
                        {"label", label}};
}

}  // namespace

std::optional<nlohmann::json> DeviceLeftIn(Session& session, Language language) {
  // The reply to a run's last write carries the status from before it; the trim selection read
  // now brings the status the device is in, and the selection the step depends on.
  try {
    (void)TransferVariable(session, std::string(device::variable::kTrimSelection), Direction::Read);
  } catch (const DeviceError&) {
    // A device that does not answer now says nothing new; the last status stands.
  }
  const auto status = Fresh(session, device::variable::kDeviceStatus);
  if (!status || !status->value.IsNumeric()) return std::nullopt;
  const auto bits = static_cast<std::int64_t>(status->value.ToNumber());
  const auto* type = dynamic_cast<const refhost::RefVariableType*>(status->type_record.get());
  if (type == nullptr) return std::nullopt;
  for (const auto& [bit, entry] : type->bits) {
    const auto* ours = dynamic_cast<const refhost::RefBitEnumValue*>(entry.get());
    if ((bits & bit) == 0 || ours == nullptr || !MeansOutputFixed(*ours)) continue;
    nlohmann::json left{{"text", InLanguage(ours->description.value_or(""), language)}};
    if (auto step = TrimOff(session, language)) left["step"] = std::move(*step);
    return left;
  }
  return std::nullopt;
}

}  // namespace ddhost
