#pragma once

#include <stdexcept>
#include <string>

#include "platform/result.h"

namespace platform {

// A failure that a host-side platform call reports by throwing: a module that cannot be loaded,
// a class that cannot be created, a registry file that cannot be read or written. Carries the
// platform's code where there is one.
class PlatformError : public std::runtime_error {
 public:
  explicit PlatformError(const std::string& what, HResult result = kFail)
      : std::runtime_error(what), result_(result) {}
  HResult result() const { return result_; }

 private:
  HResult result_;
};

}  // namespace platform
