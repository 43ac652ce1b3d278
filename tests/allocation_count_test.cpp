// The allocation counts that benchmarks read: what happens while the host creates an object for
// the component is told apart from everything else.

#include <gtest/gtest.h>

#include "refhost/allocation_count.h"

namespace {

using refhost::AllocationCounts;
using refhost::CountedAllocations;
using refhost::HostObjectCreation;
using refhost::RecordAllocation;

TEST(AllocationCount, CountsEachAllocationInThePhaseItHappensIn) {
  const AllocationCounts before = CountedAllocations();
  RecordAllocation();
  {
    const HostObjectCreation creating;
    RecordAllocation();
    {
      const HostObjectCreation nested;
      RecordAllocation();
    }
    RecordAllocation();
  }
  RecordAllocation();
  const AllocationCounts counted = CountedAllocations() - before;
  EXPECT_EQ(counted, (AllocationCounts{.host_objects = 3, .other = 2}));
  EXPECT_EQ(counted.total(), 5u);
}

}  // namespace
