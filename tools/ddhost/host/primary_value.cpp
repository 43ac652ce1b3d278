#include "tools/ddhost/host/primary_value.h"

#include <bit>

#include "tools/hartio/wire/commands.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/simdevice/unit_codes.h"

namespace ddhost {
namespace {

constexpr std::size_t kFloatBytes = 4;

// Where each reply holds its value and unit, counted after the two status bytes.
struct Layout {
  std::uint8_t command;
  std::optional<std::size_t> unit_at;  // none: the unit is the command's own
  std::size_t value_at;
};

constexpr Layout kLayouts[] = {
    {wire::kReadPrimaryVariable, 0, 1},
    // The loop current first, then the percent of range.
    {wire::kReadLoopCurrentAndPercent, std::nullopt, kFloatBytes},
    // The loop current first, then the primary variable's unit and value.
    {wire::kReadDynamicVariables, kFloatBytes, kFloatBytes + 1},
    // The extended device status, then the first slot: its variable's code, classification,
    // unit and value.
    {wire::kReadDeviceVariablesWithStatus, 3, 4},
};

float FloatAt(std::span<const std::uint8_t> data, std::size_t at) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < kFloatBytes; ++i) bits = (bits << 8) | data[at + i];
  return std::bit_cast<float>(bits);
}

}  // namespace

std::optional<PrimaryValue> PrimaryValueOf(std::uint8_t command,
                                           std::span<const std::uint8_t> reply_data) {
  if (reply_data.size() < wire::kStatusBytes || wire::IsErrorCode(reply_data[0]) ||
      (reply_data[0] & wire::kCommunicationErrorBit) != 0) {
    return std::nullopt;
  }
  const std::span<const std::uint8_t> data = reply_data.subspan(wire::kStatusBytes);
  for (const Layout& layout : kLayouts) {
    if (layout.command != command) continue;
    if (data.size() < layout.value_at + kFloatBytes) return std::nullopt;
    return PrimaryValue{
        .unit = layout.unit_at ? data[*layout.unit_at] : device::unit_code::kPercent,
        .value = FloatAt(data, layout.value_at)};
  }
  return std::nullopt;
}

}  // namespace ddhost
