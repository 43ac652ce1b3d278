#pragma once

// What one client may cost the web page's server. Each limit has a test and a line in
// docs/web.md's table of limits.

#include <chrono>
#include <cstddef>

namespace ddhost::http {

struct HttpLimits {
  std::size_t max_header_bytes = 16 * 1024;  // request line and headers; beyond: 431
  std::size_t max_header_fields = 64;        // beyond: 431
  std::size_t max_body_bytes = 1 << 20;      // however it is sent; beyond: 413
  // From the first byte of a request to its last (and for an idle connection to its next
  // request); past it the connection is closed.
  std::chrono::milliseconds request_time{10000};
  // How long a response or an event may wait for a client that does not read.
  std::chrono::milliseconds write_time{10000};
  std::size_t max_connections = 256;
  // Pages on one machine all come from its one address: room for the most listening pages
  // (`--max-pages` 64) and their requests.
  std::size_t max_connections_per_address = 96;
  // Threads that run handlers; reading, writing and event streams take none.
  std::size_t handler_threads = 4;
  // Requests read and waiting for a handler thread; beyond: 503.
  std::size_t max_waiting_requests = 256;
  // A comment sent to every event stream when nothing else was, so that proxies and the page
  // see a live connection.
  std::chrono::milliseconds stream_keep_alive{15000};
};

}  // namespace ddhost::http
