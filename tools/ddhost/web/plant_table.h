#pragma once

// The plant page's table as JSON (docs/web.md, "The plant page"): a row per device of the plant
// as the monitor knows it, in the words and units of the component's texts. A row is an array,
// its fields in the order of kPlantColumns, so that ten thousand rows, and the rows that change
// each second, stay small.

#include <array>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/ddhost/host/plant_monitor.h"
#include "tools/ddhost/host/session.h"

namespace ddhost::web {

inline constexpr const char* kPlantColumns[] = {
    "index", "tag",     "device_id", "type",     "status",    "device_status", "value",
    "unit",  "updated", "changes",   "bursting", "described", "address"};

// What the table's words are made of, read once from the component: the unit names by code,
// the device status bits with their texts and severities, and the name of the type it describes.
class PlantWords {
 public:
  explicit PlantWords(Session& component);

  const std::string& unit(std::uint8_t code) const { return units_[code]; }
  const nlohmann::json& status_bits() const { return status_bits_; }
  // The component's device name for a type it describes; the codes for any other
  // ("manufacturer 17, device type 84").
  std::string TypeOf(const MonitoredDevice& row) const;

 private:
  std::array<std::string, 256> units_;
  nlohmann::json status_bits_;
  std::string described_name_;
};

// The row as the page shows it; `now` and `wall_now` turn the monitor's times into the wall
// clock's milliseconds.
nlohmann::json PlantRowJson(const MonitoredDevice& row, const PlantWords& words,
                            std::chrono::steady_clock::time_point now,
                            std::chrono::system_clock::time_point wall_now);

// The rotation's figures and what goes wrong with the link.
nlohmann::json RotationJson(const RotationFigures& figures, const std::string& trouble);

}  // namespace ddhost::web
