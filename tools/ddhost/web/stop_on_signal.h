#pragma once

// A page server that serves until SIGINT or SIGTERM.

#include <functional>

#include "tools/ddhost/web/http/http_server.h"

namespace ddhost::web {

// Runs `serve` (which returns once `server` stops) with SIGINT and SIGTERM stopping `server`;
// the signals' former handlers are back afterwards.
void ServeUntilSignal(http::HttpServer& server, const std::function<void()>& serve);

}  // namespace ddhost::web
