#pragma once

// The identity of the host's interfaces and of the host's type library that defines them, in
// their registry text form. They belong to the host: the component implements the interfaces and
// its type library imports the host's, and every host finds them here.

#include <cstdint>
#include <string_view>

namespace host::ids {

inline constexpr std::string_view kIKernelInformationName = "IKernelInformation";
inline constexpr std::string_view kIKernelInformationId = "{4D50156D-83C6-443F-9E64-EA9E2CF0CB36}";
inline constexpr std::string_view kIDDDataModelName = "IDDDataModel";
inline constexpr std::string_view kIDDDataModelId = "{A2BFC9E3-753C-4753-9783-141CAB744611}";
inline constexpr std::string_view kHostLibraryName = "ZAVHartComps";
inline constexpr std::string_view kHostLibraryFile = "ZAVHartComps.dll";
inline constexpr std::string_view kHostLibraryId = "{5E86A626-92F9-11D4-80F3-00E0291221F9}";
inline constexpr std::uint16_t kHostLibraryMajorVersion = 0;
inline constexpr std::uint16_t kHostLibraryMinorVersion = 24;

}  // namespace host::ids
