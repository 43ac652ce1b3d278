/*
 * Holds one table of units per quantity, where a row's index is the selector value the device
 * stores. Each row gives the HART unit code, or kSpecial where it has none, and the unit's size in
 * the quantity's base unit. UnitOf turns a selector into its row, and UnitCode and SelectorOf
 * translate between selectors and codes. ToBase and FromBase convert by multiplying or dividing by
 * the row's size, with temperature handled by formulas instead. SystemUnitSelector names the
 * variable that holds each quantity's system selector.
 */
#include "tools/simdevice/unit_codes.h"

#include <cmath>

namespace device {
namespace {

// Rows whose unit has no code of its own report this marker, and SelectorOf never maps it back to
// a row.
constexpr std::uint8_t S = unit_code::kSpecial;

// Sizes in base units.
constexpr double kMinute = 60;
// Time sizes are in seconds. Flow bases are per second, so a per-minute row's size is the amount
// divided by 60.
constexpr double kHour = 3600;
constexpr double kDay = 86400;
constexpr double kPound = 0.45359237;                 // kg
constexpr double kOunce = 0.028349523125;             // kg
constexpr double kShortTon = 907.18474;               // kg
constexpr double kLitre = 1e-3;                       // m³
constexpr double kCubicFoot = 0.028316846592;         // m³
constexpr double kAcreFoot = 1233.48183754752;        // m³
constexpr double kFluidOunce = 2.95735295625e-5;      // m³
constexpr double kUsGallon = 3.785411784e-3;          // m³
constexpr double kImperialGallon = 4.54609e-3;        // m³
// Barrels derive from the gallon sizes, so a change to a gallon carries into every barrel row.
constexpr double kUsBarrelLiquid = 31.5 * kUsGallon;  // "normal fluid"
constexpr double kUsBarrelBeer = 31 * kUsGallon;
constexpr double kUsBarrelPetroleum = 42 * kUsGallon;
constexpr double kUsBarrelTank = 55 * kUsGallon;
constexpr double kImperialBarrelBeer = 36 * kImperialGallon;
constexpr double kImperialBarrelPetroleum = 35 * kImperialGallon;
// Densities of water that the specific gravity units refer to, kg/m³.
constexpr double kWaterAt4C = 999.972;
// Specific gravity rows are sized as the water density at their reference temperature, so a value
// of 1 converts to that density in kg/m³.
constexpr double kWaterAt15C = 999.1026;
constexpr double kWaterAt20C = 998.2071;

// The four rows of one amount per second, minute, hour and day.
#define DDC_PER_TIME(amount, s, m, h, d)                           \
  {s, (amount)}, {m, (amount) / kMinute}, {h, (amount) / kHour}, { \
    d, (amount) / kDay                                             \
  }

// Each DDC_PER_TIME gives four rows, so a selector is four times the amount's position plus 0 to 3
// for second, minute, hour and day. For example, selector 6 is kg per hour with size 1/3600.
constexpr UnitRow kMassFlow[] = {
    DDC_PER_TIME(1e-3, 70, 71, 72, S),      // g
    DDC_PER_TIME(1, 73, 74, 75, 76),        // kg
    DDC_PER_TIME(1000, S, 77, 78, 79),      // t
    DDC_PER_TIME(kOunce, S, S, S, S),       // oz (US)
    DDC_PER_TIME(kPound, 80, 81, 82, 83),   // lb
    DDC_PER_TIME(kShortTon, S, 84, 85, 86)  // ton
};

// Some amounts repeat with the same codes, such as dm³ and l. Their selectors differ, so
// SelectorOf for code 24 returns selector 4 (dm³ per second) and never 16 (l per second).
constexpr UnitRow kVolumeFlow[] = {
    DDC_PER_TIME(1e-6, S, S, S, S),                        // cm³
    DDC_PER_TIME(kLitre, 24, 17, 138, S),                  // dm³
    DDC_PER_TIME(1, 28, 131, 19, 29),                      // m³
    DDC_PER_TIME(1e-6, S, S, S, S),                        // ml
    DDC_PER_TIME(kLitre, 24, 17, 138, S),                  // l
    DDC_PER_TIME(0.1, S, S, S, S),                         // hl
    DDC_PER_TIME(1000, S, S, S, 25),                       // Ml
    DDC_PER_TIME(1e-6, S, S, S, S),                        // cc
    DDC_PER_TIME(kAcreFoot, S, S, S, S),                   // af
    DDC_PER_TIME(kCubicFoot, 26, 15, 130, 27),             // ft³
    DDC_PER_TIME(kFluidOunce, S, S, S, S),                 // ozf
    DDC_PER_TIME(kUsGallon, 22, 16, 136, 235),             // US gal
    DDC_PER_TIME(1e6 * kUsGallon, S, S, S, 23),            // US Mgal
    DDC_PER_TIME(kUsBarrelLiquid, S, S, S, S),             // US bbl normal fluid
    DDC_PER_TIME(kUsBarrelBeer, S, S, S, S),               // US bbl beer
    DDC_PER_TIME(kUsBarrelPetroleum, 132, 133, 134, 135),  // US bbl petroleum (42 gal)
    DDC_PER_TIME(kUsBarrelTank, S, S, S, S),               // US bbl tank
    DDC_PER_TIME(kImperialGallon, 137, 18, 30, 31),        // imp.gal
    DDC_PER_TIME(1e6 * kImperialGallon, S, S, S, S),       // imp.Mgal
    DDC_PER_TIME(kImperialBarrelBeer, S, S, S, S),         // imp.bbl beer
    DDC_PER_TIME(kImperialBarrelPetroleum, S, S, S, S),    // imp.bbl petroleum
};

// Normal and standard cubic metres share size 1; only the rows' codes tell them apart.
constexpr UnitRow kCorrectedVolumeFlow[] = {
    DDC_PER_TIME(1e-3, S, S, 122, S),        // Nl
    DDC_PER_TIME(1, S, S, 121, S),           // Nm³
    DDC_PER_TIME(1, S, S, S, S),             // Sm³
    DDC_PER_TIME(kCubicFoot, S, 123, S, S),  // Scf
};

#undef DDC_PER_TIME

// Sizes are in kg/m³: g/cm³ is 1000, so 0.998 g/cm³ converts to 998 kg/m³.
constexpr UnitRow kDensity[] = {
    {91, 1000},                              // g/cm³
    {91, 1000},                              // g/cc
    {96, 1000},                              // kg/dm³
    {96, 1000},                              // kg/l
    {92, 1},                                 // kg/m³
    {S, kWaterAt4C},                         // SD4°C
    {S, kWaterAt15C},                        // SD15°C
    {S, kWaterAt20C},                        // SD20°C
    {S, kWaterAt4C},                         // SG4°C
    {S, kWaterAt15C},                        // SG15°C
    {S, kWaterAt20C},                        // SG20°C
    {94, kPound / kCubicFoot},               // lb/ft³
    {93, kPound / kUsGallon},                // lb/US gal
    {S, kPound / kUsBarrelLiquid},           // lb/US bbl normal fluid
    {S, kPound / kUsBarrelBeer},             // lb/US bbl beer
    {S, kPound / kUsBarrelPetroleum},        // lb/US bbl petroleum
    {S, kPound / kUsBarrelTank},             // lb/US bbl tank
    {S, kPound / kImperialGallon},           // lb/imp.gal
    {S, kPound / kImperialBarrelBeer},       // lb/imp.bbl beer
    {S, kPound / kImperialBarrelPetroleum},  // lb/imp.bbl petroleum
};

constexpr UnitRow kReferenceDensity[] = {
    {S, 1000},                 // g/Scc
    {S, 1000},                 // kg/Nl
    {S, 1},                    // kg/Nm³
    {S, 1},                    // kg/Sm³
    {S, kPound / kCubicFoot},  // lb/Scf
};

// Every size is 1 because ToBase and FromBase convert temperatures by formula. The rows are
// selectors 0 to 3, matching those functions' switch cases.
constexpr UnitRow kTemperature[] = {{32, 1}, {35, 1}, {33, 1}, {34, 1}};  // °C, K, °F, R

constexpr UnitRow kMass[] = {
    {60, 1e-3}, {61, 1}, {62, 1000}, {125, kOunce}, {63, kPound}, {64, kShortTon},
};

constexpr UnitRow kVolume[] = {
    {S, 1e-6},                      // cm³
    {41, kLitre},                   // dm³
    {43, 1},                        // m³
    {S, 1e-6},                      // ml
    {41, kLitre},                   // l
    {236, 0.1},                     // hl
    {S, 1000},                      // Ml
    {S, 1e-6},                      // cc
    {S, kAcreFoot},                 // af
    {112, kCubicFoot},              // ft³
    {S, kFluidOunce},               // ozf
    {40, kUsGallon},                // US gal
    {S, 1e6 * kUsGallon},           // US Mgal
    {124, kUsBarrelLiquid},         // US bbl normal fluid (31.5 gal)
    {S, kUsBarrelBeer},             // US bbl beer
    {46, kUsBarrelPetroleum},       // US bbl petroleum (42 gal)
    {S, kUsBarrelTank},             // US bbl tank
    {42, kImperialGallon},          // imp.gal
    {S, 1e6 * kImperialGallon},     // imp.Mgal
    {S, kImperialBarrelBeer},       // imp.bbl beer
    {S, kImperialBarrelPetroleum},  // imp.bbl petroleum
};

constexpr UnitRow kCorrectedVolume[] = {{167, 1e-3}, {166, 1}, {S, 1}, {168, kCubicFoot}};

constexpr double kKelvinOffset = 273.15;

}  // namespace

// A quantity outside the listed ones gets an empty span, which makes every selector invalid.
std::span<const UnitRow> UnitRows(Quantity quantity) {
  switch (quantity) {
    case Quantity::MassFlow:
      return kMassFlow;
    case Quantity::VolumeFlow:
      return kVolumeFlow;
    case Quantity::CorrectedVolumeFlow:
      return kCorrectedVolumeFlow;
    case Quantity::Density:
      return kDensity;
    case Quantity::ReferenceDensity:
      return kReferenceDensity;
    case Quantity::Temperature:
      return kTemperature;
    case Quantity::Mass:
      return kMass;
    case Quantity::Volume:
      return kVolume;
    case Quantity::CorrectedVolume:
      return kCorrectedVolume;
  }
  return {};
}

std::optional<UnitRow> UnitOf(Quantity quantity, double selector) {
  const std::span<const UnitRow> rows = UnitRows(quantity);
  // Rejects NaN (the negated comparison is true for it), negatives, values past the table and
  // fractions. For mass flow, with 24 rows, both 2.5 and 24 give nothing.
  if (!(selector >= 0) || selector >= static_cast<double>(rows.size()) ||
      selector != std::floor(selector)) {
    return std::nullopt;
  }
  return rows[static_cast<std::size_t>(selector)];
}

std::uint8_t UnitCode(Quantity quantity, double selector) {
  const std::optional<UnitRow> row = UnitOf(quantity, selector);
  // An invalid selector still yields a code, kSpecial, so callers cannot tell it apart from a unit
  // without a code.
  return row ? row->code : unit_code::kSpecial;
}

std::optional<std::int32_t> SelectorOf(Quantity quantity, std::uint8_t code) {
  if (code == unit_code::kSpecial) return std::nullopt;
  const std::span<const UnitRow> rows = UnitRows(quantity);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The first match wins where codes repeat, as in the volume tables.
    if (rows[i].code == code) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

double ToBase(Quantity quantity, double selector, double value) {
  if (quantity == Quantity::Temperature) {
    // An invalid selector falls to case 0 and leaves the value as it is, the same as °C. For
    // example, 212 at selector 2 gives (212 - 32)·5/9 = 100.
    switch (static_cast<int>(UnitOf(quantity, selector) ? selector : 0)) {
      case 1:
        return value - kKelvinOffset;
      case 2:
        return (value - 32) * 5 / 9;
      case 3:
        // For example, 491.67 at selector 3 gives 491.67·5/9 - 273.15 = 0.
        return value * 5 / 9 - kKelvinOffset;
      default:
        return value;
    }
  }
  const std::optional<UnitRow> row = UnitOf(quantity, selector);
  // Without a valid row the value passes unchanged, as if it were already in base units. For
  // example, 120 at selector 5 (kg per minute) gives 120·(1/60) = 2 kg/s.
  return row ? value * row->base : value;
}

double FromBase(Quantity quantity, double selector, double value) {
  if (quantity == Quantity::Temperature) {
    // The inverse of ToBase's cases; for example, 0 °C at selector 3 gives 273.15·9/5 = 491.67.
    switch (static_cast<int>(UnitOf(quantity, selector) ? selector : 0)) {
      case 1:
        return value + kKelvinOffset;
      case 2:
        return value * 9 / 5 + 32;
      case 3:
        return (value + kKelvinOffset) * 9 / 5;
      default:
        return value;
    }
  }
  const std::optional<UnitRow> row = UnitOf(quantity, selector);
  // Divides by the row's size: 2 kg/s at selector 6 gives 2 / (1/3600) = 7200.
  return row ? value / row->base : value;
}

// Names the variable whose value is the quantity's selector. Transmitter variables with a system
// unit read their selector there.
std::string_view SystemUnitSelector(Quantity quantity) {
  switch (quantity) {
    case Quantity::MassFlow:
      return "SYSUNITMASSFLOW";
    case Quantity::VolumeFlow:
      return "SYSUNITVOLFLOW";
    case Quantity::CorrectedVolumeFlow:
      return "SYSUNITSTDVOLFLOW";
    case Quantity::Density:
      return "SYSUNITDENSITY";
    case Quantity::ReferenceDensity:
      return "SYSUNITSTDDENSITY";
    case Quantity::Temperature:
      return "SYSUNITTEMPERATURE";
    case Quantity::Mass:
      return "SYSUNITMASS";
    case Quantity::Volume:
      return "SYSUNITVOL";
    case Quantity::CorrectedVolume:
      return "SYSUNITSTDVOL";
  }
  return {};
}

}  // namespace device
