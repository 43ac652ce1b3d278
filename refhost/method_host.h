#pragma once

// Our host's side of method runs: it hands out the builtins through the model's GetBuiltins,
// starts methods as a host does, and keeps the settings and the trace of the runs.

#include <memory>
#include <string_view>
#include <vector>

#include "refhost/device_link.h"
#include "refhost/method_builtins.h"
#include "refhost/method_run_state.h"
#include "refhost/method_trace.h"
#include "refhost/model.h"
#include "refhost/user_interface.h"

namespace refhost {

// Installs itself as the model's builtins factory for its lifetime; it must outlive the runs. A
// host made while another lives (the host runs a variable's post-read actions between the
// steps of an edit) hands the factory back to that one when it goes.
class MethodHost {
 public:
  MethodHost(Model& model, DeviceLink& device, UserInterface& ui);
  ~MethodHost();
  MethodHost(const MethodHost&) = delete;
  MethodHost& operator=(const MethodHost&) = delete;

  MethodHostSettings& settings() { return settings_; }
  MethodTrace& trace() { return trace_; }
  const MethodTrace& trace() const { return trace_; }

  // Starts a method as the host does: ExecuteMethodBody with InAbort false, on the method's item.
  // Every builtins object handed out until it returns belongs to this run; the abort methods
  // started by its abort pass share its values and abort flag and are named in the trace.
  void Run(std::string_view method);

  // Raises the abort flag of the run under way (for a device or user interface that ends a run
  // its own way). Does nothing between runs.
  void RaiseAbort();

  // The builtins handed out during the last Run, in order (the started method's first).
  const std::vector<std::shared_ptr<RefMethodBuiltins>>& last_run() const { return last_run_; }

 private:
  host::MethodBuiltinsPtr NewBuiltins(const host::ObjectPtr& obj, std::string_view name);

  Model* model_;
  DeviceLink* device_;
  UserInterface* ui_;
  MethodHostSettings settings_;
  MethodTrace trace_;
  // The run under way: set by Run, or while builtins handed out outside Run are alive.
  std::shared_ptr<MethodRunState> started_;
  std::weak_ptr<MethodRunState> unstarted_;
  std::vector<std::shared_ptr<RefMethodBuiltins>> last_run_;
  BuiltinsFactory previous_factory_;
};

}  // namespace refhost
