#include "refhost/method_run_state.h"

#include <optional>
#include <utility>
#include <vector>

#include "refhost/command_definitions.h"

namespace refhost {
namespace {

// Puts the run's assignments into the device's values while the component computes a command
// definition (it reads values through the Kernel), and takes them out again afterwards.
class VisibleAssignments {
 public:
  VisibleAssignments(Model& model,
                     const std::map<std::string, host::Variant, std::less<>>& assignments) {
    for (const auto& [name, value] : assignments) {
      if (auto variable = model.Variable(name)) {
        saved_.emplace_back(variable, std::exchange(variable->value, value));
      }
    }
  }
  ~VisibleAssignments() {
    for (auto& [variable, value] : saved_) variable->value = std::move(value);
  }
  VisibleAssignments(const VisibleAssignments&) = delete;
  VisibleAssignments& operator=(const VisibleAssignments&) = delete;

 private:
  std::vector<std::pair<std::shared_ptr<RefVariable>, host::Variant>> saved_;
};

}  // namespace

host::Variant MethodRunState::Value(std::string_view variable) const {
  if (const auto found = assignments_.find(variable); found != assignments_.end()) {
    return found->second;
  }
  return model_->Value(variable);
}

bool MethodRunState::Assign(std::string_view variable, host::Variant value) {
  if (!model_->Variable(variable)) return false;
  assignments_.insert_or_assign(std::string(variable), std::move(value));
  return true;
}

void MethodRunState::Save() {
  for (auto& [name, value] : assignments_) model_->SetValue(name, std::move(value));
  assignments_.clear();
}

bool MethodRunState::ReadAbortFlag() {
  ++abort_flag_reads_;
  if (settings_->abort_after > 0 && abort_flag_reads_ >= settings_->abort_after) abort_ = true;
  return abort_;
}

void MethodRunState::Store(std::string_view variable, host::Variant value) {
  model_->SetValue(variable, std::move(value));
  if (const auto found = assignments_.find(variable); found != assignments_.end()) {
    assignments_.erase(found);
  }
}

bool MethodRunState::EndsRun(const DeviceReply& reply, const MethodReactions& reactions) const {
  if (reply.communication_status != 0) return true;
  if (reply.response_code != 0 && settings_->abort_on_response_code &&
      !reactions.TakesResponseCodes()) {
    return true;
  }
  return (reply.device_status & settings_->abort_on_device_status) != 0 &&
         !reactions.TakesDeviceStatus();
}

DeviceReply MethodRunState::Exchange(std::int32_t command, std::int32_t transaction,
                                     const MethodReactions& reactions) {
  std::optional<CommandDefinition> definition;
  {
    const VisibleAssignments visible(*model_, assignments_);
    if (const auto found = FindCommand(*model_, command)) {
      Recompute(*model_, found);
      definition = DefinitionOf(*found, transaction);
    }
  }
  const DeviceRequest request{.command = command,
                              .transaction = transaction,
                              .definition = definition ? &*definition : nullptr,
                              .values = this};
  const std::size_t exchange = exchanges_++;
  DeviceReply reply = device_->Exchange(request);
  Store("__ZAV__LASTCOMMUNICATIONSTATUS", host::Variant::Long(reply.communication_status));
  if (reply.communication_status == 0) {
    Store("response_code", host::Variant::Byte(static_cast<std::uint8_t>(reply.response_code)));
    Store("device_status", host::Variant::Byte(reply.device_status));
    for (auto& [name, value] : reply.values) Store(name, value);
  }
  if (EndsRun(reply, reactions)) {
    if (!abort_) aborting_exchange_ = exchange;
    abort_ = true;
  }
  return reply;
}

}  // namespace refhost
