#include "tests/support/hartip_link.h"

#include "tools/hartio/hartip/hartip_frame_link.h"

namespace hartip {

HartIpLink::HartIpLink(const ClientOptions& options)
    : AddressedDevice(std::make_unique<HartIpFrameLink>(options),
                      links::DeviceSelection{.polling_address = options.polling_address,
                                             .device_id = options.device_id,
                                             .tag = options.tag}) {}

}  // namespace hartip
