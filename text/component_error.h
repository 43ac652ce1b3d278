#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace text {

// An error raised to the caller in the platform's way: a number, the routine that raised it and
// a description.
class ComponentError : public std::runtime_error {
 public:
  ComponentError(std::int32_t number, std::string source, std::string description)
      : std::runtime_error(description),
        number_(number),
        source_(std::move(source)),
        description_(std::move(description)) {}

  std::int32_t number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }

 private:
  std::int32_t number_;
  std::string source_;
  std::string description_;
};

// The platform's "invalid argument" code, 0x80070057.
inline constexpr std::int32_t kInvalidArgument = static_cast<std::int32_t>(0x80070057u);

}  // namespace text
