#pragma once

// Devices in this process as a frame link: a loop of simulated devices that hears every frame
// at once and answers through the device that the frame addresses, by the same rules as a
// device behind a server or on a serial line. Nothing is lost on the way, so one try is all.

#include <string>
#include <vector>

#include "tools/hartio/links/frame_link.h"
#include "tools/hartio/wire/frame_responder.h"

namespace links {

class LoopLink : public FrameLink {
 public:
  // The devices, which outlive the link. When two take the same frame the first answers.
  explicit LoopLink(std::vector<wire::FrameResponder*> devices) : devices_(std::move(devices)) {}

  std::string Where() const override { return "the loop in this process"; }

 private:
  Transaction Exchange(const wire::Frame& request, Persistence persistence) override;
  std::vector<wire::FrameResponder*> devices_;
};

}  // namespace links
