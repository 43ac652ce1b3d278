// The operating mode change: the assignments that follow the main measured quantity.

#include <optional>
#include <span>

#include "methods/bodies.h"
#include "methods/hardware_blocks.h"

namespace methods {
namespace {

// Plain settings come before masked ones; the body makes the same four settings at its start and
// again at its end.
constexpr ReactionOrder kModeReactions = {Reaction::Plain, Reaction::Masked, Reaction::Plain2,
                                          Reaction::Masked2};

// Parameters, alone or in the groups a row or a write treats together.
constexpr std::string_view kSecondLine[] = {"HMIASSIGNLINE2"};
constexpr std::string_view kTotalizerAssignments[] = {"TOTASSIGN1", "TOTASSIGN2"};
constexpr std::string_view kTotalizerMassUnits[] = {"TOTUNITMASS1", "TOTUNITMASS2"};
constexpr std::string_view kTotalizerVolumeUnits[] = {"TOTUNITVOL1", "TOTUNITVOL2"};
constexpr std::string_view kTotalizerStdVolumeUnits[] = {"TOTUNITSTDVOL1", "TOTUNITSTDVOL2"};
constexpr std::string_view kCurrentOutput[] = {"CURROUTPASSIGN"};
// This group is shared by a mode row and a write group, so both treat the frequency and pulse
// assignments together, and both depend on the same block.
constexpr std::string_view kPulseFrequencyOutputs[] = {"FREQOUTPASSIGN", "PULSEOUTPASSIGN"};
constexpr std::string_view kRelayOutput[] = {"STATERELOUTPASSIGN"};
constexpr std::string_view kLowFlowCutOff[] = {"PROCPARAASSIGNLOWFLOW"};
constexpr std::string_view kSimulatedValue[] = {"SUPERVISIONSIMMEASVAR"};

// Read from the device before the change, in this order.
constexpr std::string_view kReads[] = {
    "HMIASSIGNLINE2",        "SYSUNITMASS",           "SYSUNITVOL",
    "SYSUNITSTDVOL",         "PROCPARAEPD",           "STATERELOUTPASSIGN",
    "PROCPARAASSIGNLOWFLOW", "SUPERVISIONSIMMEASVAR",
};

// Written to the device after the change, group by group; a block's group only when the block is
// fitted.
struct WriteGroup {
  std::span<const std::string_view> parameters;
  // Empty for groups that are written on every run.
  std::optional<HardwareBlock> only_with;
};
// These are written under every mode, even one with no column, so any parameter that a mode's rows
// did not touch is sent back with the value it holds.
constexpr std::string_view kWrittenFirst[] = {
    "HMIASSIGNLINE2", "TOTASSIGN1",  "TOTASSIGN2",     "TOTUNITMASS1",   "TOTUNITMASS2",
    "TOTUNITVOL1",    "TOTUNITVOL2", "TOTUNITSTDVOL1", "TOTUNITSTDVOL2", "CURROUTPASSIGN",
};
constexpr std::string_view kWrittenLast[] = {"PROCPARAASSIGNLOWFLOW", "SUPERVISIONSIMMEASVAR"};
// Groups go out in this order. A block's group is skipped when its block test fails at write time;
// that test is a fresh read, separate from the one made for the rows.
constexpr WriteGroup kWrites[] = {
    {.parameters = kWrittenFirst},
    {.parameters = kPulseFrequencyOutputs, .only_with = kPulseFrequencyOutputBlock},
    {.parameters = kRelayOutput, .only_with = kRelayOutputBlock},
    {.parameters = kWrittenLast},
};

// One row of a mode's column. A map row gives old → new codes (a code not listed is assigned
// back unchanged), a set row a constant, a copy row a system unit's current code.
enum class RowKind : std::uint8_t { Map, Set, Copy };
struct CodeMapping {
  std::int16_t from;
  std::int16_t to;
};
struct ModeRow {
  // Selects which of map, value and source ApplyRow uses; the fields for the other kinds keep
  // their defaults and are ignored.
  RowKind kind;
  std::span<const std::string_view> targets;
  std::span<const CodeMapping> map = {};
  std::int16_t value = 0;
  std::string_view source = {};
  // When this is set, the whole row is skipped unless the block is fitted.
  std::optional<HardwareBlock> only_with = {};
};
struct ModeColumn {
  std::int16_t mode;
  // A mode's rows are applied in the order listed.
  std::span<const ModeRow> rows;
};

// Mode 1: mass flow.
constexpr CodeMapping kMassSecondLine[] = {{4, 2},  {36, 2},  {38, 2}, {39, 2},
                                           {40, 2}, {12, 11}, {37, 11}};
// A code that one mode maps away is a code another mode maps back to: mass flow turns relay code 8
// into 7, and volume flow turns 7 into 8.
constexpr CodeMapping kMassRelay[] = {{8, 7}, {14, 7}, {16, 7}, {110, 7}, {111, 7}};
constexpr CodeMapping kMassSimulation[] = {{2, 1}, {3, 1}, {5, 1}};
// Under mass flow, a second line of 36 becomes 2, while a second line of 2 stays 2 because 2 has
// no entry.
constexpr ModeRow kMassFlow[] = {
    {.kind = RowKind::Map, .targets = kSecondLine, .map = kMassSecondLine},
    {.kind = RowKind::Set, .targets = kTotalizerAssignments, .value = 1},
    {.kind = RowKind::Copy, .targets = kTotalizerMassUnits, .source = "SYSUNITMASS"},
    {.kind = RowKind::Set, .targets = kCurrentOutput, .value = 2},
    {.kind = RowKind::Set,
     .targets = kPulseFrequencyOutputs,
     .value = 2,
     .only_with = kPulseFrequencyOutputBlock},
    {.kind = RowKind::Map,
     .targets = kRelayOutput,
     .map = kMassRelay,
     .only_with = kRelayOutputBlock},
    {.kind = RowKind::Set, .targets = kLowFlowCutOff, .value = 1},
    {.kind = RowKind::Map, .targets = kSimulatedValue, .map = kMassSimulation},
};

// Mode 3: volume flow.
constexpr CodeMapping kVolumeSecondLine[] = {{2, 4},  {36, 4},  {38, 4}, {39, 4},
                                             {40, 4}, {11, 12}, {37, 12}};
constexpr CodeMapping kVolumeRelay[] = {{7, 8}, {14, 8}, {16, 8}, {110, 8}, {111, 8}};
constexpr CodeMapping kVolumeSimulation[] = {{1, 2}, {3, 2}, {5, 2}};
constexpr ModeRow kVolumeFlow[] = {
    {.kind = RowKind::Map, .targets = kSecondLine, .map = kVolumeSecondLine},
    {.kind = RowKind::Set, .targets = kTotalizerAssignments, .value = 2},
    {.kind = RowKind::Copy, .targets = kTotalizerVolumeUnits, .source = "SYSUNITVOL"},
    {.kind = RowKind::Set, .targets = kCurrentOutput, .value = 5},
    {.kind = RowKind::Set,
     .targets = kPulseFrequencyOutputs,
     .value = 5,
     .only_with = kPulseFrequencyOutputBlock},
    {.kind = RowKind::Map,
     .targets = kRelayOutput,
     .map = kVolumeRelay,
     .only_with = kRelayOutputBlock},
    {.kind = RowKind::Set, .targets = kLowFlowCutOff, .value = 2},
    {.kind = RowKind::Map, .targets = kSimulatedValue, .map = kVolumeSimulation},
};

// Mode 35: corrected volume flow.
constexpr CodeMapping kStdVolumeSecondLine[] = {{2, 36},  {4, 36},  {39, 36},
                                                {40, 36}, {11, 37}, {12, 37}};
constexpr CodeMapping kStdVolumeRelay[] = {{7, 14}, {8, 14}, {110, 14}, {111, 14}};
constexpr CodeMapping kStdVolumeSimulation[] = {{1, 3}, {2, 3}, {5, 3}};
constexpr ModeRow kStdVolumeFlow[] = {
    {.kind = RowKind::Map, .targets = kSecondLine, .map = kStdVolumeSecondLine},
    {.kind = RowKind::Set, .targets = kTotalizerAssignments, .value = 3},
    {.kind = RowKind::Copy, .targets = kTotalizerStdVolumeUnits, .source = "SYSUNITSTDVOL"},
    {.kind = RowKind::Set, .targets = kCurrentOutput, .value = 6},
    {.kind = RowKind::Set,
     .targets = kPulseFrequencyOutputs,
     .value = 6,
     .only_with = kPulseFrequencyOutputBlock},
    {.kind = RowKind::Map,
     .targets = kRelayOutput,
     .map = kStdVolumeRelay,
     .only_with = kRelayOutputBlock},
    {.kind = RowKind::Set, .targets = kLowFlowCutOff, .value = 3},
    {.kind = RowKind::Map, .targets = kSimulatedValue, .map = kStdVolumeSimulation},
};

// Mode 39: oscillation frequency.
constexpr CodeMapping kFrequencySecondLine[] = {{2, 39},  {4, 39},  {11, 39}, {12, 39},
                                                {36, 39}, {37, 39}, {38, 39}, {40, 39}};
constexpr CodeMapping kFrequencyRelay[] = {{7, 110}, {8, 110}, {14, 110}, {16, 110}, {111, 110}};
// This mode and exciter current change only the second line and the relay; every other written
// parameter keeps the value it holds.
constexpr ModeRow kOscillationFrequency[] = {
    {.kind = RowKind::Map, .targets = kSecondLine, .map = kFrequencySecondLine},
    {.kind = RowKind::Map,
     .targets = kRelayOutput,
     .map = kFrequencyRelay,
     .only_with = kRelayOutputBlock},
};

// Mode 40: exciter current.
constexpr CodeMapping kExciterSecondLine[] = {{2, 40},  {4, 40},  {11, 40}, {12, 40},
                                              {36, 40}, {37, 40}, {38, 40}, {39, 40}};
constexpr CodeMapping kExciterRelay[] = {{7, 111}, {8, 111}, {14, 111}, {16, 111}, {110, 111}};
constexpr ModeRow kExciterCurrent[] = {
    {.kind = RowKind::Map, .targets = kSecondLine, .map = kExciterSecondLine},
    {.kind = RowKind::Map,
     .targets = kRelayOutput,
     .map = kExciterRelay,
     .only_with = kRelayOutputBlock},
};

// Mode numbers are matched against HMIASSIGNLINE's code; a code with no column applies no rows.
constexpr ModeColumn kModes[] = {
    {.mode = 1, .rows = kMassFlow},        {.mode = 3, .rows = kVolumeFlow},
    {.mode = 35, .rows = kStdVolumeFlow},  {.mode = 39, .rows = kOscillationFrequency},
    {.mode = 40, .rows = kExciterCurrent},
};

// Returns the target of the first entry whose source equals code, and otherwise the code itself.
// With the mass relay map, 14 gives 7 and 9 gives 9.
std::int16_t Mapped(std::span<const CodeMapping> map, std::int16_t code) {
  for (const CodeMapping& mapping : map) {
    if (mapping.from == code) return mapping.to;
  }
  return code;
}

void ApplyRow(host::MethodBuiltins& builtins, const ModeRow& row) {
  // The block is tested before any target, so an unfitted block leaves all of the row's targets as
  // they were.
  if (row.only_with && !Fitted(builtins, *row.only_with)) return;
  for (const std::string_view target : row.targets) {
    switch (row.kind) {
      case RowKind::Map:
        // Each target is mapped from its own current value, read just before it is assigned.
        builtins.AssignInteger(target, Mapped(row.map, builtins.GetIntegerValue(target)));
        break;
      case RowKind::Set:
        builtins.AssignInteger(target, row.value);
        break;
      case RowKind::Copy:
        // Copies the system unit's code as it is held after the reads, which include SYSUNITMASS,
        // SYSUNITVOL and SYSUNITSTDVOL.
        builtins.AssignInteger(target, builtins.GetIntegerValue(row.source));
        break;
    }
  }
}

const ModeColumn* FindMode(std::int16_t mode) {
  for (const ModeColumn& column : kModes) {
    if (column.mode == mode) return &column;
  }
  // Null for a mode with no column; SetOpMode then skips the rows but still does the reads and the
  // writes.
  return nullptr;
}

}  // namespace

void SetOpMode(const RunCall& call) {
  MethodRun run(call);
  const host::MethodBufferPtr status = run.NewUnusedStatusBuffer();
  if (!run.Start()) return;
  host::MethodBuiltins& builtins = run.builtins();
  run.MakeReactions(kModeReactions);
  // The mode is the value HMIASSIGNLINE holds when the body starts; HMIASSIGNLINE is not among the
  // reads, so the device is not asked for it.
  const std::int16_t mode = builtins.GetIntegerValue("HMIASSIGNLINE");

  for (const std::string_view parameter : kReads) {
    // An abort check follows each read; an abort returns before any row is applied or anything is
    // written.
    run.TransferParameter(parameter, kReadMemberOfArray);
    if (run.Aborted()) return;
  }
  if (const ModeColumn* column = FindMode(mode)) {
    // Rows run only after all the reads, so copy rows, and map rows whose targets were read, see
    // the device's values.
    for (const ModeRow& row : column->rows) ApplyRow(builtins, row);
  }
  for (const WriteGroup& group : kWrites) {
    if (group.only_with && !Fitted(builtins, *group.only_with)) continue;
    for (const std::string_view parameter : group.parameters) {
      run.TransferParameter(parameter, kWriteMemberOfArray);
      // An abort here leaves the groups written so far on the device and skips the rest, along
      // with the closing reaction settings.
      if (run.Aborted()) return;
    }
  }
  // Repeats the opening settings in the same order after the last write.
  run.MakeReactions(kModeReactions);
}

}  // namespace methods
