#include "refhost/allocation_count.h"

namespace refhost {
namespace {

// Per thread, so that a counting binary with threads of its own keeps each thread's figures apart
// and needs no atomics on the allocation path.
thread_local AllocationCounts counts;
thread_local int creation_depth = 0;

}  // namespace

void RecordAllocation() noexcept {
  if (creation_depth > 0) {
    ++counts.host_objects;
  } else {
    ++counts.other;
  }
}

AllocationCounts CountedAllocations() noexcept {
  return counts;
}

HostObjectCreation::HostObjectCreation() noexcept {
  ++creation_depth;
}

HostObjectCreation::~HostObjectCreation() {
  --creation_depth;
}

}  // namespace refhost
