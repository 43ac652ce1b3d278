/*
 * Implements the steps that MethodRun shares with every body: creating buffers, obtaining
 * builtins, making reaction settings, transferring parameters, and showing messages or prompts.
 * Start must succeed before any member that uses builtins_, because those members dereference it.
 * Each message or prompt step ends with Aborted, which may run the abort pass.
 */
#include "methods/method_run.h"

#include <string>
#include <vector>

#include "host/host_classes.h"
#include "presentation/parameter_tables.h"

namespace methods {
namespace {

// The bodies address parameters through the first address table.
constexpr presentation::AddressTable kAddressTable = presentation::kParameters1SubIndex1;
constexpr std::int32_t kTransaction = 1;
// Variable list argument of messages and prompts: no variables.
constexpr std::int16_t kNoVariables = 0;

}  // namespace

host::MethodBufferPtr MethodRun::NewBuffer(std::int32_t size) const {
  host::MethodBufferPtr buffer = call_.model.Classes().NewMethodBuffer();
  // A null buffer from the host is returned null without being sized.
  if (buffer) buffer->SetSize(size);
  return buffer;
}

bool MethodRun::Start() {
  builtins_ = call_.model.GetBuiltins(call_.obj, call_.name);
  return builtins_ != nullptr;
}

void MethodRun::MakeReactions(const ReactionOrder& order) const {
  for (const Reaction reaction : order) {
    switch (reaction) {
      case Reaction::Masked:
        builtins_->SetMaskedReaction(255, 0);
        break;
      case Reaction::Plain:
        builtins_->SetReaction(0);
        break;
      case Reaction::Masked2:
        builtins_->SetMaskedReaction2(255, 0);
        break;
      case Reaction::Plain2:
        builtins_->SetReaction2(0);
        break;
    }
  }
}

bool MethodRun::Aborted() const {
  // In a run started by an abort pass this always returns false, so the abort method runs to its
  // end and no nested pass starts.
  if (!builtins_->GetAbortFlag() || call_.in_abort) return false;
  RunAbortPass();
  return true;
}

void MethodRun::RunAbortPass() const {
  for (const host::ItemReferencePtr& reference : builtins_->GetAbortMethods()) {
    if (!reference) continue;
    const std::string name = reference->Name();
    // Each abort method is routed by name through the caller's router with in_abort true, which
    // keeps that method's own abort checks from starting another pass.
    bool in_abort = true;
    call_.route(call_.kernel, call_.model, name, call_.obj, in_abort);
  }
}

void MethodRun::TransferParameter(std::string_view parameter, std::int32_t command) const {
  // The index variable is assigned before the command goes out, so the transaction addresses this
  // parameter rather than the one addressed before.
  builtins_->AssignLong(kAddressTable.index_variable, ParameterIndex(parameter));
  builtins_->SendTransaction(command, kTransaction);
}

void MethodRun::PrepareDisplay(std::string_view text, host::MethodBuffer& display,
                               std::span<const host::LocalVariable> locals) const {
  // The text is resolved into the display buffer first, so the buffer already holds it when the
  // locals are passed to the host.
  display.SetText(builtins_->ResolveText(text));
  builtins_->SetLocalVariables(locals);
}

bool MethodRun::ShowMessage(std::string_view text, host::MethodBuffer& display,
                            std::span<const host::LocalVariable> locals) const {
  PrepareDisplay(text, display, locals);
  builtins_->ShowMessage(display.Text(), kNoVariables);
  return Aborted();
}

bool MethodRun::PromptForValue(std::string_view text, host::MethodBuffer& display,
                               std::span<const host::LocalVariable> locals,
                               std::string_view variable) const {
  PrepareDisplay(text, display, locals);
  builtins_->PromptForValue(display.Text(), kNoVariables, variable);
  return Aborted();
}

std::int32_t ParameterIndex(std::string_view parameter) {
  // Every parameter a body addresses is in the table (the method tests check each one).
  return presentation::ParameterNumber(kAddressTable, parameter).value_or(0);
}

}  // namespace methods
