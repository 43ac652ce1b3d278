// Where hosts keep the shared registry file unless told otherwise.

#include <cstdlib>

#include "platform/platform_error.h"
#include "platform/registry_file.h"

namespace platform {
namespace {

// An environment variable's text; empty when it is not set.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::filesystem::path DefaultRegistryFile() {
  if (const std::string chosen = Environment("DDC_REGISTRY"); !chosen.empty()) return chosen;
  const std::filesystem::path relative = std::filesystem::path("ddc") / "registry.reg";
  // A relative XDG_CONFIG_HOME is to be ignored, as the base directory convention says.
  if (const std::filesystem::path config = Environment("XDG_CONFIG_HOME"); config.is_absolute()) {
    return config / relative;
  }
  if (const std::string home = Environment("HOME"); !home.empty()) {
    return std::filesystem::path(home) / ".config" / relative;
  }
  throw PlatformError("no registry file: set DDC_REGISTRY, XDG_CONFIG_HOME or HOME");
}

}  // namespace platform
