#include "tools/ddhost/web/device_sessions.h"

#include <charconv>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/web/api_replies.h"
#include "tools/hartio/wire/device_identity.h"
#include "tools/hartio/wire/hart_link.h"

namespace ddhost::web {
namespace {

using http::HttpRequest;
using http::HttpResponse;

constexpr std::chrono::seconds kTidyPeriod{1};

std::optional<std::uint16_t> IndexIn(const std::string& text) {
  unsigned index = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (error != std::errc() || end != text.data() + text.size() || index == 0 || index > 0xFFFF) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(index);
}

}  // namespace

DeviceSessions::DeviceSessions(PlantMonitor& monitor, DeviceOpener opener,
                               DeviceSessionOptions options)
    : monitor_(monitor), opener_(std::move(opener)), options_(std::move(options)) {}

DeviceSessions::~DeviceSessions() {
  Stop();
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void DeviceSessions::Mount(PageServer& server) {
  // The page's own address ends in a slash, so that the page's relative requests go below it.
  server.http().Get("/device/([0-9]+)", [](const HttpRequest& request, HttpResponse& response) {
    response.status = 301;
    response.SetHeader("Location", "/device/" + request.matches[1] + "/");
  });
  server.http().Get("/device/([0-9]+)/", [&server](const HttpRequest&, HttpResponse& response) {
    server.Page(response, "/index.html");
  });
  DeviceSite::Mount(server.http(), "/device/([0-9]+)",
                    [this](const HttpRequest& request, HttpResponse& response) {
                      return Find(request, response);
                    });
}

void DeviceSessions::Start() {
  janitor_ = std::thread([this] {
    std::unique_lock lock(stop_mutex_);
    while (!stop_signal_.wait_for(lock, kTidyPeriod, [this] { return stopping_; })) {
      lock.unlock();
      Tidy(std::chrono::steady_clock::now());
      lock.lock();
    }
  });
}

void DeviceSessions::Stop() {
  {
    std::lock_guard lock(stop_mutex_);
    stopping_ = true;
  }
  stop_signal_.notify_all();
  if (janitor_.joinable()) janitor_.join();
}

std::size_t DeviceSessions::open() {
  std::lock_guard lock(mutex_);
  std::size_t count = 0;
  for (const auto& [index, entry] : entries_) count += entry->device != nullptr;
  return count;
}

bool DeviceSessions::Unused(const std::shared_ptr<OpenDevice>& device) {
  // The entry's pointer is the only one: no request holds the site.
  return device.use_count() == 1 && device->site.Listening() == 0 &&
         !device->site.host().dialog().running();
}

void DeviceSessions::Tidy(std::chrono::steady_clock::time_point now) {
  std::vector<std::shared_ptr<OpenDevice>> closing;
  {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
      const std::shared_ptr<OpenDevice>& device = it->second->device;
      if (!device) {
        ++it;
        continue;
      }
      const std::uint64_t runs = device->site.host().runs_ended();
      if (runs != it->second->runs_seen) {
        it->second->runs_seen = runs;
        monitor_.Reread(it->first);
      }
      if (Unused(device) && now - device->site.last_used() > options_.idle) {
        closing.push_back(device);
        it = entries_.erase(it);
        continue;
      }
      ++it;
    }
  }
  // Closing ends the device's HART-IP session, which waits for the server: outside the lock.
  closing.clear();
}

bool DeviceSessions::CloseLeastUsed() {
  auto oldest = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    // The slot of the device that is to open has no entry yet.
    if (!it->second) continue;
    const std::shared_ptr<OpenDevice>& device = it->second->device;
    if (!device || !Unused(device)) continue;
    if (oldest == entries_.end() ||
        device->site.last_used() < oldest->second->device->site.last_used()) {
      oldest = it;
    }
  }
  if (oldest == entries_.end()) return false;
  entries_.erase(oldest);
  return true;
}

std::shared_ptr<DeviceSite> DeviceSessions::Find(const HttpRequest& request,
                                                 HttpResponse& response) {
  const std::optional<std::uint16_t> index = IndexIn(request.matches[1]);
  if (!index) {
    Refuse(response, 404, "no such device");
    return nullptr;
  }
  const std::shared_ptr<OpenDevice> device = Open(*index, response);
  if (!device) return nullptr;
  // The site lives as long as its device's session.
  return std::shared_ptr<DeviceSite>(device, &device->site);
}

std::shared_ptr<DeviceSessions::OpenDevice> DeviceSessions::Open(std::uint16_t index,
                                                                 HttpResponse& response) {
  const std::optional<MonitoredDevice> row = monitor_.Device(index);
  if (!row || !row->identified) {
    Refuse(response, 404, "no device " + std::to_string(index) + " in the plant (yet)");
    return nullptr;
  }
  for (;;) {
    std::shared_ptr<Entry> entry;
    {
      std::lock_guard lock(mutex_);
      std::shared_ptr<Entry>& slot = entries_[index];
      if (!slot) {
        if (entries_.size() > options_.max_sessions && !CloseLeastUsed()) {
          entries_.erase(index);
          Refuse(response, 503,
                 "the pages have " + std::to_string(options_.max_sessions) +
                     " devices open, the most at once; close one of them and try again");
          return nullptr;
        }
        slot = std::make_shared<Entry>();
      }
      if (slot->device) return slot->device;
      entry = slot;
    }
    // One request opens the session; the others for the same device wait for it.
    std::lock_guard opening(entry->opening);
    {
      std::lock_guard lock(mutex_);
      const auto found = entries_.find(index);
      // Closed meanwhile: start again.
      if (found == entries_.end() || found->second != entry) continue;
      if (entry->device) return entry->device;
    }
    DeviceSiteOptions site = options_.site;
    site.connection = (row->tag.empty() ? "device " + std::to_string(index) : row->tag) + " (" +
                      wire::HexAddress(row->address) + ") on " + options_.site.connection;
    std::shared_ptr<OpenDevice> device;
    try {
      device = std::make_shared<OpenDevice>(opener_(*row), std::move(site));
    } catch (const std::runtime_error& error) {
      // UsageError, DeviceError, wire::LinkError: the page says why, and the next request tries
      // again.
      std::lock_guard lock(mutex_);
      if (const auto found = entries_.find(index);
          found != entries_.end() && found->second == entry) {
        entries_.erase(found);
      }
      Refuse(response, 502, error.what());
      return nullptr;
    }
    device->site.Start();
    std::lock_guard lock(mutex_);
    entry->runs_seen = device->site.host().runs_ended();
    entry->device = device;
    return device;
  }
}

}  // namespace ddhost::web
