// ddc_plant_soak: a plant under steady load for a bounded time. Clients, each with a session of
// its own, take turns over their share of the plant's devices: each turn writes the device's
// descriptor (command 18) with a text no other turn uses, reads it back (command 13), clears the
// configuration-changed flag (command 38), and reads the identity (command 0) and the process
// values (command 3). Every reply is checked against what the device must hold; the devices'
// process runs on a simulated clock that moves with every answer. It fails on a lost reply, a
// wrong reply, or live heap that grows after the warm-up.
//
//   ddc_plant_soak [--seconds S] [--devices N] [--clients N]

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frame/dd_data_model.h"
#include "tools/hartio/hartip/client.h"
#include "tools/hartio/hartip/server.h"
#include "tools/hartio/wire/frame.h"
#include "tools/hartio/wire/hart_link.h"
#include "tools/simdevice/device_clock.h"
#include "tools/simdevice/plant.h"
#include "tools/simdevice/plant_responder.h"
#include "tools/simdevice/simulated_device.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator counts the bytes in use (its quarantine aside); GCC ships no header
// that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kFirstDeviceId = 104017;
constexpr std::uint8_t kConfigurationChanged = 64;
// Live heap may move this much after the warm-up: what the clients' threads hold at one moment.
constexpr std::size_t kHeapSlack = 1024 * 1024;

std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The devices' simulated clock moves on by a fixed step with every answer, on the server's
// thread, so the process runs as fast as the load comes.
class SteppingResponder : public wire::FrameResponder {
 public:
  SteppingResponder(wire::FrameResponder& inner, device::ManualClock& clock)
      : inner_(inner), clock_(clock) {}
  bool Addressed(const wire::Frame& request) override { return inner_.Addressed(request); }
  std::optional<Bytes> Answer(std::uint8_t command, std::span<const std::uint8_t> data) override {
    clock_.Advance(0.01);
    return inner_.Answer(command, data);
  }
  std::uint8_t DeviceStatus() override { return inner_.DeviceStatus(); }

 private:
  wire::FrameResponder& inner_;
  device::ManualClock& clock_;
};

// Packed ASCII, four 6-bit characters in three bytes (upper case, 0x20 to 0x5F).
Bytes Packed(std::string text, std::size_t characters) {
  text.resize(characters, ' ');
  Bytes packed;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t bits = 0;
    for (std::size_t j = 0; j < 4; ++j) bits = (bits << 6) | (text[i + j] & 0x3F);
    packed.push_back(static_cast<std::uint8_t>(bits >> 16));
    packed.push_back(static_cast<std::uint8_t>(bits >> 8));
    packed.push_back(static_cast<std::uint8_t>(bits));
  }
  return packed;
}

std::string Tag(std::size_t index) {
  char tag[16];
  std::snprintf(tag, sizeof tag, "FT-%05zu", index + 1);
  return tag;
}

struct Tally {
  std::atomic<std::size_t> requests{0};
  std::atomic<std::size_t> lost{0};
  std::atomic<std::size_t> wrong{0};
};

class SoakClient {
 public:
  SoakClient(std::uint16_t port, std::vector<std::size_t> devices, std::size_t number, Tally& tally)
      : devices_(std::move(devices)), number_(number), tally_(tally) {
    hartip::ClientOptions options;
    options.port = port;
    options.timeout = std::chrono::milliseconds(5000);
    options.retries = 0;
    client_ = std::make_unique<hartip::Client>(options);
  }

  void Run(const std::atomic<bool>& stop) {
    for (std::size_t turn = 0; !stop.load(); ++turn) {
      Turn(devices_[turn % devices_.size()], turn);
    }
  }

 private:
  // The reply data of one request; nothing when it was lost.
  std::optional<Bytes> Ask(std::size_t device, std::uint8_t command, Bytes data) {
    wire::Frame frame;
    frame.address =
        wire::DeviceLongAddress(17, 83, kFirstDeviceId + static_cast<std::uint32_t>(device));
    frame.address[0] |= wire::kPrimaryMaster;
    frame.command = command;
    frame.data = std::move(data);
    ++tally_.requests;
    try {
      const hartip::Message reply =
          client_->Request(hartip::MessageId::PassThrough, wire::EncodeFrame(frame), "soak");
      const wire::DecodedFrame decoded = wire::DecodeFrame(reply.body);
      if (decoded.error != wire::FrameError::None || decoded.frame.command != command ||
          !wire::SameDevice(decoded.frame.address, frame.address) ||
          decoded.frame.data.size() < 2) {
        Wrong(device, command, "not a reply to the request");
        return Bytes{};
      }
      return decoded.frame.data;
    } catch (const wire::LinkError& error) {
      ++tally_.lost;
      std::fprintf(stderr, "lost: device %zu, command %u: %s\n", device + 1, command, error.what());
      return std::nullopt;
    }
  }

  void Wrong(std::size_t device, std::uint8_t command, const char* what) {
    if (++tally_.wrong <= 10) {
      std::fprintf(stderr, "wrong: device %zu, command %u: %s\n", device + 1, command, what);
    }
  }

  void Turn(std::size_t device, std::size_t turn) {
    char text[32];
    std::snprintf(text, sizeof text, "C%02zuT%011zu", number_ % 100, turn % 100'000'000'000);
    const Bytes tag = Packed(Tag(device), 8);
    const Bytes descriptor = Packed(text, 16);
    const Bytes date = {15, 3, 124};
    Bytes written = tag;
    written.insert(written.end(), descriptor.begin(), descriptor.end());
    written.insert(written.end(), date.begin(), date.end());

    if (auto reply = Ask(device, 18, written); reply && !reply->empty()) {
      if ((*reply)[0] != 0) Wrong(device, 18, "write refused");
      if (((*reply)[1] & kConfigurationChanged) == 0) Wrong(device, 18, "no change flagged");
    }
    if (auto reply = Ask(device, 13, {}); reply && !reply->empty()) {
      if ((*reply)[0] != 0 || Bytes(reply->begin() + 2, reply->end()) != written) {
        Wrong(device, 13, "not what was written");
      }
    }
    if (auto reply = Ask(device, 38, {}); reply && !reply->empty()) {
      if ((*reply)[0] != 0 || ((*reply)[1] & kConfigurationChanged) != 0) {
        Wrong(device, 38, "change flag not cleared");
      }
    }
    if (auto reply = Ask(device, 0, {}); reply && !reply->empty()) {
      const std::uint32_t id = kFirstDeviceId + static_cast<std::uint32_t>(device);
      if ((*reply)[0] != 0 || reply->size() < 14 || (*reply)[11] != ((id >> 16) & 0xFF) ||
          (*reply)[12] != ((id >> 8) & 0xFF) || (*reply)[13] != (id & 0xFF)) {
        Wrong(device, 0, "another device's identity");
      }
    }
    if (auto reply = Ask(device, 3, {}); reply && !reply->empty()) {
      if ((*reply)[0] != 0 || reply->size() < 2 + 4 + 5) Wrong(device, 3, "no process values");
    }
  }

  std::vector<std::size_t> devices_;
  std::size_t number_;
  Tally& tally_;
  std::unique_ptr<hartip::Client> client_;
};

std::size_t Option(int argc, char** argv, const std::string& name, std::size_t fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] == name) return static_cast<std::size_t>(std::strtoull(argv[i + 1], nullptr, 10));
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t seconds = Option(argc, argv, "--seconds", 60);
  const std::size_t device_count = Option(argc, argv, "--devices", 1000);
  const std::size_t client_count = Option(argc, argv, "--clients", 16);
  if (device_count == 0 || client_count == 0 || client_count > device_count) {
    std::fprintf(stderr, "ddc_plant_soak: --clients must lie between 1 and --devices\n");
    return 2;
  }

  frame::DDDataModel component;
  device::Plant plant(component);
  for (std::size_t i = 0; i < device_count; ++i) {
    device::SimulatedDevice& added = plant.Add();
    added.Set("tag", host::Variant::Text(Tag(i)));
    added.Set("device_id", host::Variant::Long(static_cast<std::int32_t>(kFirstDeviceId + i)));
  }
  device::ManualClock clock;
  plant.Start(clock);
  device::PlantResponder plant_responder(plant);
  SteppingResponder responder(plant_responder, clock);
  hartip::ServerOptions options;
  options.port = 0;
  options.limits.max_sessions = client_count;
  options.limits.max_sessions_per_address = client_count;
  hartip::Server server(responder, options);
  std::thread serving([&] { server.Run(); });

  Tally tally;
  std::atomic<bool> stop{false};
  std::vector<std::thread> clients;
  for (std::size_t c = 0; c < client_count; ++c) {
    std::vector<std::size_t> share;
    for (std::size_t d = c; d < device_count; d += client_count) share.push_back(d);
    clients.emplace_back([&, c, share] {
      SoakClient client(server.endpoint().port, share, c, tally);
      client.Run(stop);
    });
  }
  const auto start = std::chrono::steady_clock::now();
  // Warm-up: every device answered a few turns, every definition the turns need is cached.
  const auto warm = start + std::chrono::seconds(seconds) / 4;
  std::this_thread::sleep_until(warm);
  const std::size_t heap_after_warm_up = LiveHeapBytes();
  const std::size_t requests_after_warm_up = tally.requests.load();
  std::this_thread::sleep_until(start + std::chrono::seconds(seconds));
  const std::size_t heap_at_end = LiveHeapBytes();
  const std::size_t requests_at_end = tally.requests.load();
  stop = true;
  for (std::thread& client : clients) client.join();
  server.Stop();
  serving.join();

  const double measured =
      std::chrono::duration<double>(std::chrono::seconds(seconds) * 3 / 4).count();
  const double growth = static_cast<double>(heap_at_end) - static_cast<double>(heap_after_warm_up);
  std::printf(
      "ddc_plant_soak: %zu devices, %zu clients, %zu s: %zu requests (%.0f a second after the "
      "warm-up), %zu lost, %zu wrong; live heap %.1f MiB after the warm-up, %+.1f KiB at the end\n",
      device_count, client_count, seconds, tally.requests.load(),
      static_cast<double>(requests_at_end - requests_after_warm_up) / measured, tally.lost.load(),
      tally.wrong.load(), static_cast<double>(heap_after_warm_up) / (1024.0 * 1024.0),
      growth / 1024.0);
  const device::CommandCache& cache = plant.definitions().command_cache();
  std::printf("ddc_plant_soak: command definitions: %zu computed, %zu from the cache\n",
              cache.misses(), cache.hits());
  const bool grew = heap_at_end > heap_after_warm_up + kHeapSlack;
  if (grew) std::fprintf(stderr, "ddc_plant_soak: the live heap grew after the warm-up\n");
  return tally.lost.load() == 0 && tally.wrong.load() == 0 && !grew ? 0 : 1;
}
