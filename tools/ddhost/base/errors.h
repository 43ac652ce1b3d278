#pragma once

// The errors ddhost reports: one line on standard error and a documented exit code.

#include <stdexcept>
#include <string>

namespace ddhost {

// Exit codes (docs/ddhost.md).
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the device, the host, the registry or a program refused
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

// A program that ddhost needs for the job is missing or failed (Chromium, which prints a report
// to PDF).
class ProgramError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ddhost
