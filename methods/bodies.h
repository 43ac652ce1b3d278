#pragma once

// One body per method, grouped by family in the source files named beside each group.

#include "methods/method_run.h"

namespace methods {

// parameter_transfer.cpp
void SendHmiAccessCode(const RunCall& call);
void ReadHmiAccessCode(const RunCall& call);
void ReadHmiStateLocking(const RunCall& call);
void ReadHmiAccessCodeCounter(const RunCall& call);
void SendCurrOutpAdjSel(const RunCall& call);
void SendSysUnitMass(const RunCall& call);
void SendSysUnitVol(const RunCall& call);
void SendSysUnitStdVol(const RunCall& call);
void SendHmiAssignLine(const RunCall& call);
void SetTotalizer1MassUnit(const RunCall& call);
void SetTotalizer2MassUnit(const RunCall& call);
void SetTotalizer1VolUnit(const RunCall& call);
void SetTotalizer2VolUnit(const RunCall& call);
void SetTotalizer1StdVolUnit(const RunCall& call);
void SetTotalizer2StdVolUnit(const RunCall& call);

// symmetry_checks.cpp
void IsCurrSymmetry(const RunCall& call);
void IsFreqSymmetry(const RunCall& call);
void IsRelSymmetry(const RunCall& call);
void IsPulseFreqAssign(const RunCall& call);

// current_trim.cpp
void TrimmCurrOutp1(const RunCall& call);
void ReturnToNormal(const RunCall& call);

// operating_mode.cpp
void SetOpMode(const RunCall& call);

// status_methods.cpp
void HeaderStatusUpdate(const RunCall& call);
void ResetConfigChangeFlag(const RunCall& call);
void ResetConfigChangedFlagMethod(const RunCall& call);

}  // namespace methods
