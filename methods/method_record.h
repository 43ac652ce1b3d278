#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/method.h"

namespace methods {

struct RunCall;

// A method body: the whole run of one method, from obtaining the builtins to its end.
using Body = void (*)(const RunCall& call);

struct MethodRecord {
  std::string_view name;
  std::string_view label;
  std::string_view help;  // empty: the method has no help text
  // The one class flag set true after all eleven are cleared; none: the flags stay untouched.
  std::optional<std::int32_t> class_flag;
  Body body = nullptr;
};

// The 25 methods in registration order.
std::span<const MethodRecord> Methods();

void ComputeMethodAttributes(const MethodRecord& record, host::Kernel& kernel,
                             host::ComponentModel& model, host::Method& method);

// Runs the method's body. The abort pass runs each abort method through the same name routing
// as ExecuteMethodBody (frame::RouteMethodBody).
void RunBody(const MethodRecord& record, host::Kernel& kernel, host::ComponentModel& model,
             std::string_view name, host::ObjectPtr& obj, bool& in_abort);

}  // namespace methods
