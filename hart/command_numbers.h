#pragma once

// Numbers of the commands that other parts of the component send by number; the command table
// and the method bodies both read them from here.

#include <cstdint>

namespace hart {

inline constexpr std::int32_t kResetConfigurationChangeFlag = 38;
inline constexpr std::int32_t kReadMemberOfArray = 174;
inline constexpr std::int32_t kWriteMemberOfArray = 175;

}  // namespace hart
