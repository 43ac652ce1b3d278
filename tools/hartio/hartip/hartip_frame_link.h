#pragma once

// HART-IP as a frame link: each request frame travels in a token-passing pass-through message of
// the session, and the response's body is the device's reply frame. The session's rules (its
// initiate, keep-alives, the wait and the tries for each message) are the client's.

#include <memory>
#include <string>

#include "tools/hartio/hartip/client.h"
#include "tools/hartio/links/frame_link.h"

namespace hartip {

class HartIpFrameLink : public links::FrameLink {
 public:
  // Opens the session. Throws wire::LinkError.
  explicit HartIpFrameLink(const ClientOptions& options) : client_(options) {}

  std::string Where() const override { return client_.Where(); }
  void OnBurst(BurstListener listener) override { client_.OnBurst(std::move(listener)); }
  void Listen(std::chrono::steady_clock::time_point deadline,
              std::chrono::milliseconds gather) override {
    client_.Listen(deadline, gather);
  }
  std::uint64_t sessions_opened() const override { return client_.sessions_opened(); }

  Client& client() { return client_; }

 private:
  links::Transaction Exchange(const wire::Frame& request, links::Persistence persistence) override;
  Client client_;
};

}  // namespace hartip
