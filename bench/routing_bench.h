#pragma once

namespace bench {

// The name-routing benchmarks, one per item kind, registered at run time.
void RegisterRoutingBenchmarks();

}  // namespace bench
