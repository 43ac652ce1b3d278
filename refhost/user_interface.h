#pragma once

// The user's end of our host's method runs: what a body shows and asks for. Every operation can
// end the run: the host raises the abort flag when the user cancels.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/variant.h"

namespace refhost {

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // Shows a message; false when the user cancels.
  virtual bool ShowMessage(std::string_view text) = 0;
  // Shows a command's response code with the text that the command defines for it (empty when
  // it defines none); false when the user cancels.
  virtual bool ShowResponseCode(std::int32_t command, std::int32_t code, std::string_view text) = 0;
  // Asks for a new value of `variable`, whose value is `current`: the entry as typed, or nothing
  // when the user cancels.
  virtual std::optional<std::string> PromptForValue(std::string_view text,
                                                    std::string_view variable,
                                                    const host::Variant& current) = 0;
};

}  // namespace refhost
