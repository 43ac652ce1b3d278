/*
 * Reads the device type a component describes from its model's universal variables and checks a
 * device's identity against it. TypeOfComponent collects the entry values of manufacturer_id and
 * device_type and the numeric bounds of the two revision variables. DescribeType turns that into
 * text, and Describes tests an identity against it, where an empty list or an unset bound sets no
 * limit. CheckDeviceFits returns on a fit. Otherwise it throws DeviceError: always for an I/O
 * system, and for any other misfit unless force is set, when it only writes a note.
 */
#include "tools/ddhost/host/device_fit.h"

#include <algorithm>

#include "refhost/recompute.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/base/json_value.h"

namespace ddhost {
namespace {

// Evaluates the variable through refhost::Computed; null when the item is no RefVariable or its
// type record is no RefVariableType.
const refhost::RefVariableType* TypeRecord(refhost::Model& model, const char* name) {
  auto item = std::dynamic_pointer_cast<refhost::RefVariable>(
      refhost::Computed(model, host::ItemKind::Variable, name));
  return item ? dynamic_cast<const refhost::RefVariableType*>(item->type_record.get()) : nullptr;
}

// Keys of the type's entries in stored order; empty when the variable or its type is absent, which
// Among takes as no restriction.
std::vector<std::int32_t> Entries(refhost::Model& model, const char* name) {
  std::vector<std::int32_t> values;
  if (const refhost::RefVariableType* type = TypeRecord(model, name)) {
    for (const auto& [value, entry] : type->entries) values.push_back(value);
  }
  return values;
}

// Sets a bound only when the type gives a numeric minimum or maximum, so an absent bound stays
// unset in the caller's optional.
void Range(refhost::Model& model, const char* name, std::optional<double>& low,
           std::optional<double>& high) {
  const refhost::RefVariableType* type = TypeRecord(model, name);
  if (type == nullptr) return;
  if (type->min_value && type->min_value->IsNumeric()) low = type->min_value->ToNumber();
  if (type->max_value && type->max_value->IsNumeric()) high = type->max_value->ToNumber();
}

// An empty list accepts every value, so a component that names no codes fits any device.
bool Among(const std::vector<std::int32_t>& values, std::int32_t value) {
  return values.empty() || std::find(values.begin(), values.end(), value) != values.end();
}

// Both bounds are inclusive, and an unset bound leaves that side open.
bool Within(std::optional<double> low, std::optional<double> high, double value) {
  return (!low || value >= *low) && (!high || value <= *high);
}

// Commas between values and "or" before the last: {17, 42, 83} gives "17, 42 or 83", and a single
// value gives just that value.
std::string Listed(const std::vector<std::int32_t>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += i + 1 == values.size() ? " or " : ", ";
    text += std::to_string(values[i]);
  }
  return text;
}

// Nothing for a range that leaves every value a device can give.
std::string Ranged(std::optional<double> low, std::optional<double> high) {
  // Equal bounds 5 and 5 give one number; 3 and 5 give a span; a lower bound alone gives "from"
  // it; an upper bound alone gives empty text, which DescribeType drops.
  if (low && high && *low == *high) return FormatNumber(*low);
  if (low && high) return FormatNumber(*low) + " to " + FormatNumber(*high);
  if (low) return "from " + FormatNumber(*low);
  return {};
}

}  // namespace

DescribedType TypeOfComponent(refhost::Model& model) {
  DescribedType type;
  type.manufacturers = Entries(model, "manufacturer_id");
  type.device_types = Entries(model, "device_type");
  Range(model, "transmitter_revision", type.lowest_device_revision, type.highest_device_revision);
  Range(model, "universal_revision", type.lowest_universal_revision,
        type.highest_universal_revision);
  return type;
}

std::string DescribeType(const DescribedType& type) {
  std::vector<std::string> parts;
  if (!type.manufacturers.empty()) parts.push_back("manufacturer " + Listed(type.manufacturers));
  if (!type.device_types.empty()) parts.push_back("device type " + Listed(type.device_types));
  // An upper limit alone is the data type's, not a revision the component is written for.
  if (const std::string revision =
          Ranged(type.lowest_device_revision,
                 type.lowest_device_revision ? type.highest_device_revision : std::nullopt);
      !revision.empty()) {
    parts.push_back("device revision " + revision);
  }
  if (const std::string revision =
          Ranged(type.lowest_universal_revision,
                 type.lowest_universal_revision ? type.highest_universal_revision : std::nullopt);
      !revision.empty()) {
    parts.push_back("universal revision " + revision);
  }
  if (parts.empty()) return "any device type";
  std::string text = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) text += ", " + parts[i];
  return text;
}

// Tests the full ranges, including an upper bound given alone, which DescribeType leaves out of
// its text.
bool Describes(const DescribedType& type, const wire::DeviceIdentity& identity) {
  return Among(type.manufacturers, identity.manufacturer) &&
         Among(type.device_types, identity.device_type) &&
         Within(type.lowest_device_revision, type.highest_device_revision,
                identity.device_revision) &&
         Within(type.lowest_universal_revision, type.highest_universal_revision,
                identity.universal_revision);
}

void CheckDeviceFits(refhost::Model& model, host::IKernelInformation* information,
                     const wire::DeviceIdentity& identity, const std::string& where, bool force,
                     std::ostream* notes) {
  const DescribedType type = TypeOfComponent(model);
  // A fitting device passes silently: no note is written even when force is set.
  if (Describes(type, identity)) return;
  // Checked only after a misfit, and thrown whether or not force is set.
  if (wire::IsIoSystem(identity)) {
    // A gateway is no device to configure: the devices behind it are.
    throw DeviceError("the device at " + where + " is an I/O system (" +
                      wire::DescribeType(identity) +
                      "); name a device behind it with ?id=DEVICE_ID or ?tag=TAG (ddhost scan "
                      "lists them), or open the plant page with ddhost ui");
  }
  // Names the component by device and manufacturer when it offers kernel information; otherwise it
  // stays "the component".
  std::string component = "the component";
  if (information != nullptr) {
    component += " " + information->DeviceName() + " (" + information->ManufacturerName() + ")";
  }
  const std::string misfit = "the device at " + where + " is " + wire::DescribeType(identity) +
                             "; " + component + " describes " + DescribeType(type);
  // With force, the same text goes to notes as one line, or nowhere when notes is null.
  if (!force) throw DeviceError(misfit + " (--force goes on anyway)");
  if (notes != nullptr) *notes << "note: " << misfit << "; going on (--force)\n";
}

}  // namespace ddhost
