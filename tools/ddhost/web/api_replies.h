#pragma once

// How the pages' interfaces answer and read: JSON replies and refusals, a POST's JSON body and
// its texts, the language a request asks for.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/ddhost/base/language.h"
#include "tools/ddhost/web/http/http_message.h"

namespace ddhost::web {

inline constexpr const char* kJsonMediaType = "application/json";

// The JSON text of `data`; a text that is no UTF-8 is written with replacement characters.
std::string Dump(const nlohmann::json& data);

void Reply(http::HttpResponse& response, const nlohmann::json& data, int status = 200);
// {"error": reason} with `status`.
void Refuse(http::HttpResponse& response, int status, const std::string& reason);

// The body as a JSON object; nothing (and the response refused with 400) when it is none.
std::optional<nlohmann::json> Body(const http::HttpRequest& request, http::HttpResponse& response);
// The text at `key` of a body; empty when it is absent or no text.
std::string Text(const nlohmann::json& body, const char* key);

// The `lang` of the query, or of a body; English when absent or unknown.
Language LanguageOf(const http::HttpRequest& request);
Language LanguageOf(const nlohmann::json& body);

}  // namespace ddhost::web
