// The transfers of one device parameter, and the totalizer units that follow a system unit.

#include "methods/bodies.h"

namespace methods {
namespace {

// A single-parameter transfer makes no reaction settings and creates no buffer.
void Transfer(const RunCall& call, std::string_view parameter, std::int32_t command) {
  MethodRun run(call);
  if (!run.Start()) return;
  run.TransferParameter(parameter, command);
  run.Aborted();
}

constexpr ReactionOrder kTotalizerReactions = {Reaction::Plain, Reaction::Masked, Reaction::Plain2,
                                               Reaction::Masked2};

// Copies the unit code as it stands; a system unit and its totalizer units share one
// enumeration, so the code needs no translation.
void CopyUnit(const RunCall& call, std::string_view source, std::string_view destination) {
  MethodRun run(call);
  const host::MethodBufferPtr status = run.NewBuffer(3);
  if (!run.Start()) return;
  run.MakeReactions(kTotalizerReactions);
  host::MethodBuiltins& builtins = run.builtins();
  builtins.AssignInteger(destination, builtins.GetIntegerValue(source));
  run.TransferParameter(destination, kWriteMemberOfArray);
  if (run.Aborted()) return;
  run.MakeReactions(kTotalizerReactions);
}

}  // namespace

void SendHmiAccessCode(const RunCall& call) {
  Transfer(call, "HMIACCESSCODE", kWriteMemberOfArray);
}
void ReadHmiAccessCode(const RunCall& call) {
  Transfer(call, "HMIACCESSCODE", kReadMemberOfArray);
}
void ReadHmiStateLocking(const RunCall& call) {
  Transfer(call, "HMISTATELOCKING", kReadMemberOfArray);
}
void ReadHmiAccessCodeCounter(const RunCall& call) {
  Transfer(call, "HMIACCESSCODECOUNTER", kReadMemberOfArray);
}
void SendCurrOutpAdjSel(const RunCall& call) {
  Transfer(call, "CURROUTPADJSEL", kWriteMemberOfArray);
}
void SendSysUnitMass(const RunCall& call) {
  Transfer(call, "SYSUNITMASS", kWriteMemberOfArray);
}
void SendSysUnitVol(const RunCall& call) {
  Transfer(call, "SYSUNITVOL", kWriteMemberOfArray);
}
void SendSysUnitStdVol(const RunCall& call) {
  Transfer(call, "SYSUNITSTDVOL", kWriteMemberOfArray);
}
void SendHmiAssignLine(const RunCall& call) {
  Transfer(call, "HMIASSIGNLINE", kWriteMemberOfArray);
}

void SetTotalizer1MassUnit(const RunCall& call) {
  CopyUnit(call, "SYSUNITMASS", "TOTUNITMASS1");
}
void SetTotalizer2MassUnit(const RunCall& call) {
  CopyUnit(call, "SYSUNITMASS", "TOTUNITMASS2");
}
void SetTotalizer1VolUnit(const RunCall& call) {
  CopyUnit(call, "SYSUNITVOL", "TOTUNITVOL1");
}
void SetTotalizer2VolUnit(const RunCall& call) {
  CopyUnit(call, "SYSUNITVOL", "TOTUNITVOL2");
}
void SetTotalizer1StdVolUnit(const RunCall& call) {
  CopyUnit(call, "SYSUNITSTDVOL", "TOTUNITSTDVOL1");
}
void SetTotalizer2StdVolUnit(const RunCall& call) {
  CopyUnit(call, "SYSUNITSTDVOL", "TOTUNITSTDVOL2");
}

}  // namespace methods
