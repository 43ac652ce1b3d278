// Name routing: the lookup of the first and the last registered name of each kind and of an
// unknown name, timed in turns within each iteration so that the ratios compare like with like.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "bench/bench_host.h"
#include "bench/routing_bench.h"
#include "bench/thread_clock.h"
#include "frame/kind_tables.h"

namespace bench {
namespace {

// A lookup takes nanoseconds: each name is looked up this many times between clock readings.
constexpr int kLookups = 256;
// The manual time of an iteration is one lookup of the last name, while an iteration takes
// 3 x kLookups lookups: the least measured time is kept small so that a run stays short.
constexpr double kMinTime = 0.0005;

enum Position { kFirst, kLast, kUnknown, kPositions };

// An unknown name as long as the last name (its last character changed until no item has it), so
// that only the position, not the length of the name, differs.
template <typename Lookup>
std::string UnknownLike(std::string name, Lookup&& lookup) {
  for (char c = '0'; lookup(name); ++c) name.back() = c;
  return name;
}

// Times `lookup` for the three names in turns; manual time is the last name's lookup.
template <typename Lookup>
void TimeLookups(benchmark::State& state, const std::array<std::string, kPositions>& names,
                 Lookup&& lookup) {
  std::array<double, kPositions> seconds{};
  int turn = 0;
  for (auto _ : state) {
    double last = 0;
    for (int i = 0; i < kPositions; ++i) {
      const int position = (turn + i) % kPositions;
      const std::string_view name = names[position];
      const double start = ThreadSeconds();
      for (int n = 0; n < kLookups; ++n) lookup(name);
      const double taken = ThreadSeconds() - start;
      seconds[position] += taken;
      if (position == kLast) last = taken;
    }
    turn = (turn + 1) % kPositions;
    state.SetIterationTime(last / kLookups);
  }
  const double lookups = static_cast<double>(state.iterations()) * kLookups;
  state.counters["first_ns"] = seconds[kFirst] / lookups * 1e9;
  state.counters["last_ns"] = seconds[kLast] / lookups * 1e9;
  state.counters["unknown_ns"] = seconds[kUnknown] / lookups * 1e9;
  state.counters["last/first"] = seconds[kLast] / seconds[kFirst];
  state.counters["unknown/first"] = seconds[kUnknown] / seconds[kFirst];
  state.counters["first_len"] = static_cast<double>(names[kFirst].size());
  state.counters["last_len"] = static_cast<double>(names[kLast].size());
}

// The frame's lookup of a name in the table of one kind.
template <typename Record>
void BM_Routing(benchmark::State& state, const frame::KindTable<Record>* table) {
  const auto find = [table](std::string_view name) { return table->Find(name) != nullptr; };
  const auto names = table->names();
  const std::array<std::string, kPositions> probe = {std::string(names.front()),
                                                     std::string(names.back()),
                                                     UnknownLike(std::string(names.back()), find)};
  state.SetLabel(probe[kFirst] + " .. " + probe[kLast]);
  TimeLookups(state, probe,
              [table](std::string_view name) { benchmark::DoNotOptimize(table->Find(name)); });
}

// The same through the host's entry point for variables, with an object of another class, so
// that the request is routed but fills nothing.
void BM_Routing_VarEntry(benchmark::State& state) {
  const auto model = PreparedModel();
  host::ObjectPtr not_a_variable =
      ObjectOf(*model, {"", host::ItemKind::Menu, std::string(frame::MenuTable().names()[0])});
  const auto names = frame::VariableTable().names();
  const std::array<std::string, kPositions> probe = {
      std::string(names.front()), std::string(names.back()),
      UnknownLike(std::string(names.back()), [](std::string_view name) {
        return frame::VariableTable().Find(name) != nullptr;
      })};
  host::IDDDataModel& component = Component();
  TimeLookups(state, probe, [&](std::string_view name) {
    benchmark::DoNotOptimize(
        component.ComputeVarAttrs(model->kernel(), *model, name, not_a_variable));
  });
}

}  // namespace

void RegisterRoutingBenchmarks() {
  const auto add = [](const char* kind, auto* table) {
    benchmark::RegisterBenchmark((std::string("BM_Routing/") + kind).c_str(),
                                 [table](benchmark::State& state) { BM_Routing(state, table); })
        ->UseManualTime()
        ->MinTime(kMinTime)
        ->Unit(benchmark::kNanosecond);
  };
  add("variables", &frame::VariableTable());
  add("commands", &frame::CommandTable());
  add("menus", &frame::MenuTable());
  add("methods", &frame::MethodTable());
  add("relations", &frame::RelationTable());
  add("item_arrays", &frame::ItemArrayTable());
  add("collections", &frame::CollectionTable());
  benchmark::RegisterBenchmark("BM_Routing/variables_entry", BM_Routing_VarEntry)
      ->UseManualTime()
      ->MinTime(kMinTime)
      ->Unit(benchmark::kNanosecond);
}

}  // namespace bench
