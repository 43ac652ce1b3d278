/*
 * Only one device's values sit in the shared model at a time, so adding or using another device
 * first parks the current one, unparks the chosen one, and records it in in_use_.
 */
#include "tools/simdevice/plant.h"

namespace device {

Plant::Plant(host::IDDDataModel& component)
    : definitions_(std::make_shared<DeviceDefinitions>(component)) {}

SimulatedDevice& Plant::Add() {
  if (!devices_.empty()) devices_[in_use_]->Park();
  devices_.push_back(std::make_unique<SimulatedDevice>(definitions_));
  in_use_ = devices_.size() - 1;
  return *devices_.back();
}

SimulatedDevice& Plant::Use(std::size_t index) {
  if (index != in_use_) {
    devices_[in_use_]->Park();
    devices_[index]->Unpark();
    in_use_ = index;
  }
  return *devices_[index];
}

void Plant::Start(const DeviceClock& clock) {
  for (std::size_t i = 0; i < devices_.size(); ++i) Use(i).Start(clock);
}

}  // namespace device
