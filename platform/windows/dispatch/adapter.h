#pragma once

// The shape every adapter shares: the host interface it implements, over a dispatch client.

#include <memory>
#include <string_view>

#include "platform/windows/dispatch/dispatch_client.h"
#include "platform/windows/dispatch/host_adapters.h"

namespace platform::windows {

// The arguments of a call that takes one text.
inline Arguments OneText(std::string_view text) {
  Arguments arguments;
  arguments.Text(text);
  return arguments;
}

template <typename Host>
class Adapter : public Host, public DispatchClient {
 public:
  explicit Adapter(Dispatch object) : DispatchClient(std::move(object)) {}
};

// A new adapter of class `Impl` over `object`, or null for Nothing.
template <typename Impl>
auto MakeAdapter(Dispatch object) -> std::shared_ptr<Impl> {
  if (!object) return nullptr;
  return std::make_shared<Impl>(std::move(object));
}

}  // namespace platform::windows
