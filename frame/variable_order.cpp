/*
 * Joins the catalogue's runs of variable records into one list of pointers. The list is built
 * once, by a function-local static initialised from an immediately invoked lambda, so every call
 * returns a span over the same vector.
 */
#include "frame/variable_order.h"

#include <vector>

#include "hart/item_runs.h"
#include "variables/catalogue/runs.h"

namespace frame {

// The runs of the parameter groups and of HART's items, in the order the host registers them.
std::span<const variables::VariableRecord* const> VariableOrder() {
  static const std::vector<const variables::VariableRecord*> records = [] {
    using namespace variables::catalogue;
    std::vector<const variables::VariableRecord*> all;
    // The order of the runs here is the position order of VariableTable. Moving a run shifts every
    // position after it, and a name repeated across runs makes VariableTable's NameIndex throw.
    for (const std::span<const variables::VariableRecord> run : {
             UniversalItems(),
             HardwareBlockEntries(),
             OffValue(),
             IndexVariables(),
             DummyUnit(),
             DisplayAccessParameters(),
             MeasuredValueParameters(),
             OutputInputParameters(),
             SupervisionParameters(),
             SystemUnitTotalizerParameters(),
             VersionInfoParameters(),
             SensorAmplifierServiceParameters(),
             ProcessFilterParameters(),
             CommHartParameters(),
             CurrentOutputParameters(),
             ToolchainItems(),
         }) {
      for (const variables::VariableRecord& record : run) all.push_back(&record);
    }
    return all;
  }();
  return records;
}

}  // namespace frame
