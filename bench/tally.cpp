/*
 * Turns the two tallies of a comparison into the benchmark's counters, or fails the benchmark when
 * the two sides created different numbers of host objects a run.
 */
#include "bench/tally.h"

namespace bench {

void ReportAgainstFloor(benchmark::State& state, const Tally& component, const Tally& floor) {
  // With no runs on a side there is nothing to report per run, and the ratio would divide by a
  // zero time.
  if (component.runs == 0 || floor.runs == 0) return;
  const double component_objects = component.PerRun(component.allocations.host_objects);
  const double floor_objects = floor.PerRun(floor.allocations.host_objects);
  if (component_objects != floor_objects) {
    // The replay creates what the recording created; anything else means it did not replay it.
    state.SkipWithError("the floor did not create the same host objects as the component");
    return;
  }
  state.counters["component_us"] = component.SecondsPerRun() * 1e6;
  state.counters["floor_us"] = floor.SecondsPerRun() * 1e6;
  state.counters["ratio"] = component.SecondsPerRun() / floor.SecondsPerRun();
  state.counters["allocs"] = component.PerRun(component.allocations.total());
  state.counters["allocs_host_objects"] = component_objects;
  state.counters["allocs_host_other"] = floor.PerRun(floor.allocations.other);
  // The component's allocations beyond the host's: 12 other allocations a run against the floor's
  // 9 leaves 3.
  state.counters["allocs_own"] =
      component.PerRun(component.allocations.other) - floor.PerRun(floor.allocations.other);
}

}  // namespace bench
