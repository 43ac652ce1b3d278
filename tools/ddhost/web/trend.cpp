#include "tools/ddhost/web/trend.h"

#include <array>
#include <bit>
#include <cstring>

#include "refhost/presentation_objects.h"
#include "refhost/recompute.h"
#include "refhost/references.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/device/hart_link.h"
#include "tools/ddhost/lib/errors.h"
#include "tools/ddhost/lib/explain_own.h"
#include "tools/ddhost/lib/host_transfer.h"
#include "tools/ddhost/lib/menu_entries.h"

namespace ddhost::web {
namespace {

// The universal command that every HART device answers with its loop current and dynamic
// variables: a float of milliamperes, then up to four pairs of a unit code and a float.
constexpr std::int32_t kReadDynamicVariables = 3;
constexpr std::size_t kStatusBytes = 2;
constexpr std::size_t kFloatBytes = 4;
constexpr const char* kDynamicKeys[] = {"PV", "SV", "TV", "QV"};
// Where the component names the primary variable's percent of range: a member of the first
// element of its dynamic variables.
constexpr const char* kDynamicVariables = "dynamic_variables";
constexpr const char* kPercentRange = "PERCENT_RANGE";

double Float(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < kFloatBytes; ++i) word = (word << 8) | bytes[at + i];
  return static_cast<double>(std::bit_cast<float>(word));
}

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
  std::optional<std::vector<std::uint8_t>> reply;
  try {
    reply = session.link().Answer(kReadDynamicVariables, {});
  } catch (const device::LinkError& error) {
    reading.failure = error.what();
    reading.unanswered = true;
    return;
  }
  if (!reply || reply->size() < kStatusBytes + kFloatBytes) {
    reading.failure = "command 3 was not answered";
    return;
  }
  const std::uint8_t code = (*reply)[0];
  // Response codes from 1 to 7 and 16 to 23 are errors; the others are warnings with data.
  if ((code >= 1 && code <= 7) || (code >= 16 && code <= 23)) {
    reading.failure = "command 3 was answered with response code " + std::to_string(code);
    return;
  }
  reading.series.push_back({"loop_current", "Loop current", "mA"});
  reading.values.push_back(Float(*reply, kStatusBytes));
  std::size_t at = kStatusBytes + kFloatBytes;
  for (const char* key : kDynamicKeys) {
    if (at + 1 + kFloatBytes > reply->size()) break;
    const std::uint8_t unit = (*reply)[at];
    reading.series.push_back({key, key, UnitName(session.model(), unit, language)});
    reading.values.push_back(Float(*reply, at + 1));
    at += 1 + kFloatBytes;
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
