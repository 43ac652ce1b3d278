// Where hosts keep the shared registry file: chosen by the environment, in a fixed order.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/platform_error.h"
#include "platform/registry_file.h"

namespace {

// Sets (or with nothing, unsets) an environment variable for the scope, then puts back what was.
class ScopedEnvironment {
 public:
  // Reads the old value before Put changes it and copies it into old_, because the pointer getenv
  // returns may not stay valid after setenv or unsetenv.
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Put(value);
  }
  // Puts back the recorded value, or unsets the variable if it had none. Copying is deleted so
  // each variable is restored exactly once.
  ~ScopedEnvironment() { Put(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Put(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

struct LocationCase {
  const char* what;
  std::optional<std::string> ddc_registry;
  std::optional<std::string> xdg_config_home;
  std::optional<std::string> home;
  std::string expected;  // empty: no location at all
};

class DefaultRegistryFile : public testing::TestWithParam<LocationCase> {};

TEST_P(DefaultRegistryFile, FollowsTheEnvironment) {
  const LocationCase& c = GetParam();
  // The guards are destroyed in reverse order, and each one restores its own variable.
  const ScopedEnvironment ddc_registry("DDC_REGISTRY", c.ddc_registry);
  const ScopedEnvironment xdg("XDG_CONFIG_HOME", c.xdg_config_home);
  const ScopedEnvironment home("HOME", c.home);
  // An empty expected path means no location can be found, so the call must throw.
  if (c.expected.empty()) {
    EXPECT_THROW(platform::DefaultRegistryFile(), platform::PlatformError) << c.what;
  } else {
    EXPECT_EQ(platform::DefaultRegistryFile(), c.expected) << c.what;
  }
}

// Traced order: a non-empty DDC_REGISTRY is used as it is. An empty one falls through to
// XDG_CONFIG_HOME "/cfg", giving "/cfg/ddc/registry.reg". A relative "cfg" is passed over for
// HOME, giving "/home/u/.config/ddc/registry.reg". With nothing set, the call throws.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultRegistryFile,
    testing::Values(LocationCase{"chosen file first", "/srv/r.reg", "/cfg", "/home/u",
                                 "/srv/r.reg"},
                    LocationCase{"an empty choice counts as none", "", "/cfg", "/home/u",
                                 "/cfg/ddc/registry.reg"},
                    LocationCase{"configuration folder", std::nullopt, "/cfg", "/home/u",
                                 "/cfg/ddc/registry.reg"},
                    LocationCase{"relative configuration folder ignored", std::nullopt, "cfg",
                                 "/home/u", "/home/u/.config/ddc/registry.reg"},
                    LocationCase{"home", std::nullopt, std::nullopt, "/home/u",
                                 "/home/u/.config/ddc/registry.reg"},
                    LocationCase{"nothing set", std::nullopt, std::nullopt, std::nullopt, ""}));

}  // namespace
