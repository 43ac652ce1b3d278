// The units of the device parameters: each parameter follows its rule, or keeps its fixed text,
// or sets none.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/parameter_probe.h"

namespace {

using testing_support::DeviceValues;
using testing_support::ParameterProbe;

// One parameter, the values set before it is computed, and the unit expected; an empty string is a
// unit that was written and is kept apart from nullopt.
struct UnitCase {
  const char* parameter;
  DeviceValues state;
  std::optional<std::string> unit;  // nullopt: no unit written at all
};

// Appends each name=value pair so that cases for the same parameter get distinct names in test
// output.
void PrintTo(const UnitCase& c, std::ostream* out) {
  *out << c.parameter;
  for (const auto& [name, value] : c.state) *out << ", " << name << "=" << value;
}

class ParameterUnitTest : public ::testing::TestWithParam<UnitCase> {};

// Each case runs on a fresh probe, and the comparison of the optional checks both whether a unit
// was written and which text it has.
TEST_P(ParameterUnitTest, WritesTheUnitOfItsRule) {
  const UnitCase& c = GetParam();
  ParameterProbe probe;
  probe.Set(c.state);
  EXPECT_EQ(probe.Compute(c.parameter)->constant_unit, c.unit);
}

// Most units follow a unit selector; for example, SYSUNITMASSFLOW 6 gives "|en|kg/h" and 24 gives
// an empty unit. Some parameters read more than their selector: MEASVARVOLFLOW with HMIASSIGNLINE
// 1 gives " ", while HMIASSIGNLINE 3 with SYSUNITVOLFLOW 10 gives "|en|m³/h". Fixed texts come out
// the same with no values set.
const UnitCase kMeasuredValueCases[] = {
    {"MEASVARMASSFLOW", {{"SYSUNITMASSFLOW", 6}}, "|en|kg/h"},
    {"MEASVARMASSFLOW", {{"SYSUNITMASSFLOW", 24}}, ""},
    {"HMIHUNDREDPERCENTMASSFLOW", {{"SYSUNITMASSFLOW", 23}}, "|en|ton/d"},
    {"MEASVARVOLFLOW", {{"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 1}}, " "},
    {"MEASVARVOLFLOW", {{"HMIASSIGNLINE", 3}, {"SYSUNITVOLFLOW", 10}}, "|en|m³/h"},
    {"HMIHUNDREDPERCENTVOLFLOW",
     {{"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 2}, {"SYSUNITVOLFLOW", 0}},
     "|en|cm³/s"},
    {"MEASVARSTDVOLFLOW", {{"HMIASSIGNLINE", 35}, {"SYSUNITSTDVOLFLOW", 6}}, "|en|Nm³/h"},
    {"HMIHUNDREDPERCVALSTDVOLFL", {{"HMIASSIGNLINE", 1}, {"SYSUNITSTDVOLFLOW", 6}}, " "},
    {"MEASVARDENSITY", {{"SYSUNITDENSITY", 5}}, "|en|SD4°C"},
    {"PROCPARAEPDEMPTYADJUST", {{"SYSUNITDENSITY", 4}}, "|en|kg/m³"},
    {"PROCPARADENSITYSETVAL", {{"SYSUNITDENSITY", 19}}, "|en|lb/imp.bbl PETR."},
    {"MEASVARSTDDENSITY", {{"HMIASSIGNLINE", 35}, {"SYSUNITSTDDENSITY", 2}}, "|en|kg/Nm³"},
    {"PROCPARAFIXREFDENSITY", {{"HMIASSIGNLINE", 3}, {"SYSUNITSTDDENSITY", 2}}, " "},
    {"MEASVARTEMPERATURE", {{"SYSUNITTEMPERATURE", 1}}, "|en|K"},
    {"SENSCORIOLISPARAMAXTEMPCARR", {{"SYSUNITTEMPERATURE", 2}}, "|en|°F"},
    {"SUPERVISIONSIMVAL", {{"SUPERVISIONSIMMEASVAR", 4}, {"SYSUNITDENSITY", 4}}, "|en|kg/m³"},
    {"SUPERVISIONSIMVAL", {{"SUPERVISIONSIMMEASVAR", 0}}, ""},
    {"PROCPARALOWFLOWCUTONVAL",
     {{"PROCPARAASSIGNLOWFLOW", 3}, {"HMIASSIGNLINE", 35}, {"SYSUNITSTDVOLFLOW", 0}},
     "|en|Nl/s"},
    // Fixed texts and no text at all.
    {"HMIDAMPING", {}, "|en|s"},
    {"PROCPARAZEROPOINT", {}, "|en|"},
    {"SENSCORIOLISPARAC4", {}, "|en|e15"},
    {"HMIACCESSCODECOUNTER", {}, std::nullopt},
    {"MEASVARDISPTESTPOINT", {}, std::nullopt},
    {"PULSEOUTPSIMVAL", {}, std::nullopt},
    {"HMILANGUAGE", {}, std::nullopt},
    {"VERSIONINFODEVICENAME", {}, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(MeasuredValues, ParameterUnitTest,
                         ::testing::ValuesIn(kMeasuredValueCases));

// TOTASSIGN picks which unit selector a totalizer reads: 1 reads the mass selector, 2 the volume
// selector, and 3 the standard volume selector. The overflow counters put "E7 " in front of the
// same unit, so TOTUNITMASS1 1 gives "|en|kg" for the sum and "|en|E7 kg" for the overflow.
const UnitCase kTotalizerCases[] = {
    {"TOTSUM1", {{"TOTASSIGN1", 1}, {"TOTUNITMASS1", 1}}, "|en|kg"},
    {"TOTSUMTOT1", {{"TOTASSIGN1", 2}, {"TOTUNITVOL1", 4}}, "|en|l"},
    {"TOTOVERFLOW1", {{"TOTASSIGN1", 1}, {"TOTUNITMASS1", 1}}, "|en|E7 kg"},
    {"TOTSUM2", {{"TOTASSIGN2", 3}, {"TOTUNITSTDVOL2", 1}}, "|en|Nm³"},
    {"TOTSUMTOT2", {{"TOTASSIGN2", 1}, {"TOTUNITMASS2", 5}}, "|en|ton"},
    {"TOTOVERFLOW2", {{"TOTASSIGN2", 2}, {"TOTUNITVOL2", 13}}, "|en|E7 US bbl NORM.FL."},
    // Each totalizer reads its own selectors only.
    {"TOTSUM2", {{"TOTASSIGN1", 1}, {"TOTASSIGN2", 0}}, ""},
    {"TOTOVERFLOW1", {{"TOTASSIGN1", 0}, {"TOTASSIGN2", 1}}, ""},
    // The inventory counters keep their fixed units.
    {"TOTSUMINVENT1", {{"TOTASSIGN1", 2}, {"TOTUNITVOL1", 4}}, "|en|kg"},
    {"TOTSUMINVENTTOT2", {{"TOTASSIGN2", 2}}, "|en|kg"},
    {"TOTOVERFLOWINVENT1", {{"TOTASSIGN1", 2}}, "|en|E7 kg"},
    {"TOTOVERFLOWINVENT2", {}, "|en|E7 kg"},
};
INSTANTIATE_TEST_SUITE_P(Totalizers, ParameterUnitTest, ::testing::ValuesIn(kTotalizerCases));

// With HWBLOCKTABLEENTRY2 at 0, the pulse and frequency parameters write an empty unit, and so
// does STATERELOUTPVALON with HWBLOCKTABLEENTRY3 at 0. FREQOUTPSTARTVAL with operation mode 0
// writes " ". Some assignments give bare "Hz" or "mA" without the "|en|" prefix, as for
// CURROUTPASSIGN 84 and 85.
const UnitCase kOutputCases[] = {
    {"PULSEOUTPVAL",
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEOUTPASSIGN", 5}, {"SYSUNITVOL", 2}},
     "|en|m³/P"},
    {"PULSEOUTPVAL",
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEOUTPASSIGN", 2}, {"SYSUNITMASS", 0}},
     "|en|g/P"},
    {"PULSEOUTPVAL", {{"HWBLOCKTABLEENTRY2", 0}, {"PULSEOUTPASSIGN", 5}}, ""},
    {"FREQOUTPSTARTVAL", {{"HWBLOCKTABLEENTRY2", 0}, {"PULSEFREQOUTPOPERATIONMODE", 1}}, ""},
    {"FREQOUTPSTARTVAL", {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 0}}, " "},
    {"FREQOUTPSTARTVAL",
     {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 77}},
     "Hz"},
    {"FREQOUTPENDVAL",
     {{"HWBLOCKTABLEENTRY2", 68},
      {"PULSEFREQOUTPOPERATIONMODE", 1},
      {"FREQOUTPASSIGN", 9},
      {"SYSUNITTEMPERATURE", 3}},
     "|en|R"},
    {"STATERELOUTPVALON",
     {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 6}, {"SYSUNITMASSFLOW", 4}},
     "|en|kg/s"},
    {"STATERELOUTPVALOFF",
     {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 6}, {"SYSUNITMASSFLOW", 4}},
     ""},
    {"STATERELOUTPVALOFF", {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 111}}, "mA"},
    {"STATERELOUTPVALON", {{"HWBLOCKTABLEENTRY3", 0}, {"STATERELOUTPASSIGN", 111}}, ""},
    {"CURROUTPASSIGNEDVAL04MA", {{"CURROUTPASSIGN", 0}}, ""},
    {"CURROUTPASSIGNEDVAL04MA", {{"CURROUTPASSIGN", 11}}, ""},
    {"CURROUTPASSIGNEDVAL04MA", {{"CURROUTPASSIGN", 84}}, "Hz"},
    {"CURROUTPASSIGNEDVAL20MA", {{"CURROUTPASSIGN", 85}}, "mA"},
    {"CURROUTPASSIGNEDVAL20MA", {{"CURROUTPASSIGN", 2}, {"SYSUNITMASSFLOW", 10}}, "|en|t/h"},
    {"CURROUTPNOMINALCURR", {{"CURROUTPASSIGN", 2}}, "|en|mA"},
};
// The output cases are grouped under their own prefix in test names.
INSTANTIATE_TEST_SUITE_P(Outputs, ParameterUnitTest, ::testing::ValuesIn(kOutputCases));

}  // namespace
