/*
 * Applies a method record to the host, setting its label, its help and its single class flag, and
 * starts its body with a RunCall built from the host's arguments.
 */
#include "methods/method_record.h"
#include "methods/method_run.h"

namespace methods {
namespace {

void ClearMethodFlags(host::MethodClassFlags& flags) {
  for (std::int32_t index = 0; index < kMethodClassFlagCount; ++index) flags.Set(index, false);
}

}  // namespace

void ComputeMethodAttributes(const MethodRecord& record, host::Kernel&, host::ComponentModel&,
                             host::Method& method) {
  method.Label(record.label);
  if (!record.help.empty()) method.Help(record.help);
  // A record without a class flag leaves the host's flags as they are; otherwise all eleven are
  // cleared first, so only one stays set.
  if (!record.class_flag) return;
  if (const host::MethodClassFlagsPtr flags = method.ClassFlags()) {
    ClearMethodFlags(*flags);
    flags->Set(*record.class_flag, true);
  }
}

void RunBody(const MethodRecord& record, host::Kernel& kernel, host::ComponentModel& model,
             std::string_view name, host::ObjectPtr& obj, bool& in_abort, BodyRouter route) {
  // A record without a body makes the run do nothing.
  if (record.body == nullptr) return;
  record.body(RunCall{.kernel = kernel,
                      .model = model,
                      .name = name,
                      .obj = obj,
                      .in_abort = in_abort,
                      .record = record,
                      .route = route});
}

}  // namespace methods
