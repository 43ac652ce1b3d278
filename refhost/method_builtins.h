#pragma once

// Our host's builtins for one method run: every call is journaled and traced, and answered from
// the run's state (values, abort flag, device, user interface).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/method.h"
#include "refhost/method_reactions.h"
#include "refhost/method_run_state.h"
#include "refhost/method_trace.h"
#include "refhost/object.h"

namespace refhost {

class HostClassesImpl;

class RefMethodBuiltins final : public host::MethodBuiltins, public RefObject {
 public:
  // `method` names the run in the trace: empty for the started method, the abort method's name
  // inside an abort pass.
  RefMethodBuiltins(Journal& journal, ObjectId id, HostClassesImpl& classes,
                    std::shared_ptr<MethodRunState> state, std::string method);

  bool GetAbortFlag() override;
  std::vector<host::ItemReferencePtr> GetAbortMethods() override;
  void SetMaskedReaction(std::int32_t mask, std::int32_t value) override;
  void SetReaction(std::int32_t value) override;
  void SetMaskedReaction2(std::int32_t mask, std::int32_t value) override;
  void SetReaction2(std::int32_t value) override;
  void ShowMessage(std::string_view text, std::int16_t variables) override;
  void AddAbortMethod(std::string_view method) override;
  void AssignFloat(std::string_view name, float value) override;
  void AssignInteger(std::string_view name, std::int16_t value) override;
  void ShowResponseCode(std::int32_t command, std::int32_t code) override;
  double GetFloatValue(std::string_view name) override;
  void PromptForValue(std::string_view text, std::int16_t variables,
                      std::string_view name) override;
  void AssignLong(std::string_view name, std::int32_t value) override;
  std::int16_t GetIntegerValue(std::string_view name) override;
  std::int16_t GetStatusValue(std::string_view name) override;
  void SaveValues() override;
  void SendCommandWithStatus(std::int32_t command, const host::MethodBufferPtr& status) override;
  void SendCommand(std::int32_t command) override;
  void SendTransaction(std::int32_t command, std::int32_t transaction) override;
  void AssignFromVariable(std::string_view destination, std::string_view source) override;
  std::string ResolveText(std::string_view text) override;
  void SetLocalVariables(std::span<const host::LocalVariable> locals) override;

  // What the body set, for inspection: its reactions as last set (they decide, with the host's
  // settings, which outcomes of its sends end the run), the abort methods added, the names of the
  // locals last handed over.
  const MethodReactions& reactions() const { return reactions_; }
  const std::vector<std::string>& abort_methods() const { return abort_methods_; }
  const std::vector<std::string>& locals() const { return locals_; }
  MethodRunState& state() const { return *state_; }

 private:
  void Trace(std::string_view call, std::vector<TraceValue> args,
             std::optional<TraceValue> result = std::nullopt) const;

  HostClassesImpl* classes_;
  std::shared_ptr<MethodRunState> state_;
  std::string method_;
  MethodReactions reactions_;
  std::vector<std::string> abort_methods_;
  std::vector<std::string> locals_;
};

// A user's entry for a variable whose value is `current`: converted to the current value's type
// where that is a number (an entry that does not fit is refused), otherwise an integer, a number
// or the text as typed. Nothing when refused.
std::optional<host::Variant> ParseEntry(std::string_view entry, const host::Variant& current);

// A value as the 16-bit integer a body reads: truncated, and held to the integer's range.
std::int16_t ToInteger16(const host::Variant& value);

}  // namespace refhost
