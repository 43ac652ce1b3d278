/*
 * Picks the response code that refuses a request, choosing among candidate codes in a fixed order
 * per refusal and taking the first one the command's definition lists.
 */
#include "tools/simdevice/refusals.h"

#include <initializer_list>

#include "tools/hartio/wire/response_codes.h"

namespace device {
namespace {

constexpr std::int32_t kDeviceSpecificError = wire::kDeviceSpecificCommandError.code;
// The type the component gives a response code that refuses a value.
constexpr std::int32_t kTypeRefusedValue = 3;

}  // namespace

std::int32_t RefusalCode(const CommandDefinition& command, Refusal refusal) {
  // Returns the first candidate the command lists a response code for, or the device specific
  // error when it lists none of them.
  const auto first_listed = [&](std::initializer_list<std::int32_t> codes) {
    for (std::int32_t code : codes) {
      if (command.ResponseCode(code) != nullptr) return code;
    }
    return kDeviceSpecificError;
  };
  switch (refusal) {
    case Refusal::UnknownParameter:
      return first_listed({wire::kInvalidSelection.code});
    case Refusal::TooHigh:
      return first_listed({wire::kPassedParameterTooLarge.code, wire::kInvalidSelection.code});
    case Refusal::TooLow:
      return first_listed({wire::kPassedParameterTooSmall.code, wire::kInvalidSelection.code});
    case Refusal::NotSelectable: {
      // The array-member commands list code 6 as the refusal of a value.
      const ResponseCodeInfo* invalid = command.ResponseCode(kDeviceSpecificError);
      // Device specific error wins only when the command lists it with the type that marks a
      // refused value; otherwise invalid selection is tried.
      if (invalid != nullptr && invalid->type == kTypeRefusedValue) return kDeviceSpecificError;
      return first_listed({wire::kInvalidSelection.code});
    }
    case Refusal::WriteProtected:
      return first_listed({wire::kInWriteProtectMode.code, wire::kAccessRestricted.code});
    case Refusal::TooFewBytes:
      return first_listed({wire::kTooFewDataBytes.code});
    case Refusal::Failed:
      // A failure always reports the device specific error, whether or not the command lists it.
      return kDeviceSpecificError;
  }
  // Reached only for a value outside the enum's named cases.
  return kDeviceSpecificError;
}

}  // namespace device
