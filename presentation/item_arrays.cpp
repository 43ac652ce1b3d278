#include "presentation/item_array_record.h"

namespace presentation {
namespace {

// The item arrays, in registration order.
constexpr ItemArrayRecord kRecords[] = {
    {.name = "arrVarParams1SubIdx1"}, {.name = "arrVarParams1SubIdx2"},
    {.name = "arrVarParams1SubIdx3"}, {.name = "arrVarParams1SubIdx4"},
    {.name = "arrVarParams2SubIdx1"}, {.name = "transmitter_variables"},
    {.name = "dynamic_variables"},    {.name = "loop_warning_variables"},
};

}  // namespace

std::span<const ItemArrayRecord> ItemArrays() {
  return kRecords;
}

}  // namespace presentation
