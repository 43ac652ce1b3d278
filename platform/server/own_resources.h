#pragma once

#include <cstdint>
#include <span>

namespace platform::server {

// The module's own resource section, as it lies in the module's memory. Defined in the source
// that the resource compiler writes at build time.
std::span<const std::uint8_t> OwnResourceSection();

}  // namespace platform::server
