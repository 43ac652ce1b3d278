#pragma once

// The errors ddhost reports: one line on standard error and a documented exit code.

#include <stdexcept>
#include <string>

namespace ddhost {

// Exit codes (docs/ddhost.md).
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the device, the host or the registry refused
inline constexpr int kExitUsage = 2;    // bad command line, unknown name, bad value or state file
inline constexpr int kExitModule = 3;   // the component module is missing or lacks its exports
inline constexpr int kExitAborted = 4;  // a method run (or an edit's action) was aborted

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ModuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The registry file could not be read or written, or the module refused to (un)register.
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The device answered with an error, or the exchange failed.
class DeviceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ddhost
