// ddc_plant_load: `ddhost serve`'s server side by side with the floor of the network, a bare C++
// UDP echo server, in the same run on loopback. Clients (each a thread with a UDP socket of its
// own and one request in flight) send ready-made messages for a fixed time and time every round
// trip; the echo server gets datagrams of the same size as the pass-through requests. Reported
// per command (0, 3, 174), per number of clients (1, 16) and per number of devices (1, 1000; a
// client asks the devices in turn, so every request finds another device's values in the shared
// model): the median and 99th-percentile round trip and the throughput, each with its ratio to
// the floor. The devices' process runs on the wall clock, as with `ddhost serve`.
//
//   ddc_plant_load [--seconds S]      (each measurement; 2 by default)
//
// docs/benchmarks.md#the-plant-against-the-floor shows the figures.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/server_thread.h"
#include "frame/dd_data_model.h"
#include "tools/hartio/hartip/hartip_message.h"
#include "tools/hartio/hartip/server.h"
#include "tools/hartio/wire/frame.h"
#include "tools/simdevice/device_clock.h"
#include "tools/simdevice/plant.h"
#include "tools/simdevice/plant_responder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kFirstDeviceId = 104017;

int UdpSocket() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) std::abort();
  return fd;
}

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

// The floor: every datagram goes straight back to its sender.
class EchoServer {
 public:
  EchoServer() : fd_(UdpSocket()) {
    sockaddr_in address = Loopback(0);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~EchoServer() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  std::uint16_t port() const { return port_; }

 private:
  void Run() {
    std::uint8_t buffer[1024];
    while (!stop_) {
      pollfd fd{fd_, POLLIN, 0};
      if (::poll(&fd, 1, 100) <= 0) continue;
      sockaddr_storage from{};
      socklen_t length = sizeof from;
      const ssize_t n =
          ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
      if (n > 0) {
        ::sendto(fd_, buffer, static_cast<std::size_t>(n), 0, reinterpret_cast<sockaddr*>(&from),
                 length);
      }
    }
  }

  int fd_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A plant of `count` devices served as `ddhost serve --devices count` serves it.
class PlantServer {
 public:
  explicit PlantServer(std::size_t count) : plant_(component_) {
    for (std::size_t i = 0; i < count; ++i) {
      plant_.Add().Set("device_id",
                       host::Variant::Long(static_cast<std::int32_t>(kFirstDeviceId + i)));
    }
    plant_.Start(clock_);
    responder_ = std::make_unique<device::PlantResponder>(plant_);
    hartip::ServerOptions options;
    options.limits.max_sessions = 64;
    options.limits.max_sessions_per_address = 64;
    served_ = std::make_unique<bench::ServerThread>(*responder_, options);
  }
  std::uint16_t port() const { return served_->port(); }

 private:
  frame::DDDataModel component_;
  device::WallClock clock_;
  device::Plant plant_;
  std::unique_ptr<device::PlantResponder> responder_;
  std::unique_ptr<bench::ServerThread> served_;
};

struct Figures {
  double median_us = 0;
  double p99_us = 0;
  double per_second = 0;
  std::size_t failed = 0;
};

// One client: a socket of its own, the messages it sends in turn (sequence numbers patched in).
class LoadClient {
 public:
  LoadClient(std::uint16_t port, std::vector<Bytes> messages, bool initiate)
      : fd_(UdpSocket()), server_(Loopback(port)), messages_(std::move(messages)) {
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&server_), sizeof server_) != 0) std::abort();
    if (initiate) {
      const Bytes body = hartip::EncodeSessionParameters({hartip::kPrimaryHost, 600'000});
      const Bytes message = hartip::EncodeMessage(hartip::MessageType::Request,
                                                  hartip::MessageId::SessionInitiate, 0, 0, body);
      if (!RoundTrip(message)) std::abort();
    }
  }
  ~LoadClient() { ::close(fd_); }

  void Run(Clock::time_point end) {
    latencies_.reserve(1 << 18);
    for (std::uint16_t sequence = 1; Clock::now() < end; ++sequence) {
      Bytes& message = messages_[sequence % messages_.size()];
      message[4] = static_cast<std::uint8_t>(sequence >> 8);
      message[5] = static_cast<std::uint8_t>(sequence);
      const auto start = Clock::now();
      if (!RoundTrip(message)) {
        ++failed_;
        continue;
      }
      latencies_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
  }
  const std::vector<double>& latencies() const { return latencies_; }
  std::size_t failed() const { return failed_; }

 private:
  bool RoundTrip(const Bytes& message) {
    if (::send(fd_, message.data(), message.size(), 0) < 0) return false;
    pollfd fd{fd_, POLLIN, 0};
    if (::poll(&fd, 1, 1000) <= 0) return false;
    std::uint8_t reply[1024];
    const ssize_t n = ::recv(fd_, reply, sizeof reply, 0);
    return n >= static_cast<ssize_t>(hartip::kHeaderSize) && reply[4] == message[4] &&
           reply[5] == message[5];
  }

  int fd_;
  sockaddr_in server_;
  std::vector<Bytes> messages_;
  std::vector<double> latencies_;
  std::size_t failed_ = 0;
};

Figures Measure(std::uint16_t port, const std::vector<Bytes>& messages, std::size_t clients,
                bool initiate, double seconds) {
  std::vector<std::unique_ptr<LoadClient>> loads;
  for (std::size_t c = 0; c < clients; ++c) {
    // Each client starts at another device, so that 16 clients spread over the plant.
    std::vector<Bytes> own = messages;
    std::rotate(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(c * 61 % own.size()),
                own.end());
    loads.push_back(std::make_unique<LoadClient>(port, std::move(own), initiate));
  }
  const auto start = Clock::now();
  const auto end =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> threads;
  for (auto& load : loads) threads.emplace_back([&load, end] { load->Run(end); });
  for (std::thread& thread : threads) thread.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  Figures figures;
  for (const auto& load : loads) {
    all.insert(all.end(), load->latencies().begin(), load->latencies().end());
    figures.failed += load->failed();
  }
  if (all.empty()) return figures;
  std::sort(all.begin(), all.end());
  figures.median_us = all[all.size() / 2];
  figures.p99_us = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  figures.per_second = static_cast<double>(all.size()) / elapsed;
  return figures;
}

// The pass-through request of `command` to each of `devices` devices.
std::vector<Bytes> Requests(std::uint8_t command, const Bytes& data, std::size_t devices) {
  std::vector<Bytes> messages;
  for (std::size_t i = 0; i < devices; ++i) {
    wire::Frame frame;
    frame.address = wire::DeviceLongAddress(17, 83, kFirstDeviceId + static_cast<std::uint32_t>(i));
    frame.address[0] |= wire::kPrimaryMaster;
    frame.command = command;
    frame.data = data;
    messages.push_back(hartip::EncodeMessage(hartip::MessageType::Request,
                                             hartip::MessageId::PassThrough, 0, 0,
                                             wire::EncodeFrame(frame)));
  }
  return messages;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 2;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--seconds") seconds = std::strtod(argv[i + 1], nullptr);
  }
  struct Command {
    std::uint8_t number;
    Bytes data;
  };
  // Command 174 reads the mass flow (parameter 617, sub-index 1).
  const Command commands[] = {{0, {}}, {3, {}}, {174, {0x02, 0x69, 0x01}}};
  EchoServer echo;
  std::printf(
      "| command | devices | clients | median µs | floor | ratio | p99 µs | floor | ratio | "
      "round trips/s | floor | ratio |\n|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  std::size_t failed = 0;
  for (const std::size_t devices : {std::size_t{1}, std::size_t{1000}}) {
    PlantServer served(devices);
    for (const Command& command : commands) {
      const std::vector<Bytes> requests = Requests(command.number, command.data, devices);
      for (const std::size_t clients : {std::size_t{1}, std::size_t{16}}) {
        // The floor and the server in turns, so that both see the same machine.
        const Figures floor = Measure(echo.port(), {requests.front()}, clients, false, seconds);
        const Figures plant = Measure(served.port(), requests, clients, true, seconds);
        failed += floor.failed + plant.failed;
        std::printf(
            "| %u | %zu | %zu | %.1f | %.1f | %.2f | %.1f | %.1f | %.2f | %.0f | %.0f | %.2f |\n",
            command.number, devices, clients, plant.median_us, floor.median_us,
            plant.median_us / floor.median_us, plant.p99_us, floor.p99_us,
            plant.p99_us / floor.p99_us, plant.per_second, floor.per_second,
            plant.per_second / floor.per_second);
        std::fflush(stdout);
      }
    }
  }
  if (failed > 0) std::printf("\n%zu round trips got no reply in 1 s\n", failed);
  return 0;
}
