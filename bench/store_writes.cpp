// ddc_store_writes: what the store costs a write. Two servers of the simulated device, each in a
// child process of its own, one with a store (`--store`) and one without; a client writes the
// device's message (command 17) to both in turn and prints the median round trip of each, their
// ratio, and the persisted writes a second. Everything runs on one core, as ddc_hartip_secure.
//
//   ddc_store_writes [FOLDER]     # the store goes to FOLDER (default: the temporary folder)
//
// docs/benchmarks.md#the-store shows the figures.

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/forked_server.h"
#include "tests/support/hartip_link.h"
#include "tools/ddhost/host/device_keeper.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWrites = 3000;

using Served = bench::ForkedServer;

// A server whose device keeps its configuration in `store`, or none when it is empty.
Served StartServer(const std::string& store) {
  return bench::ForkServer({}, [store](device::SimulatedDevice& device) -> std::shared_ptr<void> {
    if (store.empty()) return nullptr;
    return std::make_shared<ddhost::DeviceKeeper>(
        store, 1, [&device](std::size_t) -> device::SimulatedDevice& { return device; },
        [](std::size_t) {});
  });
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

std::vector<std::uint8_t> Message(int i) {
  std::vector<std::uint8_t> packed(24, 0x82);  // "  " in HART's packed ASCII, and a count
  packed[0] = static_cast<std::uint8_t>(i);
  packed[1] = static_cast<std::uint8_t>(i >> 8);
  return packed;
}

}  // namespace

int main(int argc, char** argv) {
  cpu_set_t one_core;
  CPU_ZERO(&one_core);
  CPU_SET(0, &one_core);
  ::sched_setaffinity(0, sizeof one_core, &one_core);
  const std::filesystem::path folder =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
  const std::string store =
      (folder / ("ddc-bench-" + std::to_string(::getpid()) + ".store")).string();
  const Served plain = StartServer("");
  const Served kept = StartServer(store);
  hartip::ClientOptions options;
  options.transport = hartip::Transport::Tcp;
  options.port = plain.port;
  hartip::HartIpLink to_plain(options);
  options.port = kept.port;
  hartip::HartIpLink to_kept(options);
  std::vector<double> plain_us, kept_us;
  const auto time = [](hartip::HartIpLink& link, int i, std::vector<double>& into) {
    const auto start = Clock::now();
    link.Answer(17, Message(i));
    into.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  };
  for (int i = 0; i < kWrites; ++i) {
    if (i % 2 == 0) {
      time(to_plain, i, plain_us);
      time(to_kept, i, kept_us);
    } else {
      time(to_kept, i, kept_us);
      time(to_plain, i, plain_us);
    }
  }
  double kept_total = 0;
  for (const double us : kept_us) kept_total += us;
  std::printf(
      "writes of command 17 (median µs, %d each, interleaved) without the store %.1f, "
      "with it %.1f, ratio %.2f\n",
      kWrites, Median(plain_us), Median(kept_us), Median(kept_us) / Median(plain_us));
  std::printf(
      "persisted writes a second, one client: %.0f (store in %s, %ju bytes after the run)\n",
      1e6 * kWrites / kept_total, folder.c_str(),
      static_cast<std::uintmax_t>(std::filesystem::file_size(store)));
  plain.Stop();
  kept.Stop();
  std::filesystem::remove(store);
  std::filesystem::remove(store + ".lock");
  return 0;
}
