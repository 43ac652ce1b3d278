#pragma once

namespace bench {

// The single-request benchmarks; their names depend on the catalogue, so they are registered at
// run time.
void RegisterRequestBenchmarks();

}  // namespace bench
