/*
 * Builds one flat list of pointers to every catalogue record by joining the record runs in a fixed
 * order, so a record's index is its place in that order. The list holds addresses, not copies, so
 * each run's records must outlive every caller.
 */
#include <vector>

#include "variables/catalogue/catalogue.h"
#include "variables/catalogue/runs.h"

namespace variables {

std::span<const VariableRecord* const> Catalogue() {
  // A function-local static is built on the first call only, thread-safely under C++11 rules, and
  // later calls return the same vector.
  static const std::vector<const VariableRecord*> records = [] {
    using namespace catalogue;
    std::vector<const VariableRecord*> all;
    for (const std::span<const VariableRecord> run : {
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
      for (const VariableRecord& record : run) all.push_back(&record);
    }
    return all;
  }();
  return records;
}

}  // namespace variables
