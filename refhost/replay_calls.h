#pragma once

// The calls a journal replay can perform: one per "Class.Operation" and number of arguments.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/variant.h"
#include "refhost/replay_objects.h"

namespace refhost {

// One recorded call, prepared for performing: the ids of its target, object argument and result,
// and its other arguments by kind in the order the call takes them.
struct ReplayStep;
using ReplayPerform = void (*)(ReplayObjects&, const ReplayStep&);

struct ReplayStep {
  ReplayPerform perform = nullptr;
  std::uint32_t target = 0;
  std::uint32_t result = 0;
  std::uint32_t object = 0;
  std::int32_t numbers[2] = {0, 0};
  const host::Variant* value = nullptr;
  std::string_view text;
};

struct ReplayCall {
  std::string_view call;  // "Class.Operation" as the journal writes it
  // One letter per argument: O an object (or null), T a text, N an integer or boolean, V a value
  // passed on as it was recorded.
  std::string_view arguments;
  ReplayPerform perform;
  // What the recorded result id names: nothing, an object the call returns (or creates), or the
  // item the host asked the component to compute.
  enum class Result : std::uint8_t { None, Returned, Computed } result = Result::None;
};

// Null when no call of that name takes that many arguments.
const ReplayCall* FindReplayCall(std::string_view call, std::size_t arguments);

}  // namespace refhost
