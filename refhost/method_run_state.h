#pragma once

// What the builtins of one method run share: the run's view of the device's values, the abort
// flag, and the exchanges with the device. The abort methods that a run's abort pass starts take
// part in the same run.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host/variant.h"
#include "refhost/device_link.h"
#include "refhost/method_reactions.h"
#include "refhost/method_trace.h"
#include "refhost/model.h"
#include "refhost/multilingual.h"
#include "refhost/user_interface.h"

namespace refhost {

// The host's settings for method runs.
struct MethodHostSettings {
  // The language in which texts are shown (a two-letter code).
  std::string language{kDefaultLanguage};
  // A non-zero response code raises the abort flag, unless the body's reaction settings take
  // response codes themselves (MethodReactions). A device that does not answer, and a user who
  // cancels a message or prompt, always raise it.
  bool abort_on_response_code = true;
  // The device status bits that raise the abort flag, unless the body's reaction settings take
  // the device status themselves. None by default: a device sets bit 64 (configuration changed)
  // at every accepted write.
  std::uint8_t abort_on_device_status = 0;
  // When above 0, the abort flag turns true from the abort_after-th read of it in a run on.
  std::int32_t abort_after = 0;
  // What GetStatusValue answers for these names, instead of the run's values.
  std::map<std::string, std::int16_t, std::less<>> status_values;
};

class MethodRunState final : public ValueSource {
 public:
  MethodRunState(Model& model, DeviceLink& device, UserInterface& ui,
                 const MethodHostSettings& settings, MethodTrace& trace)
      : model_(&model), device_(&device), ui_(&ui), settings_(&settings), trace_(&trace) {}

  // The device's value with the run's assignment over it.
  host::Variant Value(std::string_view variable) const override;
  // An assignment of the run, seen by later reads and sends. Kept after the run only through
  // Save. A variable the host does not know is not assigned (false).
  bool Assign(std::string_view variable, host::Variant value);
  // The run's assignments become the device's values.
  void Save();
  const std::map<std::string, host::Variant, std::less<>>& assignments() const {
    return assignments_;
  }

  // One read of the abort flag by a body.
  bool ReadAbortFlag();
  void RaiseAbort() { abort_ = true; }
  bool abort_raised() const { return abort_; }

  // One exchange: the command's definition is computed with the run's values visible, the device
  // answers, and its reply becomes the device's values. Raises the abort flag as the settings and
  // the sending body's reactions say.
  DeviceReply Exchange(std::int32_t command, std::int32_t transaction,
                       const MethodReactions& reactions);
  // The exchange of this run (counted from 0) whose outcome raised the abort flag; nothing when
  // the flag is down or something else raised it first.
  std::optional<std::size_t> aborting_exchange() const { return aborting_exchange_; }

  Model& model() const { return *model_; }
  UserInterface& ui() const { return *ui_; }
  const MethodHostSettings& settings() const { return *settings_; }
  MethodTrace& trace() const { return *trace_; }

 private:
  // A value received from the device replaces the run's assignment of it.
  void Store(std::string_view variable, host::Variant value);
  bool EndsRun(const DeviceReply& reply, const MethodReactions& reactions) const;

  Model* model_;
  DeviceLink* device_;
  UserInterface* ui_;
  const MethodHostSettings* settings_;
  MethodTrace* trace_;
  std::map<std::string, host::Variant, std::less<>> assignments_;
  bool abort_ = false;
  std::int32_t abort_flag_reads_ = 0;
  std::size_t exchanges_ = 0;
  std::optional<std::size_t> aborting_exchange_;
};

}  // namespace refhost
