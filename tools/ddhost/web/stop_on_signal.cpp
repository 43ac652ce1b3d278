#include "tools/ddhost/web/stop_on_signal.h"

#include <atomic>
#include <csignal>

namespace ddhost::web {
namespace {

std::atomic<http::HttpServer*> serving{nullptr};

extern "C" void StopPageServerOnSignal(int) {
  if (http::HttpServer* server = serving.load()) server->Stop();
}

}  // namespace

void ServeUntilSignal(http::HttpServer& server, const std::function<void()>& serve) {
  serving.store(&server);
  struct sigaction action {};
  action.sa_handler = &StopPageServerOnSignal;
  sigemptyset(&action.sa_mask);
  struct sigaction old_interrupt {};
  struct sigaction old_terminate {};
  sigaction(SIGINT, &action, &old_interrupt);
  sigaction(SIGTERM, &action, &old_terminate);
  serve();
  sigaction(SIGINT, &old_interrupt, nullptr);
  sigaction(SIGTERM, &old_terminate, nullptr);
  serving.store(nullptr);
}

}  // namespace ddhost::web
