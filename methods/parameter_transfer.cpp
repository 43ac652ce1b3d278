// The transfers of one device parameter, and the totalizer units that follow a system unit. Each
// body serves several methods; what it moves is in the method's record.

#include "methods/bodies.h"

namespace methods {
namespace {

constexpr ReactionOrder kTotalizerReactions = {Reaction::Plain, Reaction::Masked, Reaction::Plain2,
                                               Reaction::Masked2};

}  // namespace

// A single-parameter transfer makes no reaction settings and creates no buffer.
void TransferOneParameter(const RunCall& call) {
  MethodRun run(call);
  if (!run.Start()) return;
  run.TransferParameter(call.record.data.parameter, call.record.data.command);
  run.Aborted();
}

// Copies the unit code as it stands; a system unit and its totalizer units share one
// enumeration, so the code needs no translation.
void CopyTotalizerUnit(const RunCall& call) {
  MethodRun run(call);
  const host::MethodBufferPtr status = run.NewUnusedStatusBuffer();
  if (!run.Start()) return;
  run.MakeReactions(kTotalizerReactions);
  host::MethodBuiltins& builtins = run.builtins();
  const std::string_view destination = call.record.data.parameter;
  builtins.AssignInteger(destination, builtins.GetIntegerValue(call.record.data.source));
  run.TransferParameter(destination, kWriteMemberOfArray);
  if (run.Aborted()) return;
  run.MakeReactions(kTotalizerReactions);
}

}  // namespace methods
