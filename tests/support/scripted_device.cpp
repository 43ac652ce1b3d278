#include "support/scripted_device.h"

#include "presentation/parameter_tables.h"

namespace testing_support {
namespace {

std::string ParameterNamed(std::int32_t number) {
  for (const auto& element : presentation::ParameterTable(presentation::kParameters1SubIndex1)) {
    if (element.index == number) return std::string(element.variable);
  }
  return {};
}

}  // namespace

refhost::DeviceReply ScriptedDevice::Exchange(const refhost::DeviceRequest& request) {
  Entry exchange{.command = request.command, .transaction = request.transaction};
  if (request.definition != nullptr && !request.definition->reply.empty()) {
    exchange.defined_value_item = request.definition->reply.back().variable;
  }
  refhost::DeviceReply reply;
  reply.device_status = device_status;
  if (!response_codes.empty()) {
    reply.response_code = response_codes.front();
    response_codes.pop_front();
  }
  if (silent_at != 0 && exchanges.size() + 1 == silent_at) {
    reply.communication_status = 1;
  } else if ((request.command == 174 || request.command == 175) && request.transaction == 1) {
    exchange.parameter =
        ParameterNamed(static_cast<std::int32_t>(request.values->Value("varIdx11").ToNumber()));
    if (request.command == 175 && reply.response_code == 0) {
      values[exchange.parameter] = request.values->Value(exchange.parameter);
    }
    if (const auto found = values.find(exchange.parameter); found != values.end()) {
      exchange.value = found->second;
      reply.values.emplace_back(exchange.parameter, found->second);
    }
  }
  exchanges.push_back(std::move(exchange));
  return reply;
}

std::vector<std::string> ScriptedDevice::Written() const {
  std::vector<std::string> names;
  for (const auto& exchange : exchanges) {
    if (exchange.command == 175) names.push_back(exchange.parameter);
  }
  return names;
}

std::vector<std::string> ScriptedDevice::Read() const {
  std::vector<std::string> names;
  for (const auto& exchange : exchanges) {
    if (exchange.command == 174) names.push_back(exchange.parameter);
  }
  return names;
}

bool ScriptedUser::ShowMessage(std::string_view text) {
  shown.emplace_back(text);
  return shown.size() != cancel_at;
}

bool ScriptedUser::ShowResponseCode(std::int32_t command, std::int32_t code,
                                    std::string_view text) {
  shown.push_back(std::to_string(command) + "/" + std::to_string(code) + ": " + std::string(text));
  return shown.size() != cancel_at;
}

std::optional<std::string> ScriptedUser::PromptForValue(std::string_view text, std::string_view,
                                                        const host::Variant& current) {
  shown.emplace_back(text);
  prompted_with.push_back(current);
  if (answers.empty()) return std::nullopt;
  std::string answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace testing_support
