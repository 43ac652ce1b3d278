// ddc_bench_hartip: round trips over loopback to `ddhost serve`'s server, for command 0, the
// device's own command 3 (the dynamic variables and the loop current) and the array-member read
// 174, over UDP and TCP, from one client and from several at once. As `ddhost serve` does, the
// device's process runs on the wall clock, so each answer first steps it. Each client thread has
// a session of its own; the server answers them one message at a time.
// docs/hart-ip.md tells how to run it and what the figures were.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "bench/server_thread.h"
#include "frame/dd_data_model.h"
#include "tests/support/hartip_link.h"
#include "tools/hartio/hartip/server.h"
#include "tools/simdevice/device_responder.h"
#include "tools/simdevice/simulated_device.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The simulated device served from a thread of its own for the whole run, on a free port.
class LoopbackServer {
 public:
  LoopbackServer() : device_(component_), responder_(device_) {
    device_.Start(clock_);
    hartip::ServerOptions options;
    options.limits.max_sessions = 64;
    served_ = std::make_unique<bench::ServerThread>(responder_, options);
  }
  std::uint16_t port() const { return served_->port(); }

 private:
  frame::DDDataModel component_;
  device::WallClock clock_;
  device::SimulatedDevice device_;
  device::DeviceResponder responder_;
  std::unique_ptr<bench::ServerThread> served_;
};

LoopbackServer& Server() {
  static LoopbackServer server;
  return server;
}

void BM_RoundTrip(benchmark::State& state, hartip::Transport transport, std::int32_t command,
                  Bytes request) {
  hartip::ClientOptions options;
  options.transport = transport;
  options.port = Server().port();
  hartip::HartIpLink link(options);
  std::vector<double> latencies;
  latencies.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto reply = link.Answer(command, request);
    const auto end = std::chrono::steady_clock::now();
    if (!reply || reply->empty() || (*reply)[0] != 0) {
      state.SkipWithError("the device refused");
      break;
    }
    latencies.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  if (latencies.empty()) return;
  std::nth_element(latencies.begin(), latencies.begin() + latencies.size() / 2, latencies.end());
  state.counters["median_us"] =
      benchmark::Counter(latencies[latencies.size() / 2], benchmark::Counter::kAvgThreads);
  state.counters["round_trips_per_s"] =
      benchmark::Counter(static_cast<double>(latencies.size()), benchmark::Counter::kIsRate);
}

// Command 174 for the mass flow (parameter 617, sub-index 1).
const Bytes kMassFlow = {0x02, 0x69, 0x01};

void Register() {
  for (const auto& [name, transport] :
       {std::pair{"udp", hartip::Transport::Udp}, std::pair{"tcp", hartip::Transport::Tcp}}) {
    for (const auto& [command, request] :
         {std::pair{0, Bytes{}}, std::pair{3, Bytes{}}, std::pair{174, kMassFlow}}) {
      const std::string label =
          std::string("HartIp/") + name + "/command_" + std::to_string(command);
      benchmark::RegisterBenchmark(label.c_str(), BM_RoundTrip, transport, command, request)
          ->Threads(1)
          ->Threads(4)
          ->UseRealTime();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
