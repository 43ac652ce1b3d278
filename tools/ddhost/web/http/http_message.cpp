#include "tools/ddhost/web/http/http_message.h"

#include <algorithm>
#include <cctype>

#include "tools/ddhost/web/http/event_stream.h"

namespace ddhost::http {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "+" is a blank and "%XX" a byte; a "%" without two hexadecimal digits stays as it is.
std::string Decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

const std::string* Find(const std::vector<std::pair<std::string, std::string>>& list,
                        std::string_view name, bool any_case) {
  for (const auto& [key, value] : list) {
    if (any_case ? SameHeaderName(key, name) : key == name) return &value;
  }
  return nullptr;
}

}  // namespace

bool SameHeaderName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

void SplitTarget(std::string_view target, std::string& path,
                 std::vector<std::pair<std::string, std::string>>& params) {
  const std::size_t question = target.find('?');
  path = std::string(target.substr(0, question));
  params.clear();
  if (question == std::string_view::npos) return;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    params.emplace_back(Decoded(pair.substr(0, equals)), equals == std::string_view::npos
                                                             ? std::string()
                                                             : Decoded(pair.substr(equals + 1)));
  }
}

std::string HttpRequest::Header(std::string_view name) const {
  const std::string* found = Find(headers, name, true);
  return found ? *found : std::string();
}

bool HttpRequest::HasParam(std::string_view name) const {
  return Find(params, name, false) != nullptr;
}

std::string HttpRequest::Param(std::string_view name) const {
  const std::string* found = Find(params, name, false);
  return found ? *found : std::string();
}

void HttpResponse::SetHeader(std::string name, std::string value) {
  for (auto& [key, old] : headers) {
    if (SameHeaderName(key, name)) {
      old = std::move(value);
      return;
    }
  }
  headers.emplace_back(std::move(name), std::move(value));
}

void HttpResponse::SetContent(std::string content, std::string_view media_type) {
  body = std::move(content);
  SetHeader("Content-Type", std::string(media_type));
}

std::shared_ptr<EventStream> HttpResponse::OpenEventStream() {
  if (!stream_) stream_ = std::make_shared<EventStream>();
  return stream_;
}

}  // namespace ddhost::http
