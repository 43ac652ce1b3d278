#include "tools/ddhost/web/trend.h"

#include "refhost/presentation_objects.h"
#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/host/dynamic_variables.h"
#include "tools/ddhost/host/host_transfer.h"
#include "tools/ddhost/views/menu_entries.h"
#include "tools/ddhost/views/unit_names.h"

namespace ddhost::web {
namespace {

constexpr const char* kDynamicKeys[] = {"PV", "SV", "TV", "QV"};
// Where the component names the primary variable's percent of range: a member of the first
// element of its dynamic variables.
constexpr const char* kDynamicVariables = "dynamic_variables";
constexpr const char* kPercentRange = "PERCENT_RANGE";

std::string NameOfItem(const host::ItemPtr& item) {
  const refhost::RefItemState* state = refhost::StateOf(item);
  return state && state->reference ? refhost::NameOf(state->reference) : std::string();
}

// The variable the component names as the primary variable's percent of range.
std::string PercentRangeVariable(Session& session) {
  refhost::Model& model = session.model();
  const auto array = std::dynamic_pointer_cast<host::ItemArray>(
      refhost::Computed(model, host::ItemKind::ItemArray, kDynamicVariables));
  if (!array) return {};
  const host::ItemPtr element = model.kernel().GetArrayElement(array, host::Variant::Long(1));
  const auto collection = std::dynamic_pointer_cast<host::Collection>(element);
  if (!collection) return {};
  refhost::Recompute(model, element);
  return NameOfItem(model.kernel().GetCollectionMember(collection, kPercentRange));
}

void ReadDynamic(Session& session, Language language, TrendReading& reading) {
  const DynamicReading dynamic = ReadDynamicVariables(session);
  reading.failure = dynamic.failure;
  reading.unanswered = dynamic.unanswered;
  if (!dynamic.loop_current) return;
  reading.series.push_back({"loop_current", "Loop current", "mA"});
  reading.values.push_back(*dynamic.loop_current);
  for (std::size_t i = 0; i < dynamic.variables.size(); ++i) {
    const char* key = kDynamicKeys[i];
    const DynamicValue& variable = dynamic.variables[i];
    reading.series.push_back({key, key, UnitName(session.model(), variable.unit_code, language)});
    reading.values.push_back(variable.value);
  }
}

void ReadPercentRange(Session& session, Language language, TrendReading& reading) {
  const std::string name = PercentRangeVariable(session);
  if (name.empty()) return;
  try {
    const auto transfer = TransferVariable(session, name, Direction::Read);
    if (transfer && !transfer->refusal.empty() && reading.failure.empty()) {
      reading.failure = transfer->refusal;
    }
  } catch (const DeviceError& error) {
    if (reading.failure.empty()) reading.failure = error.what();
    reading.unanswered = true;
  }
  auto variable = session.model().Variable(name);
  std::string unit = "%";
  if (variable && variable->constant_unit) unit = InLanguage(*variable->constant_unit, language);
  reading.series.push_back({"percent_range", "Percent of range", unit});
  const host::Variant value = session.model().Value(name);
  reading.values.push_back(value.IsNumeric() ? std::optional<double>(value.ToNumber())
                                             : std::nullopt);
}

}  // namespace

TrendReading ReadTrend(Session& session, Language language) {
  TrendReading reading;
  ReadDynamic(session, language, reading);
  ReadPercentRange(session, language, reading);
  return reading;
}

void TrendBuffer::Add(double time, TrendReading reading) {
  failure_ = reading.failure;
  if (reading.series.empty()) return;
  if (reading.series != series_) {
    samples_.clear();
    series_ = std::move(reading.series);
  }
  if (!samples_.empty() && samples_.back().time >= time) samples_.pop_back();
  samples_.push_back({time, std::move(reading.values)});
  while (samples_.size() > capacity_) samples_.pop_front();
}

nlohmann::json TrendBuffer::Since(double since) const {
  nlohmann::json data{{"series", nlohmann::json::array()}, {"samples", nlohmann::json::array()}};
  for (const TrendSeries& one : series_) {
    data["series"].push_back({{"key", one.key}, {"label", one.label}, {"unit", one.unit}});
  }
  for (const Sample& sample : samples_) {
    if (sample.time < since) continue;
    nlohmann::json row{sample.time};
    for (const auto& value : sample.values) {
      row.push_back(value ? nlohmann::json(*value) : nlohmann::json(nullptr));
    }
    data["samples"].push_back(std::move(row));
  }
  if (!failure_.empty()) data["error"] = failure_;
  return data;
}

}  // namespace ddhost::web
