#pragma once

// How ddhost, as a host, moves one variable between itself and the device: it finds the command
// that carries the variable (a universal command, or an array-member command once the variable's
// index is assigned to the index variable of its item array), sends it and keeps the reply.

#include <optional>
#include <string>
#include <vector>

#include "tools/ddhost/host/session.h"
#include "tools/simdevice/exchange.h"

namespace ddhost {

enum class Direction { Read, Write };

struct Transfer {
  std::int32_t command = 0;
  std::int32_t transaction = 0;
  device::ExchangeResult result;
  std::string refusal;  // the command's text for a refusing response code; empty on success
  // The variables whose values the reply is defined to carry, other than those the request sends
  // and the reply echoes; those it did carry are in
  // `result.values` (none after a refusal, or when the reply brought no data).
  std::vector<std::string> carries;
};

// Sends the command that reads or writes `variable` and stores the reply's values (unless the
// device refused) and its response code and device status in the host's model. Nothing when no
// command carries the variable (it lives in the host only). Throws DeviceError when the exchange
// fails.
std::optional<Transfer> TransferVariable(Session& session, const std::string& variable,
                                         Direction direction);

// Sends one command's transaction with the host's values and stores the reply.
Transfer SendCommand(Session& session, std::int32_t command, std::int32_t transaction);

}  // namespace ddhost
