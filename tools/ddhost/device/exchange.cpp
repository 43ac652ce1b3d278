#include "tools/ddhost/device/exchange.h"

namespace device {
namespace {

constexpr std::string_view kResponseCode = "response_code";
constexpr std::string_view kDeviceStatus = "device_status";
constexpr std::size_t kStatusBytes = 2;

std::string Describe(std::span<const Field> fields, const FieldError& error) {
  const Field& field = fields[error.position];
  const std::string what = field.constant ? "constant"
                           : field.variable.empty()
                               ? "data item " + std::to_string(error.position + 1)
                               : field.variable;
  return what + ": " + error.message;
}

}  // namespace

bool CarriesValue(const Field& field) {
  return !field.constant && !field.info && !field.variable.empty() &&
         field.variable != kResponseCode && field.variable != kDeviceStatus;
}

ExchangeResult Exchange(HartLink& device, std::int32_t command, std::span<const Field> request,
                        std::span<const Field> reply, const ValueOf& value_of) {
  ExchangeResult result;
  if (const auto error = EncodeFields(request, value_of, result.request_bytes)) {
    result.problem =
        "cannot send command " + std::to_string(command) + ": " + Describe(request, *error);
    return result;
  }
  std::optional<std::vector<std::uint8_t>> answer;
  try {
    answer = device.Answer(command, result.request_bytes);
  } catch (const LinkError& error) {
    result.problem = error.what();
    return result;
  }
  if (!answer) {
    result.problem = "the device did not answer command " + std::to_string(command);
    return result;
  }
  result.reply_bytes = *answer;
  if (answer->size() < kStatusBytes) {
    result.problem = "the reply to command " + std::to_string(command) + " is too short";
    return result;
  }
  result.response_code = (*answer)[0];
  result.device_status = (*answer)[1];
  // A refusal carries the two status bytes alone.
  if (answer->size() == kStatusBytes && FieldsSize(reply) > kStatusBytes) return result;
  std::vector<host::Variant> values;
  if (const auto error = DecodeFields(reply, *answer, values)) {
    result.problem = "cannot read the reply to command " + std::to_string(command) + ": " +
                     Describe(reply, *error);
    return result;
  }
  for (std::size_t i = 0; i < reply.size(); ++i) {
    if (CarriesValue(reply[i])) result.values.emplace_back(reply[i].variable, values[i]);
  }
  return result;
}

}  // namespace device
