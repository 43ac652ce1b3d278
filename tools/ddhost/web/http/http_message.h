#pragma once

// A request as the web page's handlers read it and the response they fill: the few parts of HTTP
// that a handler needs, whatever library carries the bytes.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ddhost::http {

class EventStream;

struct HttpRequest {
  std::string method;  // "GET", "POST", ...
  std::string target;  // as sent: path and query
  std::string path;    // the target's path, not decoded
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::pair<std::string, std::string>> params;  // the query, decoded
  std::string body;
  std::string remote_address;
  std::vector<std::string> matches;  // the route pattern's groups; [0] is the whole path

  // The first header of that name (names compare without regard to case); empty when absent.
  std::string Header(std::string_view name) const;
  bool HasParam(std::string_view name) const;
  // The first query parameter of that name; empty when absent.
  std::string Param(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  void SetHeader(std::string name, std::string value);
  void SetContent(std::string content, std::string_view media_type);
  // Makes this response a stream of server-sent events: the server sends the headers and keeps
  // the connection open for what the returned stream is given.
  std::shared_ptr<EventStream> OpenEventStream();
  const std::shared_ptr<EventStream>& event_stream() const { return stream_; }

 private:
  std::shared_ptr<EventStream> stream_;
};

// Splits `target` into its path and its decoded query parameters ("+" is a blank, "%41" is "A").
void SplitTarget(std::string_view target, std::string& path,
                 std::vector<std::pair<std::string, std::string>>& params);

// Whether two header names are the same name.
bool SameHeaderName(std::string_view a, std::string_view b);

}  // namespace ddhost::http
