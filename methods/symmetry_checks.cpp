// The flags that decide whether the measuring modes offer symmetry and whether the system error
// assignment offers the pulse and frequency outputs.

#include <initializer_list>
#include <limits>
#include <utility>

#include "methods/bodies.h"
#include "methods/hardware_blocks.h"

namespace methods {
namespace {

constexpr ReactionOrder kCheckReactions = {Reaction::Plain, Reaction::Masked, Reaction::Plain2,
                                           Reaction::Masked2};

constexpr std::int16_t kPulseMode = 0;
constexpr std::int16_t kFrequencyMode = 1;

// The device keeps these values in single precision. Out of that range a double keeps its sign
// as an infinity rather than overflowing the conversion.
float NarrowToSingle(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (value > kLargest) return std::numeric_limits<float>::infinity();
  if (value < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// Zero counts as either sign.
bool SameSign(float a, float b) {
  return (a <= 0 && b <= 0) || (a >= 0 && b >= 0);
}

std::int16_t SameSignFlag(host::MethodBuiltins& builtins, std::string_view first,
                          std::string_view second) {
  const float a = NarrowToSingle(builtins.GetFloatValue(first));
  const float b = NarrowToSingle(builtins.GetFloatValue(second));
  return SameSign(a, b) ? 1 : 0;
}

// Assignments 7 and 9 are the flow values that can run in both directions.
bool IsBidirectionalFlow(std::int16_t assignment) {
  return assignment == 7 || assignment == 9;
}

// The frame all four checks share: initial flag values, reactions, the computation, then the
// flags are kept and the reactions repeated.
template <typename Compute>
void Check(const RunCall& call,
           std::initializer_list<std::pair<std::string_view, std::int16_t>> initial,
           Compute compute) {
  MethodRun run(call);
  const host::MethodBufferPtr status = run.NewUnusedStatusBuffer();
  if (!run.Start()) return;
  host::MethodBuiltins& builtins = run.builtins();
  for (const auto& [flag, value] : initial) builtins.AssignInteger(flag, value);
  run.MakeReactions(kCheckReactions);
  compute(builtins);
  builtins.SaveValues();
  run.MakeReactions(kCheckReactions);
}

}  // namespace

void IsCurrSymmetry(const RunCall& call) {
  Check(call, {{"is_CurrSymmetry", 0}}, [](host::MethodBuiltins& builtins) {
    std::int16_t symmetric = 0;
    if (IsBidirectionalFlow(builtins.GetIntegerValue("CURROUTPASSIGN"))) {
      symmetric = SameSignFlag(builtins, "CURROUTPASSIGNEDVAL04MA", "CURROUTPASSIGNEDVAL20MA");
    }
    builtins.AssignInteger("is_CurrSymmetry", symmetric);
  });
}

void IsFreqSymmetry(const RunCall& call) {
  Check(call, {{"is_FreqSymmetry", 0}}, [](host::MethodBuiltins& builtins) {
    if (!Fitted(builtins, kPulseFrequencyOutputBlock) ||
        builtins.GetIntegerValue("PULSEFREQOUTPOPERATIONMODE") != kFrequencyMode) {
      return;
    }
    std::int16_t symmetric = 0;
    if (IsBidirectionalFlow(builtins.GetIntegerValue("FREQOUTPASSIGN"))) {
      symmetric = SameSignFlag(builtins, "FREQOUTPSTARTVAL", "FREQOUTPENDVAL");
    }
    builtins.AssignInteger("is_FreqSymmetry", symmetric);
  });
}

void IsRelSymmetry(const RunCall& call) {
  Check(call, {{"is_RelSymmetry", 1}}, [](host::MethodBuiltins& builtins) {
    if (!Fitted(builtins, kRelayOutputBlock)) return;
    // Assignments 7 to 111 are the limit functions, whose switch points carry a sign.
    const std::int16_t assignment = builtins.GetIntegerValue("STATERELOUTPASSIGN");
    std::int16_t symmetric = 1;
    if (assignment >= 7 && assignment <= 111) {
      symmetric = SameSignFlag(builtins, "STATERELOUTPVALON", "STATERELOUTPVALOFF");
    }
    builtins.AssignInteger("is_RelSymmetry", symmetric);
  });
}

void IsPulseFreqAssign(const RunCall& call) {
  Check(call, {{"is_PulseAssign", 0}, {"is_FreqAssign", 0}}, [](host::MethodBuiltins& builtins) {
    if (!Fitted(builtins, kPulseFrequencyOutputBlock)) return;
    const std::int16_t mode = builtins.GetIntegerValue("PULSEFREQOUTPOPERATIONMODE");
    if (mode == kPulseMode) {
      builtins.AssignInteger("is_PulseAssign",
                             builtins.GetIntegerValue("PULSEOUTPASSIGN") != 0 ? 1 : 0);
    } else if (mode == kFrequencyMode) {
      builtins.AssignInteger("is_FreqAssign",
                             builtins.GetIntegerValue("FREQOUTPASSIGN") != 0 ? 1 : 0);
    }
  });
}

}  // namespace methods
