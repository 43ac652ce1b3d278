#include "tools/ddhost/web/api_replies.h"

namespace ddhost::web {

using nlohmann::json;

std::string Dump(const json& data) {
  return data.dump(-1, ' ', false, json::error_handler_t::replace);
}

void Reply(http::HttpResponse& response, const json& data, int status) {
  response.status = status;
  response.SetContent(Dump(data), kJsonMediaType);
}

void Refuse(http::HttpResponse& response, int status, const std::string& reason) {
  Reply(response, {{"error", reason}}, status);
}

std::optional<json> Body(const http::HttpRequest& request, http::HttpResponse& response) {
  json body = json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    Refuse(response, 400, "expected a JSON object");
    return std::nullopt;
  }
  return body;
}

std::string Text(const json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

Language LanguageOf(const http::HttpRequest& request) {
  return ParseLanguage(request.Param("lang")).value_or(Language::English);
}

Language LanguageOf(const json& body) {
  return ParseLanguage(Text(body, "lang")).value_or(Language::English);
}

}  // namespace ddhost::web
