/*
 * Checks a write command's values against the model before the device takes them. CheckWrite
 * refuses the whole request under write protection. Otherwise it hands each value-carrying field
 * to CheckValue, which recomputes that variable and tests its access lock, its upper and lower
 * bounds and its enumeration entries, in that order. The first refusal found ends the check.
 */
#include "tools/simdevice/write_checks.h"

#include "refhost/recompute.h"
#include "refhost/variable_objects.h"
#include "tools/simdevice/selection.h"
#include "tools/simdevice/variable_names.h"

namespace device {
namespace {

// The write_protect value that means protected; only exactly 1 counts, so 0, 2 or a NaN leave
// writes open.
constexpr double kWriteProtected = 1;

}  // namespace

std::optional<Refusal> CheckValue(refhost::Model& model, std::string_view name,
                                  const host::Variant& carried, bool parameter) {
  // Recomputed first so that the handling, range and entries read below are those at the model's
  // current values.
  refhost::Recompute(model, host::ItemKind::Variable, name);
  auto variable = model.Variable(name);
  if (!variable) return Refusal::UnknownParameter;
  // Parameters carry the access lock in their handling; the universal items do not.
  if (parameter && variable->handling.touched() &&
      !variable->handling.IsTrue(host::kHandlingWrite)) {
    return Refusal::WriteProtected;
  }
  const auto* type = dynamic_cast<const refhost::RefVariableType*>(variable->type_record.get());
  // A value with no range type to test against, or one that is not numeric, is taken without
  // further checks.
  if (type == nullptr || !carried.IsNumeric()) return std::nullopt;
  const double value = carried.ToNumber();
  // Asked as "within" rather than "beyond", so that a NaN, which lies within no range, is
  // refused where a range applies.
  if (type->max_value && type->max_value->IsNumeric() && !(value <= type->max_value->ToNumber())) {
    return Refusal::TooHigh;
  }
  if (type->min_value && type->min_value->IsNumeric() && !(value >= type->min_value->ToNumber())) {
    return Refusal::TooLow;
  }
  const bool enumerated = type->type_code == static_cast<std::int32_t>(host::TypeCode::Enumerated);
  if (enumerated && !Selectable(model, name, *type, value)) return Refusal::NotSelectable;
  return std::nullopt;
}

bool WriteProtected(const refhost::Model& model) {
  return model.Value(variable::kWriteProtect).ToNumber() == kWriteProtected;
}

std::optional<Refusal> CheckWrite(refhost::Model& model, const DeviceRequest& request) {
  if (WriteProtected(model)) return Refusal::WriteProtected;
  const auto& fields = request.transaction->request;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Constant and info fields are skipped; values is read at the same index as fields, so it must
    // be at least as long.
    if (fields[i].constant || fields[i].info) continue;
    if (auto refusal =
            CheckValue(model, fields[i].variable, request.values[i], request.addresses_parameter)) {
      return refusal;
    }
  }
  return std::nullopt;
}

}  // namespace device
