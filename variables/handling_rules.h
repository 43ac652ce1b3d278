#pragma once

// The handling rules as data: the flags each rule sets in every state, read flag first, then
// those of the first of its cases whose condition holds. The engine's handling step
// (handling.cpp) is the one routine that reads them.

#include <span>

#include "variables/condition.h"
#include "variables/variable_record.h"

namespace variables {

// Flags set when `when` holds (null: always), read flag first.
struct HandlingCase {
  const Condition* when = nullptr;
  bool read = false;
  bool write = false;
};

struct HandlingRecord {
  bool read = false;
  bool write = false;
  std::span<const HandlingCase> cases;  // only the first that holds sets its flags
};

const HandlingRecord& HandlingOf(HandlingRule rule);

// Every rule, for whoever walks them all.
inline constexpr HandlingRule kHandlingRules[] = {
    HandlingRule::Read,     HandlingRule::ReadWrite,    HandlingRule::Write,
    HandlingRule::Unlocked, HandlingRule::Service,      HandlingRule::Administrator,
    HandlingRule::Density,  HandlingRule::HeaderStatus,
};

}  // namespace variables
