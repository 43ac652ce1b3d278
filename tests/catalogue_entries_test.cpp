// The enumerations whose entries depend on the device's state: which entries each offers, in the
// order it adds them, at the states that tell its conditions apart.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/parameter_probe.h"

namespace {

using testing_support::DeviceValues;
using testing_support::ParameterProbe;

struct EntriesCase {
  const char* parameter;
  DeviceValues state;
  std::vector<std::int32_t> entries;
};

void PrintTo(const EntriesCase& c, std::ostream* out) {
  *out << c.parameter;
  for (const auto& [name, value] : c.state) *out << ", " << name << "=" << value;
}

class ConditionalEntriesTest : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(ConditionalEntriesTest, OffersTheEntriesWhoseConditionsHold) {
  const EntriesCase& c = GetParam();
  ParameterProbe probe;
  probe.Set(c.state);
  EXPECT_EQ(ParameterProbe::EntryValues(*probe.Compute(c.parameter)), c.entries);
}

const std::vector<std::int32_t> kAllDiameters = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
const std::vector<std::int32_t> kServiceDiameters = {0,  1,  4,  6,  8,  9,  11, 12,
                                                     14, 15, 16, 17, 19, 20, 22};

const EntriesCase kDisplayAccessCases[] = {
    {"HMILANGUAGE", {{"VERSIONINFOAMPLANGUAGEGROUP", 0}, {"HMIDISPLAYTYPE", 4}}, {0}},
    {"HMILANGUAGE", {{"VERSIONINFOAMPLANGUAGEGROUP", 1}}, {0, 1, 2, 3, 4, 5, 12}},
    {"HMILANGUAGE", {{"VERSIONINFOAMPLANGUAGEGROUP", 2}, {"HMIDISPLAYTYPE", 3}}, {0, 15, 7, 8, 9}},
    {"HMILANGUAGE",
     {{"VERSIONINFOAMPLANGUAGEGROUP", 2}, {"HMIDISPLAYTYPE", 4}},
     {0, 15, 13, 14, 7, 8, 9}},
    {"HMILANGUAGE", {{"VERSIONINFOAMPLANGUAGEGROUP", 3}, {"HMIDISPLAYTYPE", 4}}, {0, 10, 11}},
    {"HMIASSIGNLINE", {{"HMISTATELOCKING", 1}}, {1, 3}},
    {"HMIASSIGNLINE", {{"HMISTATELOCKING", 2}}, {1, 3, 39, 40}},
    {"HMIASSIGNLINE", {{"HMISTATELOCKING", 3}}, {1, 3}},
    {"HMIASSIGNLINE2",
     {{"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 1}, {"TOTASSIGN1", 0}},
     {0, 2, 8, 9, 10, 11}},
    {"HMIASSIGNLINE2",
     {{"HMIASSIGNLINE", 3}, {"HMISTATELOCKING", 1}, {"TOTASSIGN1", 1}},
     {0, 4, 7, 8, 9, 10, 12}},
    {"HMIASSIGNLINE2",
     {{"HMIASSIGNLINE", 35}, {"HMISTATELOCKING", 3}, {"TOTASSIGN1", 0}},
     {0, 8, 9, 10, 14, 38, 36, 37}},
    {"HMIASSIGNLINE2",
     {{"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 2}, {"TOTASSIGN1", 0}},
     {0, 2, 4, 8, 9, 10, 11, 12, 39, 40}},
    {"HMIASSIGNLINE2",
     {{"HMIASSIGNLINE", 39}, {"HMISTATELOCKING", 1}, {"TOTASSIGN1", 0}},
     {0, 8, 9, 10, 39}},
    {"HMIASSIGNLINE2",
     {{"HMIASSIGNLINE", 40}, {"HMISTATELOCKING", 0}, {"TOTASSIGN1", 0}},
     {0, 8, 9, 10, 40}},
};
INSTANTIATE_TEST_SUITE_P(DisplayAccess, ConditionalEntriesTest,
                         ::testing::ValuesIn(kDisplayAccessCases));

const EntriesCase kSystemAndSupervisionCases[] = {
    {"SYSPARAMEASURINGMODE", {{"is_RelSymmetry", 0}}, {0, 2}},
    {"SYSPARAMEASURINGMODE", {{"is_RelSymmetry", 1}}, {0, 1, 2}},
    // Values 0 are not offered: a totalizer is always assigned to something.
    {"TOTASSIGN1", {}, {1, 2}},
    {"SUPERVISIONASSIGNSYSERROR",
     {{"HMISTATELOCKING", 1},
      {"is_FreqAssign", 0},
      {"is_PulseAssign", 0},
      {"HWBLOCKTABLEENTRY3", 0},
      {"HWBLOCKTABLEENTRY4", 0}},
     {0, 19, 43, 44, 45, 46, 47, 48, 49, 56, 60, 88, 89}},
    {"SUPERVISIONASSIGNSYSERROR",
     {{"HMISTATELOCKING", 2},
      {"is_FreqAssign", 1},
      {"is_PulseAssign", 0},
      {"HWBLOCKTABLEENTRY3", 72},
      {"HWBLOCKTABLEENTRY4", 0}},
     {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
      17, 19, 23, 43, 44, 45, 46, 47, 48, 49, 56, 60, 64, 76, 88, 89}},
    {"SUPERVISIONASSIGNSYSERROR",
     {{"HMISTATELOCKING", 3},
      {"is_FreqAssign", 0},
      {"is_PulseAssign", 1},
      {"HWBLOCKTABLEENTRY3", 0},
      {"HWBLOCKTABLEENTRY4", 76}},
     {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
      17, 19, 27, 43, 44, 45, 46, 47, 48, 49, 56, 60, 68, 84, 88, 89}},
    {"SUPERVISIONRST", {{"HMISTATELOCKING", 1}}, {0, 1}},
    {"SUPERVISIONRST", {{"HMISTATELOCKING", 2}}, {0, 1, 3, 10}},
    {"SUPERVISIONRST", {{"HMISTATELOCKING", 3}}, {0, 1, 2, 3, 10}},
    {"SUPERVISIONRSTFCTBLOCKFAILURE",
     {{"HWBLOCKTABLEENTRY2", 0}, {"HWBLOCKTABLEENTRY3", 0}, {"HWBLOCKTABLEENTRY4", 0}},
     {0, 1, 2, 5, 6, 7, 12, 13, 14, 15, 18, 19, 20, 21, 22}},
    {"SUPERVISIONRSTFCTBLOCKFAILURE",
     {{"HWBLOCKTABLEENTRY2", 68}, {"HWBLOCKTABLEENTRY3", 72}, {"HWBLOCKTABLEENTRY4", 76}},
     {0, 1, 2, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 18, 19, 20, 21, 22}},
    // Density (4) and temperature (6) are never offered.
    {"SUPERVISIONSIMMEASVAR", {{"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 1}}, {0, 1}},
    {"SUPERVISIONSIMMEASVAR", {{"HMIASSIGNLINE", 3}, {"HMISTATELOCKING", 3}}, {0, 2}},
    {"SUPERVISIONSIMMEASVAR", {{"HMIASSIGNLINE", 35}, {"HMISTATELOCKING", 1}}, {0, 3, 5}},
    {"SUPERVISIONSIMMEASVAR", {{"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 2}}, {0, 1, 2}},
};
INSTANTIATE_TEST_SUITE_P(SystemAndSupervision, ConditionalEntriesTest,
                         ::testing::ValuesIn(kSystemAndSupervisionCases));

const EntriesCase kOutputCases[] = {
    {"FREQOUTPASSIGN", {{"HMISTATELOCKING", 1}}, {0, 2, 5, 6, 7, 8, 9}},
    {"FREQOUTPASSIGN", {{"HMISTATELOCKING", 2}}, {0, 2, 5, 6, 7, 8, 9, 77, 78}},
    {"FREQOUTPASSIGN", {{"HMISTATELOCKING", 3}}, {0, 2, 5, 6, 7, 8, 9}},
    {"FREQOUTPMEASURINGMODE", {{"is_FreqSymmetry", 0}}, {0}},
    {"FREQOUTPMEASURINGMODE", {{"is_FreqSymmetry", 1}}, {0, 1}},
    {"PULSEOUTPMEASURINGMODE", {}, {0, 1}},
    {"PULSEOUTPFAILSAFEMODE", {}, {0, 2, 3}},
    {"STATEINPASSIGN", {{"HMISTATELOCKING", 2}}, {0, 1, 2, 4}},
    {"STATEINPASSIGN", {{"HMISTATELOCKING", 3}}, {0, 1, 2, 3, 4}},
    {"STATERELOUTPASSIGN",
     {{"PROCPARAEPD", 0}, {"HMIASSIGNLINE", 1}, {"HMISTATELOCKING", 1}},
     {0, 1, 2, 3, 4, 6, 7}},
    {"STATERELOUTPASSIGN",
     {{"PROCPARAEPD", 1}, {"HMIASSIGNLINE", 35}, {"HMISTATELOCKING", 1}},
     {0, 1, 2, 3, 4, 5, 6, 14, 16}},
    {"STATERELOUTPASSIGN",
     {{"PROCPARAEPD", 0}, {"HMIASSIGNLINE", 3}, {"HMISTATELOCKING", 2}},
     {0, 1, 2, 3, 4, 6, 7, 8, 110, 111}},
    {"STATERELOUTPASSIGN",
     {{"PROCPARAEPD", 0}, {"HMIASSIGNLINE", 39}, {"HMISTATELOCKING", 3}},
     {0, 1, 2, 3, 4, 6, 110}},
    {"STATERELOUTPASSIGN",
     {{"PROCPARAEPD", 0}, {"HMIASSIGNLINE", 40}, {"HMISTATELOCKING", 3}},
     {0, 1, 2, 3, 4, 6, 111}},
    {"CURROUTPASSIGN", {{"HMISTATELOCKING", 1}}, {0, 2, 5}},
    {"CURROUTPASSIGN", {{"HMISTATELOCKING", 2}}, {0, 2, 5, 84, 85}},
    {"CURROUTPASSIGN", {{"HMISTATELOCKING", 3}}, {0, 2, 5, 11}},
    {"CURROUTPSPAN", {}, {2, 5, 7, 9}},
};
INSTANTIATE_TEST_SUITE_P(Outputs, ConditionalEntriesTest, ::testing::ValuesIn(kOutputCases));

const EntriesCase kProcessAndSensorCases[] = {
    {"PROCPARAMEASUREFLUID", {{"MEASVARDENSITY", 0}, {"PROCPARADENSITYSETVAL", 0}}, {0}},
    {"PROCPARAMEASUREFLUID", {{"MEASVARDENSITY", 1000}, {"PROCPARADENSITYSETVAL", 1100}}, {0, 1}},
    {"PROCPARAMEASUREFLUID", {{"MEASVARDENSITY", 1000}, {"PROCPARADENSITYSETVAL", 1100.5}}, {0}},
    {"PROCPARAMEASUREFLUID", {{"MEASVARDENSITY", 1000}, {"PROCPARADENSITYSETVAL", 900}}, {0, 1}},
    {"PROCPARAMEASUREFLUID", {{"MEASVARDENSITY", -1000}, {"PROCPARADENSITYSETVAL", -1000}}, {0}},
    {"PROCPARADENSITYADJ", {{"PROCPARAMEASUREFLUID", 0}}, {0}},
    {"PROCPARADENSITYADJ", {{"PROCPARAMEASUREFLUID", 1}}, {0, 1}},
    {"SENSCORIOLISPARANOMINALDIAMETERMM", {{"HMISTATELOCKING", 2}}, kServiceDiameters},
    {"SENSCORIOLISPARANOMINALDIAMETERMM", {{"HMISTATELOCKING", 3}}, kAllDiameters},
    {"SENSCORIOLISPARANOMINALDIAMETERINCH", {{"HMISTATELOCKING", 0}}, kServiceDiameters},
    {"SENSCORIOLISPARANOMINALDIAMETERINCH", {{"HMISTATELOCKING", 3}}, kAllDiameters},
};
INSTANTIATE_TEST_SUITE_P(ProcessAndSensor, ConditionalEntriesTest,
                         ::testing::ValuesIn(kProcessAndSensorCases));

// Each entry's condition is read when the routine reaches it, afresh for every entry.
TEST(ConditionalEntries, ReadTheirOperandsAnewForEveryEntry) {
  ParameterProbe probe;
  probe.model().journal().Enable();
  probe.Compute("SENSCORIOLISPARANOMINALDIAMETERMM");
  int reads = 0;
  for (const refhost::JournalEntry& entry : probe.model().journal().entries()) {
    if (entry.call == "ItemReference.SetReference" &&
        std::get<host::Variant>(entry.args[0]).AsText() == "HMISTATELOCKING") {
      ++reads;
    }
  }
  // Handling (service) reads it twice, the validity step none, and each of the 11 conditional
  // entries once.
  EXPECT_EQ(reads, 2 + 11);
}

// A few entry texts that are easy to get wrong: a lone blank, the inch sign, the degree sign.
TEST(ConditionalEntries, KeepTheirTextsAsGiven) {
  ParameterProbe probe;
  probe.Set({{"HMISTATELOCKING", 3}, {"is_RelSymmetry", 1}});
  EXPECT_EQ(ParameterProbe::EntryText(*probe.Compute("SYSPARAMEASURINGMODE"), 2), "|en| ");
  const auto inches = probe.Compute("SENSCORIOLISPARANOMINALDIAMETERINCH");
  EXPECT_EQ(ParameterProbe::EntryText(*inches, 0), "|en|1/24\"");
  EXPECT_EQ(ParameterProbe::EntryText(*inches, 9), "|en|1/2\" FB");
  EXPECT_EQ(ParameterProbe::EntryText(*inches, 13), "|en|1 1/4\"");
  EXPECT_EQ(ParameterProbe::EntryText(*probe.Compute("SYSUNITDENSITY"), 5), "|en|SD4°C");
  EXPECT_EQ(ParameterProbe::EntryText(*probe.Compute("SYSUNITTEMPERATURE"), 0), "|en|°C (CELSIUS)");
}

}  // namespace
