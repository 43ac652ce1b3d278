/*
 * Runs one host-side exchange in order: encode the request fields, ask the link, check the two
 * status bytes, then decode the reply fields. The first step that fails writes problem and
 * returns, keeping what earlier steps filled in, such as the request bytes or the raw reply.
 */
#include "tools/simdevice/exchange.h"

#include "tools/hartio/wire/response_codes.h"
#include "tools/simdevice/variable_names.h"

namespace device {
namespace {

// Names the failing field: a constant as such, a named field by its variable, and an unnamed one
// by its 1-based place, so position 2 reads "data item 3".
std::string Describe(std::span<const wire::Field> fields, const wire::FieldError& error) {
  const wire::Field& field = fields[error.position];
  const std::string what = field.constant ? "constant"
                           : field.variable.empty()
                               ? "data item " + std::to_string(error.position + 1)
                               : field.variable;
  return what + ": " + error.message;
}

}  // namespace

bool CarriesValue(const wire::Field& field) {
  return !field.constant && !field.info && !field.variable.empty() &&
         field.variable != variable::kResponseCode && field.variable != variable::kDeviceStatus;
}

ExchangeResult Exchange(wire::HartLink& device, std::int32_t command,
                        std::span<const wire::Field> request, std::span<const wire::Field> reply,
                        const wire::ValueOf& value_of) {
  ExchangeResult result;
  if (const auto error = wire::EncodeFields(request, value_of, result.request_bytes)) {
    result.problem =
        "cannot send command " + std::to_string(command) + ": " + Describe(request, *error);
    return result;
  }
  std::optional<std::vector<std::uint8_t>> answer;
  // A link failure becomes the problem text instead of propagating.
  try {
    answer = device.Answer(command, result.request_bytes);
  } catch (const wire::LinkError& error) {
    result.problem = error.what();
    return result;
  }
  if (!answer) {
    result.problem = "the device did not answer command " + std::to_string(command);
    return result;
  }
  result.reply_bytes = *answer;
  if (answer->size() < wire::kStatusBytes) {
    result.problem = "the reply to command " + std::to_string(command) + " is too short";
    return result;
  }
  result.response_code = (*answer)[0];
  result.device_status = (*answer)[1];
  // A refusal carries the two status bytes alone.
  if (answer->size() == wire::kStatusBytes && wire::FieldsSize(reply) > wire::kStatusBytes)
    return result;
  std::vector<host::Variant> values;
  if (const auto error = wire::DecodeFields(reply, *answer, values)) {
    result.problem = "cannot read the reply to command " + std::to_string(command) + ": " +
                     Describe(reply, *error);
    return result;
  }
  // Decoded values line up with the reply fields by position; only the fields CarriesValue accepts
  // are kept, each paired with its variable name.
  for (std::size_t i = 0; i < reply.size(); ++i) {
    if (CarriesValue(reply[i])) result.values.emplace_back(reply[i].variable, values[i]);
  }
  return result;
}

}  // namespace device
