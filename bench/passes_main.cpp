// ddc_bench_passes: performs the work of one side of one comparison and nothing else inside
// ddc_measured(), so that an instruction counter collecting only inside that function
// (bench/instruction_counts.sh) gives figures that do not depend on the machine's load.
//
//   ddc_bench_passes with-init|refresh component|floor [passes]
//   ddc_bench_passes request <label> component|floor [times]
//   ddc_bench_passes routing <kind> first|last|unknown [lookups]

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "bench/bench_host.h"
#include "bench/device_state.h"
#include "frame/kind_tables.h"

// noipa keeps the compiler from inlining this function or analysing across the call, so it stays a
// separate symbol that the counter can start and stop on, with the work running through the
// std::function call inside it.
extern "C" [[gnu::noipa]] void ddc_measured(const std::function<void()>* work) {
  (*work)();
}

namespace bench {
namespace {

void Measured(const std::function<void()>& work) {
  ddc_measured(&work);
}

// atoi gives 0 for a non-number, and Main's check for a count of zero or less turns that into the
// usage message.
int Count(int argc, char** argv, int at, int fallback) {
  return argc > at ? std::atoi(argv[at]) : fallback;
}

// Each pass builds a fresh model. Only registration and the first pass run inside the measured
// function, so the device state and the order add no counted instructions.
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
  // Recorded once, outside the loop and unmeasured; each Start binds its replay to a fresh inert
  // model.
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
  // All passes run inside a single measured call on one prepared model.
  Measured([&] {
    for (int i = 0; i < passes; ++i) ComputeEveryItem(*model, order, Pass::Refresh);
  });
}

// The floor of a recording, after registration and a first pass.
void FloorThen(Recording& recording, int times) {
  // Registration and the first pass are replayed unmeasured, leaving only the recording's later
  // calls, repeated times over, inside the measured function.
  FloorHost floor(recording);
  floor.Start();
  floor.Register();
  floor.ApplyState();
  floor.FirstPass();
  Measured([&] {
    for (int i = 0; i < times; ++i) floor.Then();
  });
}

void FloorRefresh(int passes) {
  Recording recording([](refhost::Model& model) {
    ComputeEveryItem(model, ComputationOrder(model), Pass::Refresh);
  });
  FloorThen(recording, passes);
}

bool RunRequest(std::string_view label, std::string_view side, int times) {
  // MeasuredRequests is rebuilt here, so the most conditional enumeration is searched again. A
  // label that matches no request returns false and ends in the usage message.
  for (const Request& request : MeasuredRequests()) {
    if (request.label != label) continue;
    if (side == "component") {
      const auto model = PreparedModel();
      host::ObjectPtr obj = ObjectOf(*model, request);
      Measured([&] {
        for (int i = 0; i < times; ++i) Ask(*model, request, obj);
      });
    } else {
      // The recording's then makes exactly one Ask, so each Then of the floor replays one request.
      Recording recording([&](refhost::Model& model) {
        host::ObjectPtr obj = ObjectOf(model, request);
        Ask(model, request, obj);
      });
      FloorThen(recording, times);
    }
    return true;
  }
  return false;
}

template <typename Record>
void Lookups(const frame::KindTable<Record>& table, std::string_view position, int lookups) {
  const auto names = table.names();
  // For unknown, the name starts as the last name, and its final character is set to '0', '1', …
  // until the table finds nothing: a last name ending in 'X' is first tried ending in '0'.
  std::string name(position == "first" ? names.front() : names.back());
  if (position == "unknown") {
    for (char c = '0'; table.Find(name) != nullptr; ++c) name.back() = c;
  }
  // Written through volatile, so every lookup's result is stored and the loop cannot be dropped.
  const Record* volatile found = nullptr;
  Measured([&] {
    for (int i = 0; i < lookups; ++i) found = table.Find(name);
  });
}

bool RunRouting(std::string_view kind, std::string_view position, int lookups) {
  // The position is checked before the kind; if either one is unknown, the function returns false.
  if (position != "first" && position != "last" && position != "unknown") return false;
  if (kind == "variables") {
    Lookups(frame::VariableTable(), position, lookups);
  } else if (kind == "commands") {
    Lookups(frame::CommandTable(), position, lookups);
  } else if (kind == "menus") {
    Lookups(frame::MenuTable(), position, lookups);
  } else if (kind == "methods") {
    Lookups(frame::MethodTable(), position, lookups);
  } else if (kind == "relations") {
    Lookups(frame::RelationTable(), position, lookups);
  } else if (kind == "item_arrays") {
    Lookups(frame::ItemArrayTable(), position, lookups);
  } else if (kind == "collections") {
    Lookups(frame::CollectionTable(), position, lookups);
  } else {
    return false;
  }
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: ddc_bench_passes with-init|refresh component|floor [passes]\n"
               "       ddc_bench_passes request <label> component|floor [times]\n"
               "       ddc_bench_passes routing <kind> first|last|unknown [lookups]\n");
  // Exit status 2 marks a wrong command line, apart from 0 for success.
  return 2;
}

int Main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string_view what = argv[1];
  const std::string_view second = argv[2];
  if (what == "request" || what == "routing") {
    if (argc < 4) return Usage();
    const std::string_view third = argv[3];
    // The defaults are 100 requests, 100000 lookups, or 5 passes; for instance, ddc_bench_passes
    // refresh floor runs FloorRefresh(5).
    const int times = Count(argc, argv, 4, what == "request" ? 100 : 100000);
    if (times <= 0) return Usage();
    const bool known =
        what == "request" ? RunRequest(second, third, times) : RunRouting(second, third, times);
    return known ? 0 : Usage();
  }
  const int passes = Count(argc, argv, 3, 5);
  if (passes <= 0) return Usage();
  if (what == "with-init" && second == "component") {
    ComponentWithInit(passes);
  } else if (what == "with-init" && second == "floor") {
    FloorWithInit(passes);
  } else if (what == "refresh" && second == "component") {
    ComponentRefresh(passes);
  } else if (what == "refresh" && second == "floor") {
    FloorRefresh(passes);
  } else {
    return Usage();
  }
  return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  return bench::Main(argc, argv);
}
