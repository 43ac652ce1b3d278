#include "presentation/collection_record.h"

namespace presentation {
namespace {

// The collections, in registration order.
constexpr CollectionRecord kRecords[] = {
    {.name = "off_collection"},
    {.name = "massflow_collection"},
    {.name = "volumeflow_collection"},
    {.name = "stdvolumeflow_collection"},
    {.name = "density_collection"},
    {.name = "stddensity_collection"},
    {.name = "temperature_collection"},
    {.name = "testpoint_collection"},
    {.name = "servicecoriolisoscfrequency_collection"},
    {.name = "servicecoriolisexcitercurrent_collection"},
    {.name = "totsum1_collection"},
    {.name = "DTMData"},
};

}  // namespace

std::span<const CollectionRecord> Collections() {
  return kRecords;
}

}  // namespace presentation
