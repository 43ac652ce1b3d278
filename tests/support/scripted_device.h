#pragma once

// A small device for method tests: it holds parameter values, answers the array-member commands
// for the first parameter table (by the number in varIdx11), and gives scripted response codes.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "refhost/device_link.h"
#include "refhost/user_interface.h"

namespace testing_support {

class ScriptedDevice final : public refhost::DeviceLink {
 public:
  struct Entry {
    std::int32_t command;
    std::int32_t transaction;
    std::string parameter;  // the parameter a 174/175 addressed; empty for other commands
    host::Variant value;    // the value read or written
    // The value item of the command's definition, when the component defined one.
    std::optional<std::string> defined_value_item;
  };

  refhost::DeviceReply Exchange(const refhost::DeviceRequest& request) override;

  // Parameters written by the exchanges, in order.
  std::vector<std::string> Written() const;
  std::vector<std::string> Read() const;

  std::map<std::string, host::Variant, std::less<>> values;
  // Response codes of the coming exchanges, in order; 0 once they run out.
  std::deque<std::int32_t> response_codes;
  // The exchange (counted from 1) that the device does not answer; 0: it answers all.
  std::size_t silent_at = 0;
  std::uint8_t device_status = 0;
  std::vector<Entry> exchanges;
};

// A user who acknowledges every message and answers prompts from a list.
class ScriptedUser final : public refhost::UserInterface {
 public:
  bool ShowMessage(std::string_view text) override;
  bool ShowResponseCode(std::int32_t command, std::int32_t code, std::string_view text) override;
  std::optional<std::string> PromptForValue(std::string_view text, std::string_view variable,
                                            const host::Variant& current) override;

  // Entries for the coming prompts; a prompt with none left is cancelled.
  std::deque<std::string> answers;
  // The message (counted from 1, response codes included) that the user cancels; 0: none.
  std::size_t cancel_at = 0;
  std::vector<std::string> shown;            // messages, prompts and response codes, as shown
  std::vector<host::Variant> prompted_with;  // the variable's value when each prompt started
};

}  // namespace testing_support
