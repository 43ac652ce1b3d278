#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/resource_section.h"

namespace platform::server {

// The types of the resources that carry the identifiers of the default interfaces.
inline constexpr std::string_view kKernelInformationIdType = "_IID_KERNELINFORMATION";
inline constexpr std::string_view kDDDataModelIdType = "_IID_DDDATAMODEL";

// Every resource of the component module: the type library, the two interface identifiers, the
// icon groups made of the two icon files, the maker's name and the version block.
std::vector<Resource> ComponentResources(std::vector<std::uint8_t> manufacturer_icon,
                                         std::vector<std::uint8_t> device_icon);

}  // namespace platform::server
