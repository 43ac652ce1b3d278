#pragma once

// Conditions under which an enumeration offers an entry, where no validity rule states the same
// fact (those are used as they stand, from validity_rules.h).

#include "variables/condition.h"
#include "variables/validity_rules.h"

namespace variables::catalogue {

// Display languages follow the amplifier's language group; Polish and Russian also need the
// display of type 4.
inline constexpr Condition kWestLanguageGroup = Eq("VERSIONINFOAMPLANGUAGEGROUP", 1);
inline constexpr Condition kEastLanguageGroup = Eq("VERSIONINFOAMPLANGUAGEGROUP", 2);
inline constexpr Condition kEastLanguageGroupOnDisplayType4 =
    Eq("VERSIONINFOAMPLANGUAGEGROUP", 2) && Eq("HMIDISPLAYTYPE", 4);
inline constexpr Condition kAsiaLanguageGroup = Eq("VERSIONINFOAMPLANGUAGEGROUP", 3);

// The diagnostic quantities: offered in service access, or while the display shows them.
inline constexpr Condition kOscillationFrequencyShown =
    Eq("HMIASSIGNLINE", 39) || validity::kServiceAccess;
inline constexpr Condition kExciterCurrentShown =
    Eq("HMIASSIGNLINE", 40) || validity::kServiceAccess;

// Flags that the pre-edit methods work out just before the user edits the enumeration.
inline constexpr Condition kRelaySymmetryAllowed = Eq("is_RelSymmetry", 1);
inline constexpr Condition kFrequencySymmetryAllowed = Eq("is_FreqSymmetry", 1);
inline constexpr Condition kFrequencyOutputInUse = Eq("is_FreqAssign", 1);
inline constexpr Condition kPulseOutputInUse = Eq("is_PulseAssign", 1);

// Field density adjustment: the density set value's window, 0.9 to 1.1 times the measured density
// (both ends included). The fluid can be measured while the density is positive and the set value
// lies within the window; the adjustment can start once the measurement has.
inline constexpr ScaledValue kDensityWindowLow = Times(0.9, "MEASVARDENSITY");
inline constexpr ScaledValue kDensityWindowHigh = Times(1.1, "MEASVARDENSITY");
inline constexpr Condition kDensitySetValueInWindow =
    Gt("MEASVARDENSITY", 0) && Le("PROCPARADENSITYSETVAL", kDensityWindowHigh) &&
    Ge("PROCPARADENSITYSETVAL", kDensityWindowLow);
inline constexpr Condition kFluidMeasurementStarted = Eq("PROCPARAMEASUREFLUID", 1);

}  // namespace variables::catalogue
