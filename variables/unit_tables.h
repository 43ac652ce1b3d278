/*
 * Holds the unit texts of each measured quantity, one table per quantity, indexed by selector
 * value from 0 with no gaps. Each text begins with the "|en|" tag, which ComposeUnit keeps in
 * front when it builds the overflow form. WriteQuantity finds the row whose value equals the
 * selector's current value. Changing a row therefore changes both the entry the selector offers
 * and the unit that the unit rules write.
 */
#pragma once

// The unit texts, by selector value (0 upward, no gaps). They are at once the entries of the unit
// selectors and the units that the unit rules write.

#include "variables/variable_record.h"

namespace variables::units {

// 24 rows: the six units of kMassUnits in the same order, each over four time bases in the order
// /s, /m, /h, /d. So a row is 4 × mass unit + time base: 10 = 4 × 2 + 2 is the third unit, t, in
// its third time base, "|en|t/h".
inline constexpr EnumEntry kMassFlowUnits[] = {
    {0, "|en|g/s"},        {1, "|en|g/m"},        {2, "|en|g/h"},        {3, "|en|g/d"},
    {4, "|en|kg/s"},       {5, "|en|kg/m"},       {6, "|en|kg/h"},       {7, "|en|kg/d"},
    {8, "|en|t/s"},        {9, "|en|t/m"},        {10, "|en|t/h"},       {11, "|en|t/d"},
    {12, "|en|oz/s (US)"}, {13, "|en|oz/m (US)"}, {14, "|en|oz/h (US)"}, {15, "|en|oz/d (US)"},
    {16, "|en|lb/s"},      {17, "|en|lb/m"},      {18, "|en|lb/h"},      {19, "|en|lb/d"},
    {20, "|en|ton/s"},     {21, "|en|ton/m"},     {22, "|en|ton/h"},     {23, "|en|ton/d"},
};

// 84 rows, following the 21 units of kVolumeUnits in order with four time bases each. A row is 4 ×
// volume row + time base: 26 = 4 × 6 + 2 gives "|en|Ml/h MEGA". The barrel texts are abbreviated
// differently from the volume table.
inline constexpr EnumEntry kVolumeFlowUnits[] = {
    {0, "|en|cm³/s"},
    {1, "|en|cm³/m"},
    {2, "|en|cm³/h"},
    {3, "|en|cm³/d"},
    {4, "|en|dm³/s"},
    {5, "|en|dm³/m"},
    {6, "|en|dm³/h"},
    {7, "|en|dm³/d"},
    {8, "|en|m³/s"},
    {9, "|en|m³/m"},
    {10, "|en|m³/h"},
    {11, "|en|m³/d"},
    {12, "|en|ml/s"},
    {13, "|en|ml/m"},
    {14, "|en|ml/h"},
    {15, "|en|ml/d"},
    {16, "|en|l/s"},
    {17, "|en|l/m"},
    {18, "|en|l/h"},
    {19, "|en|l/d"},
    {20, "|en|hl/s"},
    {21, "|en|hl/m"},
    {22, "|en|hl/h"},
    {23, "|en|hl/d"},
    {24, "|en|Ml/s MEGA"},
    {25, "|en|Ml/m MEGA"},
    {26, "|en|Ml/h MEGA"},
    {27, "|en|Ml/d MEGA"},
    {28, "|en|cc/s"},
    {29, "|en|cc/m"},
    {30, "|en|cc/h"},
    {31, "|en|cc/d"},
    {32, "|en|af/s"},
    {33, "|en|af/m"},
    {34, "|en|af/h"},
    {35, "|en|af/d"},
    {36, "|en|ft³/s"},
    {37, "|en|ft³/m"},
    {38, "|en|ft³/h"},
    {39, "|en|ft³/d"},
    {40, "|en|ozf/s"},
    {41, "|en|ozf/m"},
    {42, "|en|ozf/h"},
    {43, "|en|ozf/d"},
    {44, "|en|US gal/s"},
    {45, "|en|US gal/m"},
    {46, "|en|US gal/h"},
    {47, "|en|US gal/d"},
    {48, "|en|US Mgal/s"},
    {49, "|en|US Mgal/m"},
    {50, "|en|US Mgal/h"},
    {51, "|en|US Mgal/d"},
    {52, "|en|US bbl/s NORM."},
    {53, "|en|US bbl/m NORM."},
    {54, "|en|US bbl/h NORM."},
    {55, "|en|US bbl/d NORM."},
    {56, "|en|US bbl/s BEER"},
    {57, "|en|US bbl/m BEER"},
    {58, "|en|US bbl/h BEER"},
    {59, "|en|US bbl/d BEER"},
    {60, "|en|US bbl/s PETR."},
    {61, "|en|US bbl/m PETR."},
    {62, "|en|US bbl/h PETR."},
    {63, "|en|US bbl/d PETR."},
    {64, "|en|US bbl/s TANK"},
    {65, "|en|US bbl/m TANK"},
    {66, "|en|US bbl/h TANK"},
    {67, "|en|US bbl/d TANK"},
    {68, "|en|imp.gal/s"},
    {69, "|en|imp.gal/m"},
    {70, "|en|imp.gal/h"},
    {71, "|en|imp.gal/d"},
    {72, "|en|imp.Mgal/s"},
    {73, "|en|imp.Mgal/m"},
    {74, "|en|imp.Mgal/h"},
    {75, "|en|imp.Mgal/d"},
    {76, "|en|imp.bbl/s BEER"},
    {77, "|en|imp.bbl/m BEER"},
    {78, "|en|imp.bbl/h BEER"},
    {79, "|en|imp.bbl/d BEER"},
    {80, "|en|imp.bbl/s PETR."},
    {81, "|en|imp.bbl/m PETR."},
    {82, "|en|imp.bbl/h PETR."},
    {83, "|en|imp.bbl/d PETR."},
};

// 16 rows: the four units of kCorrectedVolumeUnits, each with the four time bases in the same
// order as the other flow tables.
inline constexpr EnumEntry kCorrectedVolumeFlowUnits[] = {
    {0, "|en|Nl/s"},   {1, "|en|Nl/m"},   {2, "|en|Nl/h"},   {3, "|en|Nl/d"},
    {4, "|en|Nm³/s"},  {5, "|en|Nm³/m"},  {6, "|en|Nm³/h"},  {7, "|en|Nm³/d"},
    {8, "|en|Sm³/s"},  {9, "|en|Sm³/m"},  {10, "|en|Sm³/h"}, {11, "|en|Sm³/d"},
    {12, "|en|Scf/s"}, {13, "|en|Scf/m"}, {14, "|en|Scf/h"}, {15, "|en|Scf/d"},
};

// 20 rows with no time base; rows 5 to 10 carry a reference temperature in the text itself.
inline constexpr EnumEntry kDensityUnits[] = {
    {0, "|en|g/cm³"},
    {1, "|en|g/cc"},
    {2, "|en|kg/dm³"},
    {3, "|en|kg/l"},
    {4, "|en|kg/m³"},
    {5, "|en|SD4°C"},
    {6, "|en|SD15°C"},
    {7, "|en|SD20°C"},
    {8, "|en|SG4°C"},
    {9, "|en|SG15°C"},
    {10, "|en|SG20°C"},
    {11, "|en|lb/ft³"},
    {12, "|en|lb/US gal"},
    {13, "|en|lb/US bbl NORM."},
    {14, "|en|lb/US bbl BEER"},
    {15, "|en|lb/US bbl PETR."},
    {16, "|en|lb/US bbl TANK"},
    {17, "|en|lb/imp.gal"},
    {18, "|en|lb/imp.bbl BEER"},
    {19, "|en|lb/imp.bbl PETR."},
};

// Read through SYSUNITSTDDENSITY only in corrected volume mode; elsewhere kReferenceDensity writes
// a blank.
inline constexpr EnumEntry kReferenceDensityUnits[] = {
    {0, "|en|g/Scc"}, {1, "|en|kg/Nl"}, {2, "|en|kg/Nm³"}, {3, "|en|kg/Sm³"}, {4, "|en|lb/Scf"},
};

// Shared by the system mass unit and both totalizers, each through its own selector.
inline constexpr EnumEntry kMassUnits[] = {
    {0, "|en|g"}, {1, "|en|kg"}, {2, "|en|t"}, {3, "|en|oz (US)"}, {4, "|en|lb"}, {5, "|en|ton"},
};

// Its 21 rows set the order of the units in kVolumeFlowUnits.
inline constexpr EnumEntry kVolumeUnits[] = {
    {0, "|en|cm³"},
    {1, "|en|dm³"},
    {2, "|en|m³"},
    {3, "|en|ml"},
    {4, "|en|l"},
    {5, "|en|hl"},
    {6, "|en|Ml MEGA"},
    {7, "|en|cc"},
    {8, "|en|af"},
    {9, "|en|ft³"},
    {10, "|en|ozf"},
    {11, "|en|US gal"},
    {12, "|en|US Mgal"},
    {13, "|en|US bbl NORM.FL."},
    {14, "|en|US bbl BEER"},
    {15, "|en|US bbl PETROCH."},
    {16, "|en|US bbl TANK"},
    {17, "|en|imp.gal"},
    {18, "|en|imp.Mgal"},
    {19, "|en|imp.bbl BEER"},
    {20, "|en|imp.bbl PETROCH."},
};

inline constexpr EnumEntry kCorrectedVolumeUnits[] = {
    {0, "|en|Nl"},
    {1, "|en|Nm³"},
    {2, "|en|Sm³"},
    {3, "|en|Scf"},
};

// Four rows, read through SYSUNITTEMPERATURE by the temperature rule and by the temperature cases
// of the output and simulation rules.
inline constexpr EnumEntry kTemperatureUnits[] = {
    {0, "|en|°C"},
    {1, "|en|K"},
    {2, "|en|°F"},
    {3, "|en|R"},
};

}  // namespace variables::units
