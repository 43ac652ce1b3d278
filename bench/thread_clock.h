#pragma once

// The clock every timing of the benchmarks reads: the calling thread's own processor time. Other
// programs on a shared machine take the processor away from the benchmark at random moments; a
// wall clock would count those pauses against whichever side happened to be running, this clock
// does not. What other programs do to the caches is still counted.

#include <time.h>

namespace bench {

// Seconds of processor time the calling thread has used so far.
inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
