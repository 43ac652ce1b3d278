#pragma once

// Measuring the component against its floor within one run: each iteration times both sides,
// one after the other, and counts their allocations; the report gives the component's time and
// the ratios that the goals are stated in.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/thread_clock.h"
#include "refhost/allocation_count.h"

namespace bench {

// What one side took, summed over its runs (a run: one full model, or one request).
struct Tally {
  double seconds = 0;
  refhost::AllocationCounts allocations;
  std::uint64_t runs = 0;

  double SecondsPerRun() const { return runs == 0 ? 0 : seconds / static_cast<double>(runs); }
  double PerRun(std::uint64_t count) const {
    return runs == 0 ? 0 : static_cast<double>(count) / static_cast<double>(runs);
  }
};

// Runs `work`, adding its time and allocations to `tally`; returns the seconds it took.
template <typename Work>
double Measure(Tally& tally, Work&& work) {
  const refhost::AllocationCounts allocations = refhost::CountedAllocations();
  const double start = ThreadSeconds();
  work();
  const double seconds = ThreadSeconds() - start;
  tally.allocations = tally.allocations + (refhost::CountedAllocations() - allocations);
  tally.seconds += seconds;
  return seconds;
}

// Runs one side and then the other, swapping the order at every call so that neither side always
// finds the caches and the allocator as the other left them. Returns what `component` returns.
template <typename Component, typename Floor>
double InTurns(bool& component_first, Component&& component, Floor&& floor) {
  double seconds = 0;
  if (component_first) {
    seconds = component();
    floor();
  } else {
    floor();
    seconds = component();
  }
  component_first = !component_first;
  return seconds;
}

// The counters of a comparison with the floor: the floor's time per run, the ratio of the times,
// and the allocations per run split into the host objects the component must create, the host's
// other allocations (the floor's own, as the component's requests make the host do the same) and
// what remains: the component's own.
void ReportAgainstFloor(benchmark::State& state, const Tally& component, const Tally& floor);

}  // namespace bench
