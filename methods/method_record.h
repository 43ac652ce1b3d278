#pragma once

#include <span>
#include <string_view>

#include "host/method.h"

namespace methods {

struct MethodRecord {
  std::string_view name;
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
