// ddc_bench: the component's cost per full model and per request, each against the floor of the
// same host calls without the component, and the cost of name routing. docs/benchmarks.md tells
// how to run it and what the figures were.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/request_bench.h"
#include "bench/routing_bench.h"
#include "refhost/allocation_count.h"
#include "refhost/host_classes.h"
#include "refhost/journal.h"

namespace {

// The allocation figures mean something only if this program's operator new counts, and counts
// the host's creations apart.
bool AllocationsAreCounted() {
  refhost::Journal journal;
  refhost::HostClassesImpl classes(journal);
  const refhost::AllocationCounts before = refhost::CountedAllocations();
  const host::VariablePtr variable = classes.NewVariable();
  const refhost::AllocationCounts counted = refhost::CountedAllocations() - before;
  return counted.host_objects > 0 && counted.other == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!AllocationsAreCounted()) {
    std::fprintf(stderr,
                 "ddc_bench: allocations are not counted by phase; the figures would lie\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("device_state", "simulated device, factory configuration");
  bench::RegisterRequestBenchmarks();
  bench::RegisterRoutingBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
