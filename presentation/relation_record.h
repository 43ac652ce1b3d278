#pragma once

// A refresh relation as constant data: the variable whose change triggers it and the variables
// the host must read again then, in list order.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string_view>

#include "host/presentation.h"

namespace presentation {

// The refreshed variables of one relation, held in the record itself.
class RefreshedVariables {
 public:
  static constexpr std::size_t kCapacity = 11;

  constexpr RefreshedVariables(std::initializer_list<std::string_view> names) {
    if (names.size() > kCapacity) throw std::length_error("RefreshedVariables: too many names");
    for (const std::string_view name : names) names_[count_++] = name;
  }

  constexpr std::span<const std::string_view> names() const { return {names_.data(), count_}; }

 private:
  std::array<std::string_view, kCapacity> names_{};
  std::size_t count_ = 0;
};

struct RelationRecord {
  std::string_view name;
  std::string_view trigger;
  RefreshedVariables refreshed;
};

// The 37 refresh relations in registration order.
std::span<const RelationRecord> Relations();

// Replaces the refreshed list, then the trigger list, with new lists from the record.
void ComputeRelation(const RelationRecord& record, host::Kernel& kernel,
                     host::ComponentModel& model, host::RefreshRelation& relation);

}  // namespace presentation
