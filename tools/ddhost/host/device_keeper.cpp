/*
 * Keeps a plant's simulated devices in step with a store file and a write trail. For a new store,
 * the constructor sets each device up and appends its full state as an 'S' record. Otherwise it
 * replays every stored record into the devices. Then it hooks each device's writes to Keep. Keep
 * finds what a write changed, logs it to the trail through Record, and appends the change as a 'W'
 * record. It rewrites the store from the devices' current states once the appended writes outgrow
 * the limit.
 */
#include "tools/ddhost/host/device_keeper.h"

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/host/device_setup.h"
#include "tools/ddhost/host/value_changes.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/simdevice/variable_names.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace ddhost {

namespace {

// The bookkeeping of the exchange itself, which every request changes.
bool Bookkeeping(const std::string& name) {
  return name == device::variable::kResponseCode || name == "comm_status";
}

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// The write watches go on only after set-up or loading, so neither of those reaches Keep as a
// write.
DeviceKeeper::DeviceKeeper(const std::string& path, std::size_t count, Use use, SetUp set_up,
                           Words words)
    : store_(path),
      trail_(TrailPathOf(path)),
      words_(std::move(words)),
      count_(count),
      use_(std::move(use)) {
  // The default masks a value whose name IsSecret takes as secret, showing "****".
  if (!words_.shown) {
    words_.shown = [](const std::string& name, const host::Variant& value) {
      return IsSecret(name) ? std::string("****") : FormatStateValue(value);
    };
  }
  if (store_.fresh()) {
    for (std::size_t index = 0; index < count_; ++index) {
      set_up(index);
      store_.Append('S', index, use_(index).State());
    }
  } else {
    Load();
    loaded_ = true;
  }
  for (std::size_t index = 0; index < count_; ++index) {
    use_(index).WatchWrites(
        [this, index](const device::WriteRecord& record) { Keep(index, record); });
  }
}

void DeviceKeeper::Load() {
  for (const StoreRecord& record : store_.contents().records) {
    // Records are applied in store order, later ones over earlier ones; a record for a device
    // beyond count stops loading with a UsageError.
    if (record.device >= count_) {
      throw UsageError("--store " + store_.path() + ": holds device " +
                       std::to_string(record.device + 1) + ", but " + std::to_string(count_) +
                       (count_ == 1 ? " device is" : " devices are") + " served");
    }
    device::SimulatedDevice& device = use_(record.device);
    for (const StateEntry& entry : record.values) {
      SetDeviceValue(device, entry.name, entry.value,
                     store_.path() + ": record " + std::to_string(record.sequence) + ": ");
    }
  }
}

void DeviceKeeper::Record(const device::WriteRecord& record, const device::DeviceValues& changed) {
  TrailEntry entry;
  entry.time = Now();
  entry.who = record.requester;
  entry.command = record.command;
  entry.command_name = record.command_name;
  entry.response_code = record.response_code;
  entry.response_text = record.response_text;
  if (entry.response_text.empty() && words_.code_text) {
    entry.response_text = words_.code_text(record.command, record.response_code);
  }
  // A write counts as accepted when its code is no error code and lies below wire::kBusy.
  entry.accepted = !wire::IsErrorCode(record.response_code) && record.response_code < wire::kBusy;
  // Old values are indexed by name so each changed name finds its prior value; a name without one
  // shows "(no value)".
  std::map<std::string_view, const host::Variant*> before;
  for (const auto& [name, value] : record.before) before.emplace(name, &value);
  for (const auto& [name, value] : changed) {
    if (Bookkeeping(name)) continue;
    const auto old = before.find(name);
    entry.changes.push_back({name,
                             old == before.end() ? "(no value)" : words_.shown(name, *old->second),
                             words_.shown(name, value)});
  }
  trail_.Add(entry);
}

void DeviceKeeper::Keep(std::size_t index, const device::WriteRecord& record) {
  const device::DeviceValues changed = device::ChangedValues(record.before, record.after);
  Record(record, changed);
  // Every write reaches the trail, but only one that changed something is stored and counted.
  if (changed.empty()) return;
  store_.Append('W', index, changed);
  ++writes_;
  // Bytes appended since the last full states. With a 200 KiB state, the store is rewritten once
  // writes pass 1 MiB; with a 3 MiB state, once they pass 3 MiB.
  const std::size_t writes = store_.log_bytes() - store_.state_bytes();
  if (writes <= std::max(kMostLogBytes, store_.state_bytes())) return;
  std::vector<device::DeviceValues> states;
  states.reserve(count_);
  for (std::size_t each = 0; each < count_; ++each) states.push_back(use_(each).State());
  use_(index);  // the device that answers is in use again
  store_.Compact(states);
}

}  // namespace ddhost
