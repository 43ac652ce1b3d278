// A full model: registration of every kind and one computation of every item, and the refresh
// (every item computed again on a registered model), each against its floor.

#include <benchmark/benchmark.h>

#include "bench/bench_host.h"
#include "bench/device_state.h"
#include "bench/tally.h"

namespace bench {
namespace {

// The items counter holds how many items one full model computes, taken from the last order built.
void SetModelCounters(benchmark::State& state, std::size_t items) {
  state.SetItemsProcessed(state.iterations());  // items_per_second: full models per second
  state.counters["items"] = static_cast<double>(items);
}

void BM_FullModel_WithInit(benchmark::State& state) {
  // Static, so the journal is recorded once and reused by every run of this benchmark; the empty
  // then makes the recording end after its first pass.
  static Recording recording([](refhost::Model&) {});
  FloorHost floor(recording);
  Tally component;
  Tally floor_tally;
  std::size_t items = 0;
  bool component_first = true;

  const auto component_run = [&] {
    refhost::Model model(Component());
    double seconds = Measure(component, [&] { model.RegisterAll(); });
    // Applying the state and building the order stay outside the timing, as the floor's ApplyState
    // does.
    ApplyDeviceState(model);
    const std::vector<OrderedItem> order = ComputationOrder(model);
    items = order.size();
    seconds += Measure(component, [&] { ComputeEveryItem(model, order, Pass::First); });
    ++component.runs;
    return seconds;
  };
  const auto floor_run = [&] {
    floor.Start();
    Measure(floor_tally, [&] { floor.Register(); });
    floor.ApplyState();
    Measure(floor_tally, [&] { floor.FirstPass(); });
    ++floor_tally.runs;
  };

  for (auto _ : state) state.SetIterationTime(InTurns(component_first, component_run, floor_run));
  SetModelCounters(state, items);
  ReportAgainstFloor(state, component, floor_tally);
}
BENCHMARK(BM_FullModel_WithInit)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullModel_Refresh(benchmark::State& state) {
  static Recording recording([](refhost::Model& model) {
    ComputeEveryItem(model, ComputationOrder(model), Pass::Refresh);
  });
  // The component's model and the floor are both brought past their first pass once, before the
  // loop. Each iteration therefore times only a refresh: ComputeEveryItem over every item, or the
  // replay of the recorded refresh calls.
  const auto model = PreparedModel();
  const std::vector<OrderedItem> order = ComputationOrder(*model);
  FloorHost floor(recording);
  floor.Start();
  floor.Register();
  floor.ApplyState();
  floor.FirstPass();

  Tally component;
  Tally floor_tally;
  bool component_first = true;
  const auto component_run = [&] {
    ++component.runs;
    return Measure(component, [&] { ComputeEveryItem(*model, order, Pass::Refresh); });
  };
  const auto floor_run = [&] {
    ++floor_tally.runs;
    Measure(floor_tally, [&] { floor.Then(); });
  };
  for (auto _ : state) state.SetIterationTime(InTurns(component_first, component_run, floor_run));
  // A refresh has no registration inside the loop, so the item count is known before it starts.
  SetModelCounters(state, order.size());
  ReportAgainstFloor(state, component, floor_tally);
}
BENCHMARK(BM_FullModel_Refresh)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
