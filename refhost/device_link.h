#pragma once

// The device end of our host's method runs: every send of a method body becomes one exchange
// with a DeviceLink. The host describes the exchange by the command's definition as the component
// computes it at the moment of the send (so the value item of an array-member command is the
// parameter that the index variable selects) and lets the device read the request values from the
// run's view; the device answers with a response code, its status byte and the reply values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/variant.h"

namespace refhost {

// One data item of a request or reply, as the component defined it.
struct DataItemDefinition {
  std::optional<std::int32_t> constant;  // set for a constant item
  std::string variable;                  // a reference item's variable; empty when unresolved
  std::int32_t mask = 0;                 // 0: the whole value
  bool is_index = false;
  bool is_info = false;
};

// One transaction of one command, in list order.
struct CommandDefinition {
  std::string name;  // the command item's name, e.g. "write_member_of_array"
  std::int32_t number = 0;
  std::int32_t operation = 0;  // host::kOperationRead, kOperationWrite, kOperationCommand
  std::int32_t transaction = 0;
  std::vector<DataItemDefinition> request;
  std::vector<DataItemDefinition> reply;
};

// The values a device may read for a request: the run's view (the device's values with the
// run's assignments over them).
class ValueSource {
 public:
  virtual ~ValueSource() = default;
  // The current value of a variable; empty when the host knows no such variable.
  virtual host::Variant Value(std::string_view variable) const = 0;
};

struct DeviceRequest {
  std::int32_t command = 0;
  std::int32_t transaction = 0;  // SendCommand and SendCommandWithStatus use transaction 0
  // Null when the host has no command of that number with that transaction.
  const CommandDefinition* definition = nullptr;
  const ValueSource* values = nullptr;  // never null
};

struct DeviceReply {
  // 0 when the exchange completed; any other value means the device did not answer (no reply
  // values are then taken).
  std::int32_t communication_status = 0;
  std::int32_t response_code = 0;
  std::uint8_t device_status = 0;
  // Values of reply items (variable name, value), stored by the host as the device's values.
  std::vector<std::pair<std::string, host::Variant>> values;
};

class DeviceLink {
 public:
  virtual ~DeviceLink() = default;
  virtual DeviceReply Exchange(const DeviceRequest& request) = 0;
};

}  // namespace refhost
