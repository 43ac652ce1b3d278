#pragma once

// A device's non-volatile memory: with a store (`--store FILE`) the devices are loaded from it
// at start, or, when it is new, set up as without it and their state written to it; from then on
// every write a device answers is on the disk before its reply goes out. A plant's devices share
// one store. Every write that reaches a device, accepted or refused, also leaves an entry in the
// trail beside the store (write_trail.h).

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "tools/ddhost/files/store_file.h"
#include "tools/ddhost/files/write_trail.h"
#include "tools/simdevice/simulated_device.h"

namespace ddhost {

class DeviceKeeper {
 public:
  // Device `index` of the plant, ready for use.
  using Use = std::function<device::SimulatedDevice&(std::size_t index)>;
  // Sets device `index` up as without a store: for a store that is new.
  using SetUp = std::function<void(std::size_t index)>;

  // How the trail words a write: a value as the display shows it, the text of a command's
  // response code. Without them: values as a state file writes them, and the device's own texts.
  struct Words {
    std::function<std::string(const std::string& name, const host::Variant& value)> shown;
    std::function<std::string(std::int32_t command, std::uint8_t code)> code_text;
  };

  // Opens the store at `path` for `count` devices. Throws UsageError when it cannot be opened,
  // is held by another process, is damaged, or holds a value a device does not take.
  DeviceKeeper(const std::string& path, std::size_t count, Use use, SetUp set_up, Words words = {});

  // Whether the devices came from the store (it existed), rather than from their set-up.
  bool loaded() const { return loaded_; }
  const std::string& path() const { return store_.path(); }
  // Records written since the start.
  std::size_t writes() const { return writes_; }

  // The store is written anew once its writes take more than this, and more than its whole
  // states: rewriting a plant's states costs in proportion to what the writes since took.
  static constexpr std::size_t kMostLogBytes = 1 << 20;

 private:
  void Load();
  void Keep(std::size_t index, const device::WriteRecord& record);

  void Record(const device::WriteRecord& record, const device::DeviceValues& changed);

  StoreFile store_;
  WriteTrail trail_;
  Words words_;
  std::size_t count_;
  Use use_;
  bool loaded_ = false;
  std::size_t writes_ = 0;
};

}  // namespace ddhost
