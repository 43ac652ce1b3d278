#include "tools/ddhost/files/plant_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>

#include "tools/ddhost/base/bounded_input.h"
#include "tools/ddhost/base/errors.h"
#include "tools/hartio/wire/value_codec.h"
#include "tools/shown_text/shown_text.h"

namespace ddhost {
namespace {

constexpr std::string_view kDefault = "-";
constexpr std::uint32_t kMostDeviceId = 0xFFFFFF;
constexpr std::uint32_t kMostPollingAddress = 63;

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

std::optional<std::uint32_t> WholeNumber(std::string_view text, std::uint32_t most) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > most) return std::nullopt;
  return value;
}

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

std::string InFolder(const std::string& folder, std::string_view path) {
  if (path.starts_with('/') || folder.empty()) return std::string(path);
  return folder + "/" + std::string(path);
}

}  // namespace

std::string DefaultPlantTag(std::size_t position) {
  char tag[16];
  std::snprintf(tag, sizeof tag, "FT-%05zu", position);
  return tag;
}

std::vector<PlantDevice> AlikeDevices(std::size_t count) {
  std::vector<PlantDevice> devices(count);
  for (std::size_t i = 0; i < count; ++i) {
    devices[i].tag = DefaultPlantTag(i + 1);
    devices[i].device_id = kFirstPlantDeviceId + static_cast<std::uint32_t>(i);
    devices[i].where = "--devices: device " + std::to_string(i + 1) + ": ";
  }
  return devices;
}

std::vector<PlantDevice> ParsePlant(std::string_view text, std::string_view source,
                                    const std::string& folder) {
  std::vector<PlantDevice> devices;
  std::map<std::uint32_t, std::size_t> lines_by_id;
  std::map<std::string, std::size_t> lines_by_tag;
  std::istringstream in{std::string(text)};
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = std::string(source) + ":" + std::to_string(number) + ": ";
    // A file with other line ends (CR alone) or binary bytes would otherwise give fields that
    // no error could tie to their line.
    if (const auto control = std::find_if(line.begin(), line.end(), IsControl);
        control != line.end()) {
      throw UsageError(where + "a control character, " + Quoted(std::string(1, *control)) +
                       ", in the line: fields are separated by blanks or tabs, lines end with LF "
                       "or CR LF");
    }
    std::string_view content = line;
    if (const auto hash = content.find('#'); hash != std::string_view::npos) {
      content = content.substr(0, hash);
    }
    const std::vector<std::string_view> words = Words(content);
    if (words.empty()) continue;
    if (words.size() < 4) {
      throw UsageError(where +
                       "expected TAG DEVICE_ID POLLING_ADDRESS STATE_FILE [NAME=VALUE ...]");
    }
    if (devices.size() == kMostPlantDevices) {
      throw UsageError(where + "more than " + std::to_string(kMostPlantDevices) +
                       " devices, the most a plant holds");
    }
    PlantDevice device;
    device.where = where;
    const std::size_t position = devices.size() + 1;
    // As the device will hold it, so that two tags that differ in case only are one.
    device.tag =
        words[0] == kDefault ? DefaultPlantTag(position) : wire::InPackedCapitals(words[0]);
    if (words[1] == kDefault) {
      device.device_id = kFirstPlantDeviceId + static_cast<std::uint32_t>(position - 1);
    } else if (const auto id = WholeNumber(words[1], kMostDeviceId)) {
      device.device_id = *id;
    } else {
      throw UsageError(where + "device id: expected a whole number from 0 to " +
                       std::to_string(kMostDeviceId) + " or -, not " + Quoted(words[1]));
    }
    if (words[2] != kDefault) {
      const auto polling_address = WholeNumber(words[2], kMostPollingAddress);
      if (!polling_address) {
        throw UsageError(where + "polling address: expected a whole number from 0 to " +
                         std::to_string(kMostPollingAddress) + " or -, not " + Quoted(words[2]));
      }
      device.polling_address = static_cast<std::uint8_t>(*polling_address);
    }
    if (words[3] != kDefault) device.state_file = InFolder(folder, words[3]);
    for (std::size_t i = 4; i < words.size(); ++i) device.sets.emplace_back(words[i]);
    if (const auto [at, added] = lines_by_id.emplace(device.device_id, number); !added) {
      throw UsageError(where + "device id " + std::to_string(device.device_id) +
                       " is the device id of line " + std::to_string(at->second) + " too");
    }
    if (const auto [at, added] = lines_by_tag.emplace(device.tag, number); !added) {
      throw UsageError(where + "tag " + Quoted(device.tag) + " is the tag of line " +
                       std::to_string(at->second) + " too");
    }
    devices.push_back(std::move(device));
  }
  if (devices.empty()) throw UsageError(std::string(source) + ": no device in the plant file");
  return devices;
}

std::vector<PlantDevice> ReadPlantFile(const std::string& path) {
  const std::string text = ReadBoundedFile(path, kMaxPlantFileBytes, "the plant file");
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  return ParsePlant(text, Printable(path, kShownPathBytes), folder);
}

}  // namespace ddhost
