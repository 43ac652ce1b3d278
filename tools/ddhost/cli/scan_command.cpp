#include "tools/ddhost/cli/scan_command.h"

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/host/remote_device.h"
#include "tools/ddhost/host/scan.h"
#include "tools/hartio/links/loop_link.h"
#include "tools/hartio/wire/hart_link.h"
#include "tools/simdevice/device_responder.h"

namespace ddhost {
namespace {

void ScanLink(links::FrameLink& link, const DescribedType& component, AddressRange range,
              const ScanChoice& choice, std::ostream& out, std::ostream& err) {
  ScanPrinter printer(out, err, choice.progress, choice.json, range, link.Where());
  try {
    printer.Finish(Scan(link, range, component, printer));
  } catch (const wire::LinkError& error) {
    throw DeviceError(error.what());
  }
}

}  // namespace

void RunScan(const ModuleChoice& module, const DeviceStateOptions& state,
             const DeviceChoice& device, const ScanChoice& choice, std::ostream& out,
             std::ostream& err) {
  const AddressRange range = ParseAddressRange(choice.addresses);
  if (device.force) throw UsageError("scan: lists every device it finds; --force does not apply");
  if (device.url.empty()) {
    if (!device.pcap.empty()) throw UsageError("--pcap: needs a device over HART-IP (--device)");
    Session session(module, state);
    device::DeviceResponder responder(session.device());
    links::LoopLink link({&responder});
    ScanLink(link, TypeOfComponent(session.model()), range, choice, out, err);
    return;
  }
  RefuseStateOptions(state);
  // The component is needed for its device type alone: no device is read into a host model.
  const std::unique_ptr<Component> component = OpenComponent(module);
  refhost::Model model(component->DataModel());
  model.RegisterAll();
  const DescribedType type = TypeOfComponent(model);
  OpenedLink opened = OpenLink(device);
  ScanLink(*opened.link, type, range, choice, out, err);
}

}  // namespace ddhost
