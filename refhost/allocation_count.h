#pragma once

// Counts of heap allocations, split by who asked for them, for the benchmarks. The reference host
// only marks when it creates an object for the component; a binary that wants counts replaces the
// global operator new and calls RecordAllocation() from it. Without such a binary nothing is
// counted and the marks cost one increment each.

#include <cstdint>

namespace refhost {

struct AllocationCounts {
  // Allocations made while the host created an object for the component (HostClasses.New…): the
  // objects the component must have.
  std::uint64_t host_objects = 0;
  // Every other allocation: the host's copies of texts and its lists, and the component's own.
  std::uint64_t other = 0;

  std::uint64_t total() const { return host_objects + other; }
  friend AllocationCounts operator+(AllocationCounts a, AllocationCounts b) {
    return {a.host_objects + b.host_objects, a.other + b.other};
  }
  friend AllocationCounts operator-(AllocationCounts a, AllocationCounts b) {
    return {a.host_objects - b.host_objects, a.other - b.other};
  }
  friend bool operator==(AllocationCounts, AllocationCounts) = default;
};

// Counts one allocation in the phase the calling thread is in.
void RecordAllocation() noexcept;
// The counts of the calling thread so far; take differences around the code of interest.
AllocationCounts CountedAllocations() noexcept;

// Marks the calling thread as creating a host object for as long as it lives (scopes nest).
class HostObjectCreation {
 public:
  HostObjectCreation() noexcept;
  ~HostObjectCreation();
  HostObjectCreation(const HostObjectCreation&) = delete;
  HostObjectCreation& operator=(const HostObjectCreation&) = delete;
};

}  // namespace refhost
