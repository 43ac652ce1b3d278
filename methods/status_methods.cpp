// The header's status summary and the two resets of the configuration-changed flag.

#include "methods/bodies.h"

namespace methods {
namespace {

// Every bit of the device status except "configuration changed" counts as an error.
constexpr std::int16_t kErrorBits = 191;

constexpr ReactionOrder kResetReactions = {Reaction::Plain, Reaction::Plain2, Reaction::Masked,
                                           Reaction::Masked2};

}  // namespace

void HeaderStatusUpdate(const RunCall& call) {
  MethodRun run(call);
  if (!run.Start()) return;
  host::MethodBuiltins& builtins = run.builtins();
  const std::int16_t device_status = builtins.GetStatusValue("device_status");
  builtins.AssignLong("header_state", 0);
  if ((device_status & kErrorBits) != 0) {
    builtins.AssignLong("header_state", 1);
  } else if (builtins.GetStatusValue("__ZAV__LASTCOMMUNICATIONSTATUS") != 0) {
    builtins.AssignLong("header_state", 1);
  }
  builtins.AssignFromVariable("header_status", "header_state");
  builtins.SaveValues();
}

void ResetConfigChangeFlag(const RunCall& call) {
  MethodRun run(call);
  if (!run.Start()) return;
  run.builtins().SendCommand(kResetConfigurationChangeFlag);
  run.Aborted();
}

void ResetConfigChangedFlagMethod(const RunCall& call) {
  MethodRun run(call);
  const host::MethodBufferPtr status = run.NewBuffer(MethodRun::kStatusBufferSize);
  if (!run.Start() || !status) return;
  host::MethodBuiltins& builtins = run.builtins();
  run.MakeReactions(kResetReactions);
  builtins.SendCommandWithStatus(kResetConfigurationChangeFlag, status);
  if (run.Aborted()) return;
  // Element 0 of the status buffer is the command's response code.
  if (const std::uint8_t code = status->Element(0); code != 0) {
    builtins.ShowResponseCode(kResetConfigurationChangeFlag, code);
    run.Aborted();
  }
}

}  // namespace methods
