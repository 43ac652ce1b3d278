// ddc_bench_passes: performs full-model passes of one side of a comparison (the component, or the
// floor that replays its host calls) and nothing else inside ddc_measured(), so that an
// instruction counter that collects only inside that function (bench/instruction_counts.sh) gives
// a figure that does not depend on the machine's load.
//
//   ddc_bench_passes with-init|refresh component|floor [passes]

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "bench/bench_host.h"
#include "bench/device_state.h"

extern "C" [[gnu::noipa]] void ddc_measured(const std::function<void()>* work) {
  (*work)();
}

namespace bench {
namespace {

void Measured(const std::function<void()>& work) {
  ddc_measured(&work);
}

void ComponentWithInit(int passes) {
  for (int i = 0; i < passes; ++i) {
    refhost::Model model(Component());
    Measured([&] { model.RegisterAll(); });
    ApplyDeviceState(model);
    const std::vector<OrderedItem> order = ComputationOrder(model);
    Measured([&] { ComputeEveryItem(model, order, Pass::First); });
  }
}

void FloorWithInit(int passes) {
  Recording recording([](refhost::Model&) {});
  FloorHost floor(recording);
  for (int i = 0; i < passes; ++i) {
    floor.Start();
    Measured([&] { floor.Register(); });
    floor.ApplyState();
    Measured([&] { floor.FirstPass(); });
  }
}

void ComponentRefresh(int passes) {
  const auto model = PreparedModel();
  const std::vector<OrderedItem> order = ComputationOrder(*model);
  Measured([&] {
    for (int i = 0; i < passes; ++i) ComputeEveryItem(*model, order, Pass::Refresh);
  });
}

void FloorRefresh(int passes) {
  Recording recording([](refhost::Model& model) {
    ComputeEveryItem(model, ComputationOrder(model), Pass::Refresh);
  });
  FloorHost floor(recording);
  floor.Start();
  floor.Register();
  floor.ApplyState();
  floor.FirstPass();
  Measured([&] {
    for (int i = 0; i < passes; ++i) floor.Then();
  });
}

int Usage() {
  std::fprintf(stderr, "usage: ddc_bench_passes with-init|refresh component|floor [passes]\n");
  return 2;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  using namespace bench;
  if (argc < 3) return Usage();
  const std::string_view scenario = argv[1];
  const std::string_view side = argv[2];
  const int passes = argc > 3 ? std::atoi(argv[3]) : 5;
  if (passes <= 0) return Usage();
  if (scenario == "with-init" && side == "component") {
    ComponentWithInit(passes);
  } else if (scenario == "with-init" && side == "floor") {
    FloorWithInit(passes);
  } else if (scenario == "refresh" && side == "component") {
    ComponentRefresh(passes);
  } else if (scenario == "refresh" && side == "floor") {
    FloorRefresh(passes);
  } else {
    return Usage();
  }
  return 0;
}
