#pragma once

// A HART-IP server on a free loopback port, run by a thread of its own until it is destroyed:
// what the benchmarks send their requests to.

#include <cstdint>
#include <memory>
#include <thread>

#include "tools/hartio/hartip/server.h"

namespace bench {

class ServerThread {
 public:
  // Answers from `responder`, which must outlive the server, with `options` on a free port.
  ServerThread(wire::FrameResponder& responder, hartip::ServerOptions options) {
    options.port = 0;
    server_ = std::make_unique<hartip::Server>(responder, options);
    thread_ = std::thread([this] { server_->Run(); });
  }
  ~ServerThread() {
    server_->Stop();
    thread_.join();
  }
  ServerThread(const ServerThread&) = delete;
  ServerThread& operator=(const ServerThread&) = delete;

  std::uint16_t port() const { return server_->endpoint().port; }

 private:
  std::unique_ptr<hartip::Server> server_;
  std::thread thread_;
};

}  // namespace bench
