/*
 * Names each validity condition that a variable record can use. They are built from comparisons of
 * other variables' current values (Eq, Ne, Ge, Le), combined with || and &&, and from Fitted tests
 * of hardware blocks. The access state and its four levels come first, because many conditions
 * build on them. Most output conditions wrap their comparisons in AndThen behind a Fitted test of
 * their block. The unit rules reuse several of these, among them kVolumeFlowShown,
 * kCorrectedVolumeMode, kPulseFrequencyOutputFitted and kRelayOutputFitted.
 */
#pragma once

// The validity rules of the variables, named by what they mean. A variable's record names its
// rule; the rule is evaluated afresh at every request. A rule that starts with a hardware block
// test reads nothing more when the block is not fitted.

#include <cstdint>
#include <string_view>

#include "variables/condition.h"
#include "variables/hardware_blocks.h"

namespace variables {

// The access state and its levels.
inline constexpr std::string_view kAccessState = "HMISTATELOCKING";
// The levels are ordered. kUnlocked uses Ge against kCustomer, so customer, service and
// administrator all count as unlocked. The service and administrator tests use Eq, so neither
// includes the level above it.
enum AccessLevel : std::int32_t { kLocked = 0, kCustomer = 1, kService = 2, kAdministrator = 3 };

}  // namespace variables

namespace variables::validity {

// Access state.
inline constexpr Condition kUnlocked = Ge(kAccessState, kCustomer);
inline constexpr Condition kServiceAccess = Eq(kAccessState, kService);
inline constexpr Condition kAdministratorAccess = Eq(kAccessState, kAdministrator);
// Holds at either of the two exact levels; a locked or customer state fails.
inline constexpr Condition kServiceOrAdministratorAccess = kServiceAccess || kAdministratorAccess;

// Operating mode and display lines.
inline constexpr Condition kCorrectedVolumeMode = Eq("HMIASSIGNLINE", 35);
// Holds in service access whatever the display line shows. Administrator access alone does not
// qualify, because kServiceAccess is an exact match.
inline constexpr Condition kVolumeFlowShown = Eq("HMIASSIGNLINE", 3) || kServiceAccess;
inline constexpr Condition kMassFlowShown = Eq("HMIASSIGNLINE", 1) || kServiceAccess;
inline constexpr Condition kCorrectedVolumeFlowPercentShown =
    Eq("HMIASSIGNLINE", 36) || Eq("HMIASSIGNLINE2", 36);
// Tests both display lines; the second line also accepts 12 here, and 11 in the mass flow case
// below.
inline constexpr Condition kVolumeFlowPercentShown =
    Eq("HMIASSIGNLINE", 4) || Eq("HMIASSIGNLINE2", 4) || Eq("HMIASSIGNLINE2", 12);
inline constexpr Condition kMassFlowPercentShown =
    Eq("HMIASSIGNLINE", 2) || Eq("HMIASSIGNLINE2", 2) || Eq("HMIASSIGNLINE2", 11);
// The last term compares the second line's lower bound with the first line's upper one.
inline constexpr Condition kNumberShownOnDisplay =
    (Ge("HMIASSIGNLINE", 1) && Le("HMIASSIGNLINE", 5)) ||
    (Ge("HMIASSIGNLINE", 7) && Le("HMIASSIGNLINE", 40)) ||
    (Ge("HMIASSIGNLINE2", 1) && Le("HMIASSIGNLINE2", 5)) || Eq("HMIASSIGNLINE2", 7) ||
    (Ge("HMIASSIGNLINE2", 34) && Le("HMIASSIGNLINE", 40));

// Totalizers.
inline constexpr Condition kTotalizer1Assigned = Ne("TOTASSIGN1", 0);
inline constexpr Condition kTotalizer2Assigned = Ne("TOTASSIGN2", 0);
// Written with its own comparisons, but it has the same value as kTotalizer1Assigned ||
// kTotalizer2Assigned.
inline constexpr Condition kAnyTotalizerAssigned = Ne("TOTASSIGN1", 0) || Ne("TOTASSIGN2", 0);
// Codes 1, 2 and 3 are the same codes the totalizer unit cases select on.
inline constexpr Condition kTotalizer1Mass = Eq("TOTASSIGN1", 1);
inline constexpr Condition kTotalizer1Volume = Eq("TOTASSIGN1", 2);
inline constexpr Condition kTotalizer1CorrectedVolume = Eq("TOTASSIGN1", 3);
inline constexpr Condition kTotalizer2Mass = Eq("TOTASSIGN2", 1);
inline constexpr Condition kTotalizer2Volume = Eq("TOTASSIGN2", 2);
inline constexpr Condition kTotalizer2CorrectedVolume = Eq("TOTASSIGN2", 3);

// Current output.
inline constexpr Condition kCurrentOutputAssigned = Ne("CURROUTPASSIGN", 0);
// Inclusive range 7 to 85. It contains the current output unit cases 7, 8, 9, 11, 84 and 85, but
// not 2, 5 or 6.
inline constexpr Condition kCurrentOutputScaled =
    Ge("CURROUTPASSIGN", 7) && Le("CURROUTPASSIGN", 85);
inline constexpr Condition kCurrentOutputSimulated =
    Ne("CURROUTPASSIGN", 0) && Eq("CURROUTPSIMMODE", 1);
inline constexpr Condition kCurrentOutputAdministrator =
    Ne("CURROUTPASSIGN", 0) && kAdministratorAccess;
inline constexpr Condition kCurrentOutputAdjustable =
    Ne("CURROUTPASSIGN", 0) && kServiceOrAdministratorAccess;
// Holds only when all three hold together: an assignment, a nonzero adjustment selection, and
// service or administrator access.
inline constexpr Condition kCurrentOutputAdjusting =
    Ne("CURROUTPASSIGN", 0) && Ne("CURROUTPADJSEL", 0) && kServiceOrAdministratorAccess;

// Pulse and frequency output.
inline constexpr Condition kPulseFrequencyOutputFitted = Fitted(kPulseFrequencyOutputBlock);
// Combines the fitted test with && rather than AndThen, unlike the pulse and frequency conditions
// below it.
inline constexpr Condition kAdministratorWithPulseFrequencyOutput =
    kAdministratorAccess && Fitted(kPulseFrequencyOutputBlock);
// Operation modes 0 and 1 split the same block between pulse and frequency use, and each mode test
// requires the block to be fitted first.
inline constexpr Condition kPulseMode =
    AndThen(Fitted(kPulseFrequencyOutputBlock), Eq("PULSEFREQOUTPOPERATIONMODE", 0));
inline constexpr Condition kFrequencyMode =
    AndThen(Fitted(kPulseFrequencyOutputBlock), Eq("PULSEFREQOUTPOPERATIONMODE", 1));
inline constexpr Condition kPulseOutputAssigned =
    AndThen(Fitted(kPulseFrequencyOutputBlock),
            Eq("PULSEFREQOUTPOPERATIONMODE", 0) && Ne("PULSEOUTPASSIGN", 0));
// Besides the pulse mode and assignment, this requires VERSIONINFOIOSWREV of at least 4; the
// simulated condition below adds PULSEOUTPSIMMODE at 1.
inline constexpr Condition kPulseSimulationAvailable = AndThen(
    Fitted(kPulseFrequencyOutputBlock),
    Ge("VERSIONINFOIOSWREV", 4) && Ne("PULSEOUTPASSIGN", 0) && Eq("PULSEFREQOUTPOPERATIONMODE", 0));
inline constexpr Condition kPulseOutputSimulated =
    AndThen(Fitted(kPulseFrequencyOutputBlock),
            Ge("VERSIONINFOIOSWREV", 4) && Ne("PULSEOUTPASSIGN", 0) &&
                Eq("PULSEFREQOUTPOPERATIONMODE", 0) && Eq("PULSEOUTPSIMMODE", 1));
inline constexpr Condition kFrequencyOutputAssigned =
    AndThen(Fitted(kPulseFrequencyOutputBlock),
            Eq("PULSEFREQOUTPOPERATIONMODE", 1) && Ne("FREQOUTPASSIGN", 0));
// The range 7 to 78 inclusive covers the frequency output unit cases 7, 8, 9, 77 and 78, and
// leaves out 2, 5 and 6.
inline constexpr Condition kFrequencyOutputScaled = AndThen(
    Fitted(kPulseFrequencyOutputBlock),
    Eq("PULSEFREQOUTPOPERATIONMODE", 1) && Ge("FREQOUTPASSIGN", 7) && Le("FREQOUTPASSIGN", 78));
inline constexpr Condition kFrequencyFailsafeValue =
    AndThen(Fitted(kPulseFrequencyOutputBlock), Eq("PULSEFREQOUTPOPERATIONMODE", 1) &&
                                                    Ne("FREQOUTPASSIGN", 0) &&
                                                    Eq("FREQOUTPFAILSAFEMODE", 1));
inline constexpr Condition kFrequencyOutputSimulated = AndThen(
    Fitted(kPulseFrequencyOutputBlock),
    Eq("PULSEFREQOUTPOPERATIONMODE", 1) && Ne("FREQOUTPASSIGN", 0) && Eq("FREQOUTPSIMMODE", 1));

// Status (relay) output.
inline constexpr Condition kRelayOutputFitted = Fitted(kRelayOutputBlock);
inline constexpr Condition kRelayAssigned =
    AndThen(Fitted(kRelayOutputBlock), Ne("STATERELOUTPASSIGN", 0));
// The switch-on range starts at 6 and the switch-off range at 7, just as the StatusOutputOff unit
// rule drops case 6 from the status output cases.
inline constexpr Condition kRelaySwitchOnValue = AndThen(
    Fitted(kRelayOutputBlock), Ge("STATERELOUTPASSIGN", 6) && Le("STATERELOUTPASSIGN", 111));
inline constexpr Condition kRelaySwitchOffValue = AndThen(
    Fitted(kRelayOutputBlock), Ge("STATERELOUTPASSIGN", 7) && Le("STATERELOUTPASSIGN", 111));
// The upper bound 17 stops at the last table-backed status output case, leaving out 110 and 111.
inline constexpr Condition kRelayTimeConstant =
    AndThen(Fitted(kRelayOutputBlock), Ge("STATERELOUTPASSIGN", 6) && Le("STATERELOUTPASSIGN", 17));
inline constexpr Condition kRelaySimulated =
    AndThen(Fitted(kRelayOutputBlock), Ne("STATERELOUTPASSIGN", 0) && Eq("STATERELOUTPSIMMODE", 1));

// Status input.
inline constexpr Condition kStatusInputFitted = Fitted(kStatusInputBlock);
inline constexpr Condition kStatusInputAssigned =
    AndThen(Fitted(kStatusInputBlock), Ne("STATEINPASSIGN", 0));
// Excludes assignment 3 from simulation, as well as no assignment.
inline constexpr Condition kStatusInputSimulatable =
    AndThen(Fitted(kStatusInputBlock), Ne("STATEINPASSIGN", 0) && Ne("STATEINPASSIGN", 3));
inline constexpr Condition kStatusInputSimulated =
    AndThen(Fitted(kStatusInputBlock), Ne("STATEINPASSIGN", 0) && Eq("STATEINPSIM", 1));

// Process, supervision and sensor.
inline constexpr Condition kEmptyPipeDetectionOn = Eq("PROCPARAEPD", 1);
inline constexpr Condition kLowFlowCutOffAssigned = Ne("PROCPARAASSIGNLOWFLOW", 0);
inline constexpr Condition kZeroPointAdjustOn = Eq("PROCPARAZEROPOINTADJ", 1);
inline constexpr Condition kGasModeService =
    kServiceOrAdministratorAccess && Eq("SERVICECORIOLISGASMODE", 2);
inline constexpr Condition kSystemErrorAssigned = Ne("SUPERVISIONASSIGNSYSERROR", 0);
inline constexpr Condition kProcessErrorAssigned = Ne("SUPERVISIONASSIGNPROCERROR", 0);
inline constexpr Condition kMeasuredValueSimulated = Ne("SUPERVISIONSIMMEASVAR", 0);
// Values 0 and 1 each select one condition; any other value makes both false.
inline constexpr Condition kDiameterInMillimetres = Eq("SYSUNITNOMINALDIAMETER", 0);
inline constexpr Condition kDiameterInInches = Eq("SYSUNITNOMINALDIAMETER", 1);

}  // namespace variables::validity
