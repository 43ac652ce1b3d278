/*
 * Turns the monitor's device rows into the compact arrays of the plant table. PlantWords reads
 * once from the component session the 256 unit names, the device status bits without their current
 * "on" state, and the described device name. PlantRowJson then builds each row in kPlantColumns
 * order from those words. RotationJson gives the monitor's cycle figures and trouble text for the
 * header and the events.
 */
#include "tools/ddhost/web/plant_table.h"

#include <charconv>
#include <cmath>

#include "tools/ddhost/views/unit_names.h"
#include "tools/ddhost/web/page_data.h"
#include "tools/hartio/wire/device_identity.h"

namespace ddhost::web {
namespace {

using nlohmann::json;

// Below kUniversalRevisionSeven only the low byte of device_type counts: 0x1A2B gives 43.
std::string CodesOf(const MonitoredDevice& row) {
  return "manufacturer " + std::to_string(row.manufacturer) + ", device type " +
         std::to_string(row.universal_revision >= wire::kUniversalRevisionSeven
                            ? row.device_type
                            : row.device_type & 0xFF);
}

// A float in its shortest decimal form, which reads back as the same float.
json ValueText(const MonitoredDevice& row) {
  // A row without a value shows null, and its unit column is empty.
  if (!row.has_value) return nullptr;
  // JSON numbers cannot carry NaN or infinities, so they travel as these strings.
  if (!std::isfinite(row.value))
    return std::isnan(row.value) ? "NaN" : row.value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  // If the conversion failed, the result is the empty string; 0.1f gives "0.1", not "0.100000001".
  const auto [end, error] = std::to_chars(std::begin(text), std::end(text), row.value);
  return std::string(text, error == std::errc() ? end : text);
}

}  // namespace

PlantWords::PlantWords(Session& component) {
  // Every code from 0 to 255 is named in English up front, so unit() is a plain array lookup.
  for (std::size_t code = 0; code < units_.size(); ++code) {
    units_[code] = UnitName(component.model(), static_cast<std::uint8_t>(code), Language::English);
  }
  // HeaderData with an empty connection is used only for its status list; removing "on" leaves
  // bits that describe, while each row carries its own device_status.
  status_bits_ = HeaderData(component, "", Language::English)["status"];
  for (json& bit : status_bits_) bit.erase("on");
  // Without kernel information described_name_ stays empty, and TypeOf falls back to the codes.
  if (auto* information = component.component().KernelInformation()) {
    described_name_ = information->DeviceName();
  }
}

std::string PlantWords::TypeOf(const MonitoredDevice& row) const {
  // An unidentified row has an empty type.
  if (!row.identified) return {};
  if (row.described && !described_name_.empty()) return described_name_;
  return CodesOf(row);
}

json PlantRowJson(const MonitoredDevice& row, const PlantWords& words,
                  std::chrono::steady_clock::time_point now,
                  std::chrono::system_clock::time_point wall_now) {
  json updated = nullptr;
  // The steady age is taken from the wall clock: a row updated 2500 ms ago gets wall_now minus
  // 2500 ms, as milliseconds since the epoch.
  if (row.updated) {
    const auto when = wall_now - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                     now - row.last_update);
    updated =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  }
  // Positions must stay in step with kPlantColumns, because the page reads fields by index.
  return json::array({row.index, row.tag, row.device_id, words.TypeOf(row),
                      StandingName(StandingOf(row)), row.device_status, ValueText(row),
                      row.has_value ? words.unit(row.unit) : "", updated, row.changes, row.bursting,
                      row.described, row.identified ? wire::HexAddress(row.address) : ""});
}

json RotationJson(const RotationFigures& figures, const std::string& trouble) {
  return {{"cycles", figures.cycles},
          {"cycle_ms", static_cast<double>(figures.last_cycle.count()) / 1000.0},
          {"polled", figures.polled},
          {"bursting", figures.bursting},
          {"polls", figures.polls},
          {"bursts", figures.bursts},
          {"trouble", trouble}};
}

}  // namespace ddhost::web
