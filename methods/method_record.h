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

// The method class flag a record sets (11 flags, index 0 to 10); only these indices are used.
enum MethodClass : std::int32_t {
  kHeaderStatusMethod = 0,  // header_status_update
  kTransferMethod = 1,      // the transfers of a single parameter
  kProcedureMethod = 8,     // the guided procedures
  kToolchainMethod = 9,     // the method the toolchain adds
};
inline constexpr std::int32_t kMethodClassFlagCount = 11;

// What a body shared by several methods acts on. A parameter transfer moves `parameter` with
// `command` (read or write member of array); a totalizer unit copies `source`'s code into
// `parameter` and writes it.
struct BodyData {
  std::string_view parameter;
  std::int32_t command = 0;
  std::string_view source;
};

struct MethodRecord {
  std::string_view name;
  std::string_view label;
  std::string_view help;  // empty: the method has no help text
  // The one class flag set true after all eleven are cleared; none: the flags stay untouched.
  std::optional<MethodClass> class_flag;
  Body body = nullptr;
  BodyData data;
};

// The 25 methods in registration order.
std::span<const MethodRecord> Methods();

void ComputeMethodAttributes(const MethodRecord& record, host::Kernel& kernel,
                             host::ComponentModel& model, host::Method& method);

// How the caller routes a method's name to its body, as ExecuteMethodBody does; the abort pass
// runs each abort method through it.
using BodyRouter = void (*)(host::Kernel& kernel, host::ComponentModel& model,
                            std::string_view name, host::ObjectPtr& obj, bool& in_abort);

// Runs the method's body.
void RunBody(const MethodRecord& record, host::Kernel& kernel, host::ComponentModel& model,
             std::string_view name, host::ObjectPtr& obj, bool& in_abort, BodyRouter route);

}  // namespace methods
