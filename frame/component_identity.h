#pragma once

// Who the component is: the values it reports to the host, the identifiers under which its
// classes, interfaces and type library are known, and the numbers of its resources. Each value is
// written once here; KernelInformation, the class objects, the registration and the resources
// all read it from here, and a host that looks for the component finds its program and class ids
// here. Identifiers are kept in their registry form so that any runtime can parse them. The host's
// own interfaces are the host's (host/interface_ids.h).

#include <cstdint>
#include <string_view>

namespace frame::identity {

inline constexpr std::string_view kManufacturerName = "Varnholt";
inline constexpr std::string_view kDeviceName = "Tavorin / 40 / V1.06.0x";
inline constexpr std::string_view kDeviceDescription = "Flow (Coriolis - Mass)";
inline constexpr std::string_view kLocalVersion = " 1.4.188.39";
// The fixed file name of the component, whatever the module file is called on this platform.
inline constexpr std::string_view kServerName = "ZAVQLT_R11530501.dll";

// The type library, and the name the module goes by inside (internal name, program ids).
inline constexpr std::string_view kLibraryName = "ZAVQLT_R11530501";
inline constexpr std::string_view kTypeLibraryId = "{ABBFF3D6-6347-457B-81D4-251B01E9F85E}";
inline constexpr std::uint16_t kTypeLibraryMajorVersion = 1;
inline constexpr std::uint16_t kTypeLibraryMinorVersion = 0;
inline constexpr std::uint32_t kTypeLibraryLocale = 0x409;

// The classes, each with its default interface and the host interface it implements.
inline constexpr std::string_view kKernelInformationClassName = "KernelInformation";
inline constexpr std::string_view kKernelInformationClassId =
    "{BBD13FA6-32AF-43CF-B2ED-F1EDBCFB669B}";
inline constexpr std::string_view kKernelInformationProgId = "ZAVQLT_R11530501.KernelInformation";
inline constexpr std::string_view kKernelInformationInterfaceName = "_KernelInformation";
inline constexpr std::string_view kKernelInformationInterfaceId =
    "{490E25E9-BDF8-42A4-8939-2DE864467A4E}";

inline constexpr std::string_view kDDDataModelClassName = "DDDataModel";
inline constexpr std::string_view kDDDataModelClassId = "{27F63532-198F-4452-9ABF-B15D5682E9AF}";
inline constexpr std::string_view kDDDataModelProgId = "ZAVQLT_R11530501.DDDataModel";
inline constexpr std::string_view kDDDataModelInterfaceName = "_DDDataModel";
inline constexpr std::string_view kDDDataModelInterfaceId =
    "{5C29988D-F32B-453B-AD6C-46962F2D4449}";

// Resources.
inline constexpr std::uint16_t kManufacturerIconGroup = 100;
inline constexpr std::uint16_t kDeviceIconGroup = 101;
inline constexpr std::uint16_t kMakerNameString = 1000;
inline constexpr std::string_view kMakerName = "VARNHOLT";
inline constexpr std::uint16_t kResourceLanguage = 0x409;

}  // namespace frame::identity
