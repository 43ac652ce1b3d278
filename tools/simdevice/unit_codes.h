#pragma once

// The device's unit selectors as a HART host sees them: each selector value's code of the HART
// common unit table (253 "special" where the table has none) and its size in the quantity's base
// unit, so that the running process (kept in base units) shows its values in the units chosen.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace device {

// The quantities the device measures or counts, each with a base unit: kg/s, m³/s, Nm³/s,
// kg/m³, kg/Nm³, °C, kg, m³, Nm³.
enum class Quantity : std::uint8_t {
  MassFlow,
  VolumeFlow,
  CorrectedVolumeFlow,
  Density,
  ReferenceDensity,
  Temperature,
  Mass,
  Volume,
  CorrectedVolume,
};

// Every quantity, in the order above.
inline constexpr Quantity kQuantities[] = {
    Quantity::MassFlow, Quantity::VolumeFlow,       Quantity::CorrectedVolumeFlow,
    Quantity::Density,  Quantity::ReferenceDensity, Quantity::Temperature,
    Quantity::Mass,     Quantity::Volume,           Quantity::CorrectedVolume};

// HART common-table codes the device uses beside its unit selectors.
namespace unit_code {
inline constexpr std::uint8_t kHertz = 38;
inline constexpr std::uint8_t kMilliampere = 39;
inline constexpr std::uint8_t kSecond = 51;
inline constexpr std::uint8_t kPercent = 57;
inline constexpr std::uint8_t kNotUsed = 250;
inline constexpr std::uint8_t kNone = 251;
inline constexpr std::uint8_t kSpecial = 253;
}  // namespace unit_code

// One selector value: its HART code and how many base units one of it is (for temperature: 1,
// the scale of a degree; see ToBase for the offsets).
struct UnitRow {
  std::uint8_t code = unit_code::kSpecial;
  double base = 1;
};

// The rows of a quantity's selector, by selector value from 0.
std::span<const UnitRow> UnitRows(Quantity quantity);

// The row of a selector value; nothing for a value outside the selector's table.
std::optional<UnitRow> UnitOf(Quantity quantity, double selector);

// The HART code of a selector value; 253 "special" for a unit the table has no code for, and for
// a selector value outside the table.
std::uint8_t UnitCode(Quantity quantity, double selector);

// The first selector value whose code is `code`; nothing when the quantity has no unit with that
// code (253 included: it names no unit).
std::optional<std::int32_t> SelectorOf(Quantity quantity, std::uint8_t code);

// A value in the unit of `selector` expressed in the base unit, and back. A selector value
// outside the table counts as the base unit.
double ToBase(Quantity quantity, double selector, double value);
double FromBase(Quantity quantity, double selector, double value);

// The selector variable of a quantity's system unit (SYSUNITMASSFLOW, ...).
std::string_view SystemUnitSelector(Quantity quantity);

}  // namespace device
