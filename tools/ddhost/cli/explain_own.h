#pragma once

// `ddhost explain` for the commands the simulated device answers beside the component's
// (simdevice/own_commands.h): each field of their layouts with what it means, units by the device's
// own unit texts and transmitter variables by the variables that hold them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/session.h"
#include "tools/simdevice/own_commands.h"

namespace ddhost {

struct ExplainedField {
  std::string name;
  std::size_t at = 0;    // where its bytes start in the data
  std::size_t size = 0;  // how many; 0 when the data ends before it
  std::string meaning;
};

// The data part of a frame for one of the device's own commands, field by field (a reply's
// response code and device status first); nothing when the device has no own command of that
// number.
std::optional<std::vector<ExplainedField>> ExplainOwnData(Session& session, std::uint8_t command,
                                                          bool request,
                                                          std::span<const std::uint8_t> data,
                                                          Language language);

// "the device's own read_primary_variable" for the command line; empty for another number.
std::string OwnCommandName(std::uint8_t command);

}  // namespace ddhost
