#include "tools/ddhost/web/trend.h"

#include "refhost/presentation_objects.h"
#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/lib/menu_entries.h"

namespace ddhost::web {
namespace {

// Where a host finds the process values: the elements of the dynamic variables' item array and
// the members of each element.
constexpr const char* kDynamicVariables = "dynamic_variables";
constexpr const char* kDynamicKeys[] = {"PV", "SV", "TV", "QV"};
constexpr const char* kDigitalValue = "DIGITAL_VALUE";
constexpr const char* kAnalogValue = "ANALOG_VALUE";
constexpr const char* kPercentRange = "PERCENT_RANGE";

std::string NameOfItem(const host::ItemPtr& item) {
  const refhost::RefItemState* state = refhost::StateOf(item);
  return state && state->reference ? refhost::NameOf(state->reference) : std::string();
}

std::string Member(refhost::Model& model, const host::ItemPtr& element, const char* member) {
  const auto collection = std::dynamic_pointer_cast<host::Collection>(element);
  if (!collection) return {};
  refhost::Recompute(model, element);
  return NameOfItem(model.kernel().GetCollectionMember(collection, member));
}

TrendSeries Series(Session& session, std::string key, const std::string& variable,
                   std::string label, Language language) {
  TrendSeries series{std::move(key), variable, std::move(label), ""};
  auto computed = std::dynamic_pointer_cast<refhost::RefVariable>(
      refhost::Computed(session.model(), host::ItemKind::Variable, variable));
  if (computed) {
    series.label += " (" + LabelOr(computed->label, variable, language) + ")";
    if (computed->constant_unit) series.unit = InLanguage(*computed->constant_unit, language);
  }
  return series;
}

}  // namespace

std::vector<TrendSeries> FindTrendSeries(Session& session, Language language) {
  refhost::Model& model = session.model();
  std::vector<TrendSeries> found;
  const host::ItemPtr item = refhost::Computed(model, host::ItemKind::ItemArray, kDynamicVariables);
  const auto array = std::dynamic_pointer_cast<host::ItemArray>(item);
  if (!array) return found;
  std::string analog;
  std::string percent;
  for (std::size_t i = 0; i < std::size(kDynamicKeys); ++i) {
    const host::ItemPtr element = model.kernel().GetArrayElement(
        array, host::Variant::Long(static_cast<std::int32_t>(i + 1)));
    const std::string digital = Member(model, element, kDigitalValue);
    if (digital.empty()) continue;
    found.push_back(Series(session, kDynamicKeys[i], digital, kDynamicKeys[i], language));
    if (i == 0) {
      analog = Member(model, element, kAnalogValue);
      percent = Member(model, element, kPercentRange);
    }
  }
  if (!analog.empty()) {
    found.push_back(Series(session, "loop_current", analog, "Loop current", language));
  }
  if (!percent.empty()) {
    found.push_back(Series(session, "percent_range", percent, "Percent of range", language));
  }
  return found;
}

void TrendBuffer::Add(double time, Session& session, const std::vector<TrendSeries>& series) {
  std::vector<std::string> keys;
  for (const TrendSeries& one : series) keys.push_back(one.key + "=" + one.variable);
  if (keys != keys_) {
    samples_.clear();
    keys_ = std::move(keys);
  }
  TrendSample sample{time, {}};
  for (const TrendSeries& one : series) {
    const host::Variant value = session.model().Value(one.variable);
    sample.values.push_back(value.IsNumeric() ? std::optional<double>(value.ToNumber())
                                              : std::nullopt);
  }
  samples_.push_back(std::move(sample));
  while (samples_.size() > capacity_) samples_.pop_front();
}

nlohmann::json TrendBuffer::Since(double since, const std::vector<TrendSeries>& series) const {
  nlohmann::json data{{"series", nlohmann::json::array()}, {"samples", nlohmann::json::array()}};
  for (const TrendSeries& one : series) {
    data["series"].push_back(
        {{"key", one.key}, {"variable", one.variable}, {"label", one.label}, {"unit", one.unit}});
  }
  for (const TrendSample& sample : samples_) {
    if (sample.time < since) continue;
    nlohmann::json row{sample.time};
    for (const auto& value : sample.values) {
      row.push_back(value ? nlohmann::json(*value) : nlohmann::json(nullptr));
    }
    data["samples"].push_back(std::move(row));
  }
  return data;
}

}  // namespace ddhost::web
