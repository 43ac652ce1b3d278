/*
 * Implements the builtins a method body calls during a run. They work on a shared MethodRunState,
 * through which they reach the run's values, user interface, device exchange, settings, trace and
 * abort flag. Each builtin logs its call to the journal and adds it to the method trace when that
 * is on, then acts. Reads and assignments go through the run's view of values, messages and
 * prompts go through the UI, and sends go through Exchange with the reactions set earlier on this
 * object. The file also holds the conversions from typed entries and from variants to the
 * builtins' integer type.
 */
#include "refhost/method_builtins.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "refhost/command_definitions.h"
#include "refhost/host_classes.h"
#include "refhost/multilingual.h"

namespace refhost {
namespace {

TraceValue Text(std::string_view text) {
  return std::string(text);
}
TraceValue Integer(std::int64_t value) {
  return value;
}

// An entry as a finite number, or nothing.
std::optional<double> ParseNumber(std::string_view entry) {
  // Only an entry that strtod consumes entirely and that gives a finite number counts. "12abc"
  // fails, and so does "1e999", which overflows to infinity.
  if (entry.empty()) return std::nullopt;
  // Copied because a string_view need not be null-terminated, and strtod reads up to a terminator.
  const std::string copy(entry);
  char* end = nullptr;
  const double number = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

template <typename T>
std::optional<T> WholeNumberAs(double number) {
  // Rejects fractions and values outside T's range. For uint8_t, 255.0 converts, while 256.0 and
  // 2.5 give nothing.
  if (number != std::trunc(number) || number < std::numeric_limits<T>::min() ||
      number > std::numeric_limits<T>::max()) {
    return std::nullopt;
  }
  return static_cast<T>(number);
}

std::string_view Trimmed(std::string_view text) {
  // Strips only spaces and tabs. An all-blank text gives an empty view, which ParseNumber rejects.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

// The type of the current value chooses the parse. A text variable takes the entry unchanged. An
// untyped (Empty) variable gets a Long when the entry is a whole number in int32 range, otherwise
// a Double, otherwise the raw text. Typed numeric variables give nothing for an entry they cannot
// hold. For example, " 42 " into Empty gives Long 42, "4.5" gives Double 4.5, and "abc" gives Text
// "abc".
std::optional<host::Variant> ParseEntry(std::string_view entry, const host::Variant& current) {
  using Type = host::Variant::Type;
  // Handled before trimming, so leading and trailing blanks survive in text values.
  if (current.type() == Type::Text) return host::Variant::Text(std::string(entry));
  const std::optional<double> number = ParseNumber(Trimmed(entry));
  switch (current.type()) {
    case Type::Empty:
      // A non-numeric entry is kept as text exactly as typed, blanks included.
      if (!number) return host::Variant::Text(std::string(entry));
      if (const auto whole = WholeNumberAs<std::int32_t>(*number)) {
        return host::Variant::Long(*whole);
      }
      return host::Variant::Double(*number);
    case Type::Byte:
      // For example, "300" into a Byte gives nothing because it exceeds 255, while "7" gives Byte
      // 7.
      if (const auto whole = number ? WholeNumberAs<std::uint8_t>(*number) : std::nullopt) {
        return host::Variant::Byte(*whole);
      }
      return std::nullopt;
    case Type::Integer:
      if (const auto whole = number ? WholeNumberAs<std::int16_t>(*number) : std::nullopt) {
        return host::Variant::Integer(*whole);
      }
      return std::nullopt;
    case Type::Long:
      if (const auto whole = number ? WholeNumberAs<std::int32_t>(*number) : std::nullopt) {
        return host::Variant::Long(*whole);
      }
      return std::nullopt;
    case Type::Single:
      // Values beyond float's range are refused rather than turned into infinity. Values within
      // range are rounded to the nearest float.
      if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
      return host::Variant::Single(static_cast<float>(*number));
    case Type::Double:
      if (!number) return std::nullopt;
      return host::Variant::Double(*number);
    case Type::Boolean:
      if (!number) return std::nullopt;
      // Any nonzero number is true: "0.5" gives true and "0" gives false. A word such as "true" is
      // not a number, so it is refused.
      return host::Variant::Boolean(*number != 0);
    case Type::Text:
      break;
  }
  // Only the Text case reaches here, and Text was already answered at the top.
  return std::nullopt;
}

// Saturates instead of wrapping. NaN gives 0, 40000 gives 32767, and -1e9 gives -32768. Values in
// range are truncated toward zero, so 2.9 gives 2 and -2.9 gives -2.
std::int16_t ToInteger16(const host::Variant& value) {
  const double number = value.ToNumber();
  if (std::isnan(number)) return 0;
  if (number <= std::numeric_limits<std::int16_t>::min()) {
    return std::numeric_limits<std::int16_t>::min();
  }
  if (number >= std::numeric_limits<std::int16_t>::max()) {
    return std::numeric_limits<std::int16_t>::max();
  }
  return static_cast<std::int16_t>(number);
}

RefMethodBuiltins::RefMethodBuiltins(Journal& journal, ObjectId id, HostClassesImpl& classes,
                                     std::shared_ptr<MethodRunState> state, std::string method)
    : RefObject(journal, id),
      classes_(&classes),
      state_(std::move(state)),
      method_(std::move(method)) {}

// Returns early while the trace is off. Each entry is tagged with the method name given at
// construction.
void RefMethodBuiltins::Trace(std::string_view call, std::vector<TraceValue> args,
                              std::optional<TraceValue> result) const {
  MethodTrace& trace = state_->trace();
  if (!trace.enabled()) return;
  trace.Record(TraceEntry{.method = method_,
                          .call = std::string(call),
                          .args = std::move(args),
                          .result = std::move(result)});
}

// The flag is read once, before logging, so the traced result is exactly the value returned.
bool RefMethodBuiltins::GetAbortFlag() {
  const bool flag = state_->ReadAbortFlag();
  Log("MethodBuiltins.GetAbortFlag");
  Trace("GetAbortFlag", {}, flag);
  return flag;
}

// Builds new reference objects on every call, one per name given to AddAbortMethod, in that order
// and with kind Method. Because they come from Make, they neither appear in the journal nor count
// as created.
std::vector<host::ItemReferencePtr> RefMethodBuiltins::GetAbortMethods() {
  Log("MethodBuiltins.GetAbortMethods");
  Trace("GetAbortMethods", {}, abort_methods_);
  std::vector<host::ItemReferencePtr> references;
  references.reserve(abort_methods_.size());
  for (const std::string& name : abort_methods_) {
    // The host's own objects: made without journaling.
    auto reference = classes_->Make<RefItemReference>();
    reference->name = name;
    reference->kind = host::ItemKind::Method;
    references.push_back(std::move(reference));
  }
  return references;
}

void RefMethodBuiltins::SetMaskedReaction(std::int32_t mask, std::int32_t value) {
  Log("MethodBuiltins.SetMaskedReaction", mask, value);
  Trace("SetMaskedReaction", {Integer(mask), Integer(value)});
  // The reactions are kept on this object and passed to every later Exchange. Calling this again
  // replaces the earlier mask and value pair.
  reactions_.masked = {mask, value};
}

void RefMethodBuiltins::SetReaction(std::int32_t value) {
  Log("MethodBuiltins.SetReaction", value);
  Trace("SetReaction", {Integer(value)});
  reactions_.plain = value;
}

void RefMethodBuiltins::SetMaskedReaction2(std::int32_t mask, std::int32_t value) {
  Log("MethodBuiltins.SetMaskedReaction2", mask, value);
  Trace("SetMaskedReaction2", {Integer(mask), Integer(value)});
  reactions_.masked2 = {mask, value};
}

void RefMethodBuiltins::SetReaction2(std::int32_t value) {
  Log("MethodBuiltins.SetReaction2", value);
  Trace("SetReaction2", {Integer(value)});
  reactions_.plain2 = value;
}

void RefMethodBuiltins::ShowMessage(std::string_view text, std::int16_t variables) {
  Log("MethodBuiltins.ShowMessage", text, variables);
  Trace("ShowMessage", {Text(text), Integer(variables)});
  // When the UI's ShowMessage returns false, the run is marked to abort. The message call itself
  // still returns normally.
  if (!state_->ui().ShowMessage(text)) state_->RaiseAbort();
}

void RefMethodBuiltins::AddAbortMethod(std::string_view method) {
  Log("MethodBuiltins.AddAbortMethod", method);
  Trace("AddAbortMethod", {Text(method)});
  abort_methods_.emplace_back(method);
}

void RefMethodBuiltins::AssignFloat(std::string_view name, float value) {
  Log("MethodBuiltins.AssignFloat", name, value);
  Trace("AssignFloat", {Text(name), static_cast<double>(value)});
  state_->Assign(name, host::Variant::Single(value));
}

void RefMethodBuiltins::AssignInteger(std::string_view name, std::int16_t value) {
  Log("MethodBuiltins.AssignInteger", name, value);
  Trace("AssignInteger", {Text(name), Integer(value)});
  state_->Assign(name, host::Variant::Integer(value));
}

void RefMethodBuiltins::ShowResponseCode(std::int32_t command, std::int32_t code) {
  Log("MethodBuiltins.ShowResponseCode", command, code);
  Trace("ShowResponseCode", {Integer(command), Integer(code)});
  std::string text;
  // The shown text stays empty when the command or the code is unknown. Otherwise it is the code's
  // description in the run's language.
  if (const auto found = FindCommand(state_->model(), command)) {
    if (const auto description = ResponseCodeText(*found, code)) {
      text = SelectLanguage(*description, state_->settings().language);
    }
  }
  if (!state_->ui().ShowResponseCode(command, code, text)) state_->RaiseAbort();
}

double RefMethodBuiltins::GetFloatValue(std::string_view name) {
  const double value = state_->Value(name).ToNumber();
  Log("MethodBuiltins.GetFloatValue", name);
  Trace("GetFloatValue", {Text(name)}, value);
  return value;
}

void RefMethodBuiltins::PromptForValue(std::string_view text, std::int16_t variables,
                                       std::string_view name) {
  Log("MethodBuiltins.PromptForValue", text, variables, name);
  Trace("PromptForValue", {Text(text), Integer(variables), Text(name)});
  // The current value is both shown with the prompt and used by ParseEntry to decide how the entry
  // is parsed.
  const host::Variant current = state_->Value(name);
  const std::optional<std::string> entry = state_->ui().PromptForValue(text, name, current);
  const std::optional<host::Variant> value =
      entry ? ParseEntry(*entry, current) : std::optional<host::Variant>();
  // A cancelled prompt, or an entry the variable cannot hold, ends the run.
  if (!value || !state_->Assign(name, *value)) state_->RaiseAbort();
}

void RefMethodBuiltins::AssignLong(std::string_view name, std::int32_t value) {
  Log("MethodBuiltins.AssignLong", name, value);
  Trace("AssignLong", {Text(name), Integer(value)});
  state_->Assign(name, host::Variant::Long(value));
}

std::int16_t RefMethodBuiltins::GetIntegerValue(std::string_view name) {
  const std::int16_t value = ToInteger16(state_->Value(name));
  Log("MethodBuiltins.GetIntegerValue", name);
  Trace("GetIntegerValue", {Text(name)}, Integer(value));
  return value;
}

std::int16_t RefMethodBuiltins::GetStatusValue(std::string_view name) {
  // An override from the settings wins over the run's value. For example, an override of 5 returns
  // 5 whatever the variable holds. Without an override, the value is saturated to int16.
  const auto& overrides = state_->settings().status_values;
  const auto found = overrides.find(name);
  const std::int16_t value =
      found != overrides.end() ? found->second : ToInteger16(state_->Value(name));
  Log("MethodBuiltins.GetStatusValue", name);
  Trace("GetStatusValue", {Text(name)}, Integer(value));
  return value;
}

void RefMethodBuiltins::SaveValues() {
  Log("MethodBuiltins.SaveValues");
  Trace("SaveValues", {});
  state_->Save();
}

void RefMethodBuiltins::SendCommandWithStatus(std::int32_t command,
                                              const host::MethodBufferPtr& status) {
  // The buffer is null when status is null or is not a RefMethodBuffer. In that case the command
  // is still sent, the trace shows size 0, and only the status write is skipped.
  auto* buffer = dynamic_cast<RefMethodBuffer*>(status.get());
  Log("MethodBuiltins.SendCommandWithStatus", command, status);
  Trace("SendCommandWithStatus", {Integer(command), Integer(buffer ? buffer->size : 0)});
  const DeviceReply reply = state_->Exchange(command, 0, reactions_);
  if (buffer == nullptr) return;
  // Response code, device status and communication status, as the status bytes of a reply.
  if (buffer->bytes.size() < 3) buffer->bytes.resize(3);
  buffer->bytes[0] = static_cast<std::uint8_t>(reply.response_code);
  buffer->bytes[1] = reply.device_status;
  buffer->bytes[2] = static_cast<std::uint8_t>(reply.communication_status);
}

void RefMethodBuiltins::SendCommand(std::int32_t command) {
  Log("MethodBuiltins.SendCommand", command);
  Trace("SendCommand", {Integer(command)});
  // Always uses transaction 0, and the reply is not used here.
  state_->Exchange(command, 0, reactions_);
}

void RefMethodBuiltins::SendTransaction(std::int32_t command, std::int32_t transaction) {
  Log("MethodBuiltins.SendTransaction", command, transaction);
  Trace("SendTransaction", {Integer(command), Integer(transaction)});
  // The reactions set so far on this object go with every exchange, whichever send builtin starts
  // it.
  state_->Exchange(command, transaction, reactions_);
}

void RefMethodBuiltins::AssignFromVariable(std::string_view destination, std::string_view source) {
  Log("MethodBuiltins.AssignFromVariable", destination, source);
  Trace("AssignFromVariable", {Text(destination), Text(source)});
  // Copies the source's current value in the run's view. A refused assignment is ignored here,
  // whereas in PromptForValue it ends the run.
  state_->Assign(destination, state_->Value(source));
}

std::string RefMethodBuiltins::ResolveText(std::string_view text) {
  // Picks the part of a multilingual text that matches the run's language setting.
  std::string shown(SelectLanguage(text, state_->settings().language));
  Log("MethodBuiltins.ResolveText", text);
  Trace("ResolveText", {Text(text)}, Text(shown));
  return shown;
}

void RefMethodBuiltins::SetLocalVariables(std::span<const host::LocalVariable> locals) {
  std::vector<std::pair<std::string, std::int64_t>> shown;
  // Replaces the remembered local names wholesale, not merging them with earlier calls.
  locals_.clear();
  for (const host::LocalVariable& local : locals) {
    locals_.emplace_back(local.name);
    std::int64_t value = 0;
    // The trace shows a buffer local by its size, an integer local by its value, and any other
    // local as 0.
    if (const auto* buffer = dynamic_cast<const RefMethodBuffer*>(local.buffer.get())) {
      value = buffer->size;
    } else if (local.integer != nullptr) {
      value = *local.integer;
    }
    shown.emplace_back(std::string(local.name), value);
  }
  // The count is narrowed to int32 for the journal entry.
  Log("MethodBuiltins.SetLocalVariables", static_cast<std::int32_t>(locals.size()));
  Trace("SetLocalVariables", {std::move(shown)});
}

}  // namespace refhost
