#pragma once

// One body per method, grouped by family in the source files named beside each group.

#include "methods/method_run.h"

namespace methods {

// parameter_transfer.cpp: bodies that several methods share, reading what they move from the
// method's record (BodyData)
void TransferOneParameter(const RunCall& call);
void CopyTotalizerUnit(const RunCall& call);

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
