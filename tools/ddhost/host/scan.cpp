/*
 * Finds the devices that a frame link reaches and prints them. Scan polls each address of the
 * range with command 0 and passes over addresses that stay silent. For each new device it reads
 * the tag, checks whether the component describes the device, and then asks it, as a possible I/O
 * system, for the devices behind it. Devices are kept unique by long address across all these
 * paths, and each one is reported to a ScanProgress as it is found. ScanPrinter is that
 * ScanProgress for the command, and after the scan its Finish prints the summary or the whole
 * JSON.
 */
#include "tools/ddhost/host/scan.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "tools/ddhost/base/errors.h"
#include "tools/hartio/wire/io_system.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost {
namespace {

constexpr std::uint8_t kReadTagDescriptorDate = 13;

// The tag occupies these bytes right after the status bytes of command 13's reply, and UnpackAscii
// turns them into wire::kTagCharacters characters.
constexpr std::size_t kTagBytes = 6;

// The whole text must be a decimal number no higher than 63: "7" gives 7, while "", "7x", "+7",
// "-1" and "64" all give nothing.
std::optional<std::uint8_t> AddressNumber(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > kHighestPollingAddress) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

// The reply's data when it came and has no communication error or refusal.
std::optional<std::vector<std::uint8_t>> Accepted(const links::Transaction& transaction) {
  if (!transaction.reply) return std::nullopt;
  const std::vector<std::uint8_t>& data = transaction.reply->data;
  // The length check keeps data[0] and the later subspan within the reply; any nonzero first
  // status byte drops the whole reply.
  if (data.size() < wire::kStatusBytes || data[0] != 0) return std::nullopt;
  return data;
}

std::optional<std::string> ReadTag(links::FrameLink& link, const wire::LongAddress& address) {
  const std::optional<std::vector<std::uint8_t>> data =
      Accepted(link.Transact(links::LongRequest(address, kReadTagDescriptorDate)));
  if (!data || data->size() < wire::kStatusBytes + kTagBytes) return std::nullopt;
  std::string tag =
      wire::UnpackAscii(std::span<const std::uint8_t>(*data).subspan(wire::kStatusBytes, kTagBytes),
                        wire::kTagCharacters);
  while (!tag.empty() && tag.back() == ' ') tag.pop_back();
  return tag;
}

// A device reached directly; ListSubDevices sets sub_device afterwards for one behind an I/O
// system, and `tag` stays nothing when command 13 fails.
FoundDevice Identified(links::FrameLink& link, std::uint8_t polling_address,
                       const wire::DeviceIdentity& identity, const DescribedType& component) {
  FoundDevice found;
  found.polling_address = polling_address;
  found.identity = identity;
  found.tag = ReadTag(link, identity.long_address);
  found.described = Describes(component, identity);
  return found;
}

// A device is listed once, however many ways reach it: a device of a gateway's loop may also
// answer at its own polling address.
bool Listed(const std::vector<FoundDevice>& found, const wire::LongAddress& address) {
  return std::any_of(found.begin(), found.end(), [&](const FoundDevice& device) {
    return device.identity.long_address == address;
  });
}

// The devices behind an I/O system, when the device is one: it answers command 74 with the
// number of devices it has detected, and command 84 with each one's address.
void ListSubDevices(links::FrameLink& link, const FoundDevice& system,
                    const DescribedType& component, ScanProgress& progress,
                    std::vector<FoundDevice>& found) {
  // One try when silent: a device that is no I/O system and ignores command 74 costs a single
  // time-out.
  const links::Transaction asked = link.Transact(
      links::LongRequest(system.identity.long_address, wire::kReadIoSystemCapabilities),
      links::Persistence::OneTryIfSilent);
  const std::optional<wire::IoSystemCapabilities> capabilities =
      asked.reply ? wire::ReadCapabilities(asked.reply->data) : std::nullopt;
  // No reply, or a reply that does not parse as capabilities, means the device is taken as no I/O
  // system and nothing is added.
  if (!capabilities) return;
  // Index 0 is the I/O system itself.
  for (unsigned index = 1; index < capabilities->devices_detected; ++index) {
    const links::Transaction summary = link.Transact(
        links::LongRequest(system.identity.long_address, wire::kReadSubDeviceIdentity,
                           wire::SubDeviceIndexRequest(static_cast<std::uint16_t>(index))));
    const std::optional<wire::SubDeviceSummary> sub_device =
        summary.reply ? wire::ReadSummary(summary.reply->data) : std::nullopt;
    // A sub-device whose summary cannot be read is passed over silently, with no Unreadable note.
    if (!sub_device) continue;
    const wire::LongAddress address = sub_device->Address();
    const links::Transaction identify =
        link.Transact(links::LongRequest(address, wire::kReadUniqueIdentifier));
    const std::optional<wire::DeviceIdentity> identity =
        identify.reply ? wire::ReadIdentity(identify.reply->data) : std::nullopt;
    if (!identity || Listed(found, identity->long_address)) continue;
    FoundDevice device = Identified(link, system.polling_address, *identity, component);
    device.sub_device = static_cast<std::uint16_t>(index);
    progress.Found(device);
    found.push_back(std::move(device));
  }
}

// Padded("7", 3, true) gives "  7"; text longer than `width` is kept whole, so that row's later
// columns shift right.
std::string Padded(std::string text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

// "3" for a device reached directly, "3:2" for index 2 behind the I/O system at polling address 3.
std::string AddressText(const FoundDevice& device) {
  std::string text = std::to_string(device.polling_address);
  if (device.sub_device) text += ":" + std::to_string(*device.sub_device);
  return text;
}

}  // namespace

// "3" gives {3, 3} and "0-15" gives {0, 15}. The following are all refused: "5-2" (last below
// first), "-3" (empty first part) and "1-2-3" (second part "2-3").
AddressRange ParseAddressRange(const std::string& text) {
  const auto dash = text.find('-');
  const std::optional<std::uint8_t> first = AddressNumber(std::string_view(text).substr(0, dash));
  const std::optional<std::uint8_t> last =
      dash == std::string::npos ? first : AddressNumber(std::string_view(text).substr(dash + 1));
  if (!first || !last || *last < *first) {
    throw UsageError("--addresses " + Quoted(text) +
                     ": expected a polling address or a range FIRST-LAST within 0 to 63");
  }
  return {*first, *last};
}

std::vector<FoundDevice> Scan(links::FrameLink& link, AddressRange range,
                              const DescribedType& component, ScanProgress& progress) {
  std::vector<FoundDevice> found;
  // An unsigned counter keeps the loop finite even when `last` is 255, where an 8-bit counter
  // would wrap.
  for (unsigned address = range.first; address <= range.last; ++address) {
    const auto polling = static_cast<std::uint8_t>(address);
    progress.Polling(polling);
    const links::Transaction poll =
        link.Transact(links::ShortRequest(polling, wire::kReadUniqueIdentifier),
                      links::Persistence::OneTryIfSilent);
    if (!poll.reply) {
      // A silent address is passed over without a word; a note is written only when something was
      // heard but no reply could be read.
      if (poll.heard) progress.Unreadable(polling, poll.tried);
      continue;
    }
    const std::optional<wire::DeviceIdentity> identity = wire::ReadIdentity(poll.reply->data);
    if (!identity) {
      progress.Unreadable(polling, "a reply to command 0 without an identity");
      continue;
    }
    // A device already listed, for example as a sub-device of a gateway polled earlier, is not
    // listed again.
    if (Listed(found, identity->long_address)) continue;
    FoundDevice device = Identified(link, polling, *identity, component);
    progress.Found(device);
    // A copy, not a move: `device` is passed on below, and passing found.back() instead could
    // dangle once ListSubDevices grows `found`.
    found.push_back(device);
    // Sub-devices are appended right after their I/O system, so the listing keeps them together.
    ListSubDevices(link, device, component, progress, found);
  }
  return found;
}

std::string ScanHeading() {
  // Each heading column matches a field width in ScanLine: "address" is 7 characters wide,
  // followed by two spaces, and so on.
  return "address  long address    manufacturer  device type  device id  revisions  tag       "
         "described\n";
}

std::string ScanLine(const FoundDevice& device) {
  const wire::DeviceIdentity& id = device.identity;
  const std::string revisions =
      std::to_string(id.universal_revision) + "/" + std::to_string(id.device_revision) + "/" +
      std::to_string(id.software_revision) + "/" + std::to_string(id.hardware_revision);
  return Padded(AddressText(device), 7, true) + "  " + wire::HexAddress(id.long_address) + "  " +
         Padded(std::to_string(id.manufacturer), 12, true) + "  " +
         Padded(std::to_string(id.device_type), 11, true) + "  " +
         Padded(std::to_string(id.device_id), 9, true) + "  " + Padded(revisions, 9, false) + "  " +
         Padded(device.tag ? Printable(*device.tag) : "-", 8, false) + "  " +
         (device.described ? "yes" : "no") + "\n";
}

std::string ScanSummary(const std::vector<FoundDevice>& devices, AddressRange range,
                        const std::string& where) {
  const std::size_t count = devices.size();
  return std::to_string(count) + (count == 1 ? " device" : " devices") + " at polling addresses " +
         std::to_string(range.first) + " to " + std::to_string(range.last) + " on " + where + "\n";
}

Json ScanJson(const std::vector<FoundDevice>& devices, AddressRange range,
              const std::string& where) {
  Json json = Json::MakeObject();
  json.Add("link", where);
  json.Add("first_address", static_cast<int>(range.first));
  json.Add("last_address", static_cast<int>(range.last));
  Json list = Json::MakeArray();
  for (const FoundDevice& device : devices) {
    const wire::DeviceIdentity& id = device.identity;
    Json entry = Json::MakeObject();
    entry.Add("polling_address", static_cast<int>(device.polling_address));
    // A device reached directly and a failed tag read both give JSON null. The JSON tag is unlike
    // ScanLine's: it is not passed through Printable, and an empty tag stays "".
    entry.Add("sub_device",
              device.sub_device ? Json(static_cast<int>(*device.sub_device)) : Json());
    entry.Add("long_address", wire::HexAddress(id.long_address));
    entry.Add("manufacturer", static_cast<int>(id.manufacturer));
    entry.Add("device_type", static_cast<int>(id.device_type));
    entry.Add("device_id", static_cast<std::int64_t>(id.device_id));
    entry.Add("universal_revision", static_cast<int>(id.universal_revision));
    entry.Add("device_revision", static_cast<int>(id.device_revision));
    entry.Add("software_revision", static_cast<int>(id.software_revision));
    entry.Add("hardware_revision", static_cast<int>(id.hardware_revision));
    entry.Add("request_preambles", static_cast<int>(id.request_preambles));
    entry.Add("tag", device.tag ? Json(*device.tag) : Json());
    entry.Add("described", device.described);
    list.Push(std::move(entry));
  }
  json.Add("devices", std::move(list));
  return json;
}

ScanPrinter::ScanPrinter(std::ostream& out, std::ostream& notes, std::ostream* progress, bool json,
                         AddressRange range, std::string where)
    : out_(out),
      notes_(notes),
      progress_(progress),
      json_(json),
      range_(range),
      where_(std::move(where)) {}

void ScanPrinter::ClearProgress() {
  // A width of 0 means nothing is on the line, so clearing writes nothing.
  if (progress_ == nullptr || progress_width_ == 0) return;
  *progress_ << '\r' << std::string(progress_width_, ' ') << '\r' << std::flush;
  progress_width_ = 0;
}

void ScanPrinter::Polling(std::uint8_t address) {
  if (progress_ == nullptr) return;
  const std::string line = "polling address " + std::to_string(address) + " (" +
                           std::to_string(range_.first) + " to " + std::to_string(range_.last) +
                           ") on " + where_;
  // Clearing first keeps a shorter new line from leaving the tail of a longer old one.
  ClearProgress();
  *progress_ << line << std::flush;
  progress_width_ = line.size();
}

void ScanPrinter::Found(const FoundDevice& device) {
  // In JSON mode nothing is printed per device; Finish prints the whole document.
  if (json_) return;
  ClearProgress();
  // The heading appears only with the first device, so a scan that finds none prints only the
  // summary.
  if (!heading_shown_) {
    out_ << ScanHeading();
    heading_shown_ = true;
  }
  out_ << ScanLine(device) << std::flush;
}

void ScanPrinter::Unreadable(std::uint8_t address, const std::string& tried) {
  // Clearing first keeps the note from running into the progress line.
  ClearProgress();
  // Adding 0 promotes the uint8_t to int, so the address prints as a number and not as a
  // character.
  notes_ << "note: polling address " << address + 0 << ": something answered, but no reply could "
         << "be read (" << tried << ")\n";
}

void ScanPrinter::Finish(const std::vector<FoundDevice>& devices) {
  ClearProgress();
  if (json_) {
    out_ << ScanJson(devices, range_, where_).Dump();
    return;
  }
  out_ << ScanSummary(devices, range_, where_);
}

}  // namespace ddhost
