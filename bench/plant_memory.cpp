// ddc_plant_memory: what a plant's devices cost in memory. It builds plants of 1, 1,000 and
// 10,000 devices as `ddhost serve --devices N` does, lets every device answer commands 0, 3 and
// 174 once (so each holds what it holds in service), and prints the live heap (the allocator's
// count of bytes in use) and the resident set of the process: the shared part (a plant of one)
// and the cost of each further device.
//
//   ddc_plant_memory
//
// docs/benchmarks.md#memory-per-device shows the figures.

#include <malloc.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "frame/dd_data_model.h"
#include "tools/simdevice/device_clock.h"
#include "tools/simdevice/plant.h"

namespace {

constexpr std::uint32_t kFirstDeviceId = 104017;

std::size_t LiveHeapBytes() {
  return mallinfo2().uordblks + mallinfo2().hblkhd;
}

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

struct Cost {
  std::size_t heap = 0;
  std::size_t resident = 0;
};

Cost PlantOf(std::size_t count) {
  const std::size_t heap_before = LiveHeapBytes();
  const std::size_t resident_before = ResidentBytes();
  frame::DDDataModel component;
  device::ManualClock clock;
  auto plant = std::make_unique<device::Plant>(component);
  for (std::size_t i = 0; i < count; ++i) {
    device::SimulatedDevice& device = plant->Add();
    char tag[16];
    std::snprintf(tag, sizeof tag, "FT-%05zu", i + 1);
    device.Set("tag", host::Variant::Text(tag));
    device.Set("device_id", host::Variant::Long(static_cast<std::int32_t>(kFirstDeviceId + i)));
  }
  plant->Start(clock);
  const std::vector<std::uint8_t> mass_flow = {0x02, 0x69, 0x01};
  for (std::size_t i = 0; i < count; ++i) {
    clock.Advance(0.01);
    device::SimulatedDevice& device = plant->Use(i);
    device.Answer(0, {});
    device.Answer(3, {});
    device.Answer(174, mass_flow);
  }
  return {LiveHeapBytes() - heap_before, ResidentBytes() - resident_before};
}

}  // namespace

int main() {
  const Cost one = PlantOf(1);
  std::printf("| devices | live heap MiB | per further device, KiB | resident MiB |\n");
  std::printf("|---|---|---|---|\n");
  std::printf("| 1 | %.1f | | %.1f |\n", static_cast<double>(one.heap) / (1 << 20),
              static_cast<double>(one.resident) / (1 << 20));
  for (const std::size_t count : {std::size_t{1000}, std::size_t{10000}}) {
    const Cost cost = PlantOf(count);
    const double per_device =
        (static_cast<double>(cost.heap) - static_cast<double>(one.heap)) / double(count - 1);
    std::printf("| %zu | %.1f | %.1f | %.1f |\n", count, static_cast<double>(cost.heap) / (1 << 20),
                per_device / 1024, static_cast<double>(cost.resident) / (1 << 20));
  }
  return 0;
}
