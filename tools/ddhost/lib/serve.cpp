#include "tools/ddhost/lib/serve.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "tools/ddhost/hartip/device_responder.h"
#include "tools/ddhost/lib/errors.h"

namespace ddhost {
namespace {

std::atomic<hartip::Server*> running_server{nullptr};

extern "C" void StopOnSignal(int) {
  if (hartip::Server* server = running_server.load()) server->Stop();
}

// Routes SIGINT and SIGTERM to the server while it runs, and restores the former handlers.
class StopSignals {
 public:
  explicit StopSignals(hartip::Server& server) {
    running_server.store(&server);
    struct sigaction action {};
    action.sa_handler = &StopOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &old_interrupt_);
    sigaction(SIGTERM, &action, &old_terminate_);
  }
  ~StopSignals() {
    sigaction(SIGINT, &old_interrupt_, nullptr);
    sigaction(SIGTERM, &old_terminate_, nullptr);
    running_server.store(nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction old_interrupt_ {};
  struct sigaction old_terminate_ {};
};

std::string Hex(const hartip::LongAddress& address) {
  std::string text;
  for (std::uint8_t byte : address) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X", byte);
    if (!text.empty()) text += ' ';
    text += pair;
  }
  return text;
}

}  // namespace

void Serve(Session& session, const hartip::ServerOptions& options, std::ostream& out) {
  hartip::DeviceResponder responder(session.device());
  std::unique_ptr<hartip::Server> server;
  try {
    server = std::make_unique<hartip::Server>(responder, options);
  } catch (const std::runtime_error& error) {
    throw UsageError(std::string("serve: ") + error.what());
  }
  StopSignals signals(*server);
  out << "ddhost serve: the simulated device, long address " << Hex(responder.Address()) << ", on "
      << server->endpoint().ToString() << " (UDP and TCP)" << std::endl;
  server->Run();
  const hartip::ServerCounters& counters = server->counters();
  std::size_t dropped = 0;
  for (std::size_t count : counters.dropped) dropped += count;
  out << "ddhost serve: stopped; " << counters.answered << " messages answered, " << dropped
      << " dropped, " << counters.sessions_opened << " sessions opened, "
      << counters.sessions_expired << " ended by the inactivity timer" << std::endl;
}

}  // namespace ddhost
