#pragma once

// What every body shares: the arguments of its run, its builtins, the reaction settings, the
// abort check with its abort pass, parameter transfers through the array-member commands, and
// the message and prompt steps.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "hart/command_numbers.h"
#include "host/method.h"
#include "methods/method_record.h"

namespace methods {

// The arguments with which the host (or an abort pass) started the run.
struct RunCall {
  host::Kernel& kernel;
  host::ComponentModel& model;
  std::string_view name;
  host::ObjectPtr& obj;
  bool in_abort;
  const MethodRecord& record;
  BodyRouter route;
};

// Commands that bodies send.
using hart::kReadMemberOfArray;
using hart::kResetConfigurationChangeFlag;
using hart::kWriteMemberOfArray;

// The four reaction settings, in the order a body makes them.
enum class Reaction : std::uint8_t { Masked, Plain, Masked2, Plain2 };
using ReactionOrder = std::array<Reaction, 4>;

class MethodRun {
 public:
  explicit MethodRun(const RunCall& call) : call_(call) {}

  // A local buffer of the host's class with `size` bytes.
  host::MethodBufferPtr NewBuffer(std::int32_t size) const;
  // The status buffer that several bodies create and never use: it is created all the same, as
  // the host sees every buffer a body creates. Keep it alive to the body's end.
  host::MethodBufferPtr NewUnusedStatusBuffer() const { return NewBuffer(kStatusBufferSize); }
  static constexpr std::int32_t kStatusBufferSize = 3;
  // Obtains the run's builtins. False when the host hands out none: the body then ends at once.
  bool Start();
  host::MethodBuiltins& builtins() const { return *builtins_; }

  void MakeReactions(const ReactionOrder& order) const;

  // Reads the abort flag; when it is set and this run is not itself part of an abort pass, runs
  // the run's abort methods. True when the body must end now.
  bool Aborted() const;

  // Addresses `parameter` through the index variable of the first address table and sends
  // `command` (read or write member of array) with transaction 1.
  void TransferParameter(std::string_view parameter, std::int32_t command) const;

  // A message step: the text's display form goes into `display`, the locals are handed over,
  // and the message is shown. True when the body must end (the abort check follows the step).
  bool ShowMessage(std::string_view text, host::MethodBuffer& display,
                   std::span<const host::LocalVariable> locals) const;
  // A prompt step for `variable`, otherwise as ShowMessage.
  bool PromptForValue(std::string_view text, host::MethodBuffer& display,
                      std::span<const host::LocalVariable> locals, std::string_view variable) const;

 private:
  void PrepareDisplay(std::string_view text, host::MethodBuffer& display,
                      std::span<const host::LocalVariable> locals) const;
  void RunAbortPass() const;

  const RunCall& call_;
  host::MethodBuiltinsPtr builtins_;
};

// The number under which the first parameter table lists `parameter`.
std::int32_t ParameterIndex(std::string_view parameter);

}  // namespace methods
