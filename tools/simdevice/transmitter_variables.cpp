/*
 * Maps transmitter variable codes to the component's variables and adds the device's own units and
 * sensor limits. FromComponent reads the codes once from the model's item arrays. Later calls look
 * a code up with Find, then its facts in kFacts by variable name. A unit follows a system selector
 * or a totalizer's assignment, or it is fixed. Limits are kept in base units and converted through
 * unit_codes at the current selector value, so they follow unit changes.
 */
#include "tools/simdevice/transmitter_variables.h"

#include <algorithm>

#include "refhost/presentation_objects.h"
#include "refhost/recompute.h"
#include "refhost/references.h"

namespace device {
namespace {

// Per-hour amounts become per-second base values: 6500 * kPerHour is about 1.806.
constexpr double kPerHour = 1.0 / 3600;

enum class UnitKind : std::uint8_t { System, Totalizer, Fixed };

// The device's own facts about the variables its transmitter variables show: where the unit
// comes from and the sensor limits of a DN15 sensor, in base units.
struct VariableFacts {
  std::string_view variable;
  UnitKind unit = UnitKind::Fixed;
  Quantity quantity = Quantity::MassFlow;
  std::int32_t totalizer = 0;
  std::uint8_t fixed = unit_code::kNone;
  // NaN limits mean the variable has none, and Limits then returns all NaN, as it does for both
  // totalizers.
  double lower = NAN;
  double upper = NAN;
  double min_span = NAN;
};

// Looked up by variable name only. A transmitter variable whose variable is not listed here gets
// neither a unit source nor limits, and UnitCode reports unit_code::kNone for it.
constexpr VariableFacts kFacts[] = {
    {"MEASVARMASSFLOW", UnitKind::System, Quantity::MassFlow, 0, 0, -6500 * kPerHour,
     6500 * kPerHour, 65 * kPerHour},
    {"MEASVARVOLFLOW", UnitKind::System, Quantity::VolumeFlow, 0, 0, -6.5 * kPerHour,
     6.5 * kPerHour, 0.065 * kPerHour},
    {"MEASVARSTDVOLFLOW", UnitKind::System, Quantity::CorrectedVolumeFlow, 0, 0, -6.5 * kPerHour,
     6.5 * kPerHour, 0.065 * kPerHour},
    {"MEASVARDENSITY", UnitKind::System, Quantity::Density, 0, 0, 0, 5000, 10},
    {"MEASVARSTDDENSITY", UnitKind::System, Quantity::ReferenceDensity, 0, 0, 0, 5000, 10},
    {"MEASVARTEMPERATURE", UnitKind::System, Quantity::Temperature, 0, 0, -50, 200, 10},
    {"TOTSUM1", UnitKind::Totalizer, Quantity::Mass, 1},
    {"TOTSUM2", UnitKind::Totalizer, Quantity::Mass, 2},
    {"SERVICECORIOLISOSCFREQUENCY", UnitKind::Fixed, Quantity::MassFlow, 0, unit_code::kHertz},
    {"SERVICECORIOLISEXCITERCURRENT", UnitKind::Fixed, Quantity::MassFlow, 0,
     unit_code::kMilliampere},
};

const VariableFacts* FactsOf(std::string_view variable) {
  for (const VariableFacts& facts : kFacts) {
    if (facts.variable == variable) return &facts;
  }
  return nullptr;
}

// Null when the computed item is not a T.
template <typename T>
std::shared_ptr<T> ComputedAs(refhost::Model& model, host::ItemKind kind, std::string_view name) {
  return std::dynamic_pointer_cast<T>(refhost::Computed(model, kind, name));
}

// The elements of an item array: index and the name of the item each refers to.
std::vector<std::pair<std::int32_t, std::string>> Elements(refhost::Model& model,
                                                           std::string_view array) {
  std::vector<std::pair<std::int32_t, std::string>> elements;
  auto item = ComputedAs<refhost::RefItemArray>(model, host::ItemKind::ItemArray, array);
  const auto* list =
      item ? dynamic_cast<const refhost::RefItemArrayElementList*>(item->elements.get()) : nullptr;
  // An item that is not an item array, or that has no element list, gives no elements. Elements
  // that lack an index or a reference are skipped.
  if (list == nullptr) return elements;
  for (const auto& entry : list->elements) {
    const auto* element = dynamic_cast<const refhost::RefItemArrayElement*>(entry.get());
    if (element != nullptr && element->index && element->reference) {
      elements.emplace_back(*element->index, refhost::NameOf(element->reference));
    }
  }
  return elements;
}

std::string DigitalValue(refhost::Model& model, const std::string& collection) {
  auto item = ComputedAs<refhost::RefCollection>(model, host::ItemKind::Collection, collection);
  const auto* list =
      item ? dynamic_cast<const refhost::RefCollectionMemberList*>(item->members.get()) : nullptr;
  if (list == nullptr) return {};
  for (const auto& entry : list->members) {
    const auto* member = dynamic_cast<const refhost::RefCollectionMember*>(entry.get());
    // The variable is whatever the member named DIGITAL_VALUE refers to. A collection without that
    // member gives an empty name, which FromComponent skips.
    if (member != nullptr && member->name == "DIGITAL_VALUE" && member->reference) {
      return refhost::NameOf(member->reference);
    }
  }
  return {};
}

}  // namespace

UnitSource TotalizerUnit(std::int32_t totalizer, const ValueStore& values) {
  const bool first = totalizer == 1;
  // Assignment 2 selects volume and 3 corrected volume; every other value falls to mass. Each case
  // uses its own totalizer's selector.
  switch (values.Whole(first ? "TOTASSIGN1" : "TOTASSIGN2")) {
    case 2:
      return {Quantity::Volume, first ? "TOTUNITVOL1" : "TOTUNITVOL2"};
    case 3:
      return {Quantity::CorrectedVolume, first ? "TOTUNITSTDVOL1" : "TOTUNITSTDVOL2"};
    default:
      return {Quantity::Mass, first ? "TOTUNITMASS1" : "TOTUNITMASS2"};
  }
}

TransmitterVariables::TransmitterVariables(std::vector<TransmitterVariable> variables,
                                           std::int32_t secondary)
    : variables_(std::move(variables)), secondary_(secondary) {}

TransmitterVariables TransmitterVariables::FromComponent(refhost::Model& model) {
  std::vector<TransmitterVariable> variables;
  const auto elements = Elements(model, "transmitter_variables");
  for (const auto& [code, collection] : elements) {
    const std::string variable = DigitalValue(model, collection);
    if (!variable.empty()) variables.push_back({code, variable});
  }
  std::int32_t secondary = -1;
  // The secondary code is the code of the transmitter_variables element whose collection is
  // dynamic_variables element 2. It is matched against all elements, including those skipped for
  // lacking a digital value. The last match wins, and -1 stays when nothing matches.
  for (const auto& [index, collection] : Elements(model, "dynamic_variables")) {
    if (index != 2) continue;
    for (const auto& [code, candidate] : elements) {
      if (candidate == collection) secondary = code;
    }
  }
  return TransmitterVariables(std::move(variables), secondary);
}

const TransmitterVariable* TransmitterVariables::Find(std::int32_t code) const {
  for (const TransmitterVariable& variable : variables_) {
    if (variable.code == code) return &variable;
  }
  return nullptr;
}

std::optional<UnitSource> TransmitterVariables::UnitOf(std::int32_t code,
                                                       const ValueStore& values) const {
  const TransmitterVariable* variable = Find(code);
  const VariableFacts* facts = variable ? FactsOf(variable->variable) : nullptr;
  if (facts == nullptr) return std::nullopt;
  switch (facts->unit) {
    case UnitKind::System:
      // A system unit shares one selector per quantity; for example, mass flow follows
      // SYSUNITMASSFLOW.
      return UnitSource{facts->quantity, SystemUnitSelector(facts->quantity)};
    case UnitKind::Totalizer:
      return TotalizerUnit(facts->totalizer, values);
    case UnitKind::Fixed:
      // A fixed unit has no selector, and UnitCode falls back to the fixed code from kFacts.
      break;
  }
  return std::nullopt;
}

std::uint8_t TransmitterVariables::UnitCode(std::int32_t code, const ValueStore& values) const {
  const TransmitterVariable* variable = Find(code);
  // An unknown code reports kNotUsed, while a known code without facts reports kNone.
  if (variable == nullptr) return unit_code::kNotUsed;
  if (const std::optional<UnitSource> source = UnitOf(code, values)) {
    // Qualified to reach the free function of unit_codes rather than this member. A selector value
    // outside its table gives unit_code::kSpecial.
    return device::UnitCode(source->quantity, values.Number(source->selector));
  }
  const VariableFacts* facts = FactsOf(variable->variable);
  return facts ? facts->fixed : unit_code::kNone;
}

double TransmitterVariables::Value(std::int32_t code, const ValueStore& values) const {
  const TransmitterVariable* variable = Find(code);
  return variable ? values.Number(variable->variable) : NAN;
}

SensorLimits TransmitterVariables::Limits(std::int32_t code, const ValueStore& values) const {
  SensorLimits limits;
  const TransmitterVariable* variable = Find(code);
  const VariableFacts* facts = variable ? FactsOf(variable->variable) : nullptr;
  const std::optional<UnitSource> source = UnitOf(code, values);
  if (facts == nullptr || !source || std::isnan(facts->lower)) return limits;
  const double selector = values.Number(source->selector);
  // For example, mass flow at selector 6 (kg per hour): the base limit 6500/3600 divided by the
  // row's size 1/3600 gives 6500.
  limits.lower = FromBase(source->quantity, selector, facts->lower);
  // For temperature at selector 2 (°F), the lower limit -50 becomes -58 and the upper 200 becomes
  // 392. The span line turns -40 °C into -40, which gives a span of 18.
  limits.upper = FromBase(source->quantity, selector, facts->upper);
  // A span is a difference: temperatures convert without their offset.
  limits.min_span =
      FromBase(source->quantity, selector, facts->lower + facts->min_span) - limits.lower;
  if (limits.lower > limits.upper) std::swap(limits.lower, limits.upper);
  return limits;
}

bool TransmitterVariables::OutsideLimits(std::int32_t code, const ValueStore& values) const {
  const SensorLimits limits = Limits(code, values);
  const double value = Value(code, values);
  // With NaN limits or a NaN value both comparisons are false, so an unknown code or a variable
  // without limits is never outside.
  return value < limits.lower || value > limits.upper;
}

}  // namespace device
