// Single requests, each against its floor: the same request's host calls replayed.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/bench_host.h"
#include "bench/request_bench.h"
#include "bench/tally.h"

namespace bench {
namespace {

// Requests are short: each side asks this many times between two clock readings.
constexpr int kBatch = 16;
// The manual time of an iteration is one request, while an iteration makes 2 x kBatch of them:
// the least measured time is kept small so that a run stays short.
constexpr double kMinTime = 0.05;

Recording& RecordingOf(const Request& request) {
  static std::map<std::string, std::unique_ptr<Recording>> recordings;
  auto& recording = recordings[request.label];
  if (!recording) {
    recording = std::make_unique<Recording>([&](refhost::Model& model) {
      host::ObjectPtr obj = ObjectOf(model, request);
      Ask(model, request, obj);
    });
  }
  return *recording;
}

void BM_Request(benchmark::State& state, const Request& request) {
  const auto model = PreparedModel();
  host::ObjectPtr obj = ObjectOf(*model, request);
  if (!obj) {
    state.SkipWithError(("no item " + request.name).c_str());
    return;
  }
  FloorHost floor(RecordingOf(request));
  floor.Start();
  floor.Register();
  floor.ApplyState();
  floor.FirstPass();

  Tally component;
  Tally floor_tally;
  bool component_first = true;
  const auto component_run = [&] {
    component.runs += kBatch;
    return Measure(component, [&] {
      for (int i = 0; i < kBatch; ++i) Ask(*model, request, obj);
    });
  };
  const auto floor_run = [&] {
    floor_tally.runs += kBatch;
    Measure(floor_tally, [&] {
      for (int i = 0; i < kBatch; ++i) floor.Then();
    });
  };
  for (auto _ : state) {
    state.SetIterationTime(InTurns(component_first, component_run, floor_run) / kBatch);
  }
  state.SetItemsProcessed(state.iterations());  // items_per_second: requests per second
  state.SetLabel(request.name);
  ReportAgainstFloor(state, component, floor_tally);
}

}  // namespace

void RegisterRequestBenchmarks() {
  for (const Request& request : MeasuredRequests()) {
    benchmark::RegisterBenchmark(("BM_Request/" + request.label).c_str(), BM_Request, request)
        ->UseManualTime()
        ->MinTime(kMinTime)
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace bench
