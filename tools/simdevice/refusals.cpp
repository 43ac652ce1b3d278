#include "tools/simdevice/refusals.h"

#include <initializer_list>

namespace device {
namespace {

constexpr std::int32_t kDeviceSpecificError = 6;
constexpr std::int32_t kTypeRefusedValue = 3;

}  // namespace

std::int32_t RefusalCode(const CommandDefinition& command, Refusal refusal) {
  const auto first_listed = [&](std::initializer_list<std::int32_t> codes) {
    for (std::int32_t code : codes) {
      if (command.ResponseCode(code) != nullptr) return code;
    }
    return kDeviceSpecificError;
  };
  switch (refusal) {
    case Refusal::UnknownParameter:
      return first_listed({2});
    case Refusal::TooHigh:
      return first_listed({3, 2});
    case Refusal::TooLow:
      return first_listed({4, 2});
    case Refusal::NotSelectable: {
      // The array-member commands list code 6 as the refusal of a value.
      const ResponseCodeInfo* invalid = command.ResponseCode(kDeviceSpecificError);
      if (invalid != nullptr && invalid->type == kTypeRefusedValue) return kDeviceSpecificError;
      return first_listed({2});
    }
    case Refusal::WriteProtected:
      return first_listed({7, 16});
    case Refusal::TooFewBytes:
      return first_listed({5});
    case Refusal::Failed:
      return kDeviceSpecificError;
  }
  return kDeviceSpecificError;
}

}  // namespace device
