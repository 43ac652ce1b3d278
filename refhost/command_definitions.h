#pragma once

// How our host learns a command's definition when a method sends it: it finds the registered
// command by number and asks the component for it afresh, so that the definition follows the
// index variables' current values.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "refhost/command_objects.h"
#include "refhost/device_link.h"
#include "refhost/model.h"
#include "refhost/recompute.h"

namespace refhost {

// The registered command with that number, or null. Commands whose number the host does not know
// yet are computed first.
std::shared_ptr<RefCommand> FindCommand(Model& model, std::int32_t number);

// The transaction of that number as the command holds it now; nothing when it has none.
std::optional<CommandDefinition> DefinitionOf(const RefCommand& command, std::int32_t transaction);

// The description the command gives for a response code (a multilingual text), or nothing.
std::optional<std::string> ResponseCodeText(const RefCommand& command, std::int32_t code);

}  // namespace refhost
