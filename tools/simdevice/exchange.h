#pragma once

// The host's side of one exchange with the device (simulated or across a link): encode the
// request's data items into bytes, let the device answer, decode the reply's bytes into values.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/variant.h"
#include "tools/hartio/wire/field_codec.h"
#include "tools/hartio/wire/hart_link.h"

namespace device {

struct ExchangeResult {
  // Empty when the exchange completed; otherwise why it did not (the request could not be
  // encoded, the device stayed silent, the reply could not be decoded).
  std::string problem;
  std::int32_t response_code = 0;
  std::uint8_t device_status = 0;
  // The reply's values by variable, without info items and without the two status bytes; empty
  // after a refusal.
  std::vector<std::pair<std::string, host::Variant>> values;
  std::vector<std::uint8_t> request_bytes;
  std::vector<std::uint8_t> reply_bytes;
};

// Whether a reply's data item gives a variable its value: not a constant, an info item or one of
// the two status bytes.
bool CarriesValue(const wire::Field& field);

ExchangeResult Exchange(wire::HartLink& device, std::int32_t command,
                        std::span<const wire::Field> request, std::span<const wire::Field> reply,
                        const wire::ValueOf& value_of);

}  // namespace device
