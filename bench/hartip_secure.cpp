// ddc_hartip_secure: what HART-IP version 2's security costs. In one run it measures
//  - round trips of commands 0 and 3 through TLS and DTLS against plain TCP and UDP to the same
//    kind of server, the requests of both interleaved, as medians and their ratio;
//  - sessions opened and closed a second (TCP connect, session initiate, TLS handshake, close);
//  - the server's memory per TLS session and per plain TCP session, and 1,000 TLS sessions open
//    at once (the server's limits raised for the run), each answering a request.
// The servers run in a child process of their own, so that their memory is theirs alone. All of
// it runs on one core: on a loopback round trip, where the scheduler puts three processes on two
// cores moves the medians by a factor of two from run to run, and on one core the round trip is
// the work of both ends and the two switches between them.
//
//   ddc_hartip_secure
//
// docs/benchmarks.md#hart-ip-version-2 shows the figures.

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/forked_server.h"
#include "tests/support/hartip_link.h"
#include "tools/hartio/hartip/client.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kKey = "00112233445566778899aabbccddeeff";
constexpr std::size_t kConcurrent = 1000;
constexpr int kRoundTrips = 5000;

using Served = bench::ForkedServer;

// A server with keys when `keys` is given.
Served StartServer(const std::string& keys) {
  hartip::ServerOptions options;
  options.limits.max_sessions = options.limits.max_sessions_per_address = 1024;
  options.max_connections = options.max_connections_per_address = 1024;
  if (!keys.empty()) {
    options.keys = std::make_shared<const hartip::PskKeys>(hartip::ReadKeyFile(keys));
  }
  return bench::ForkServer(options);
}

// The resident set of a process, in kB.
long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

hartip::ClientOptions Options(std::uint16_t port, hartip::Transport transport,
                              const std::string& keys) {
  hartip::ClientOptions options;
  options.port = port;
  options.transport = transport;
  options.secure = !keys.empty();
  options.keys_path = keys;
  return options;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void RoundTrips(const Served& plain, const Served& secure, const std::string& keys) {
  std::printf("round trips (median µs, %d each, interleaved)\n", kRoundTrips);
  for (const auto& [name, transport] : {std::pair{"TCP / TLS", hartip::Transport::Tcp},
                                        std::pair{"UDP / DTLS", hartip::Transport::Udp}}) {
    hartip::HartIpLink clear(Options(plain.port, transport, ""));
    hartip::HartIpLink secured(Options(secure.port, transport, keys));
    for (const std::int32_t command : {0, 3}) {
      std::vector<double> clear_us, secured_us;
      const auto time = [&](hartip::HartIpLink& link, std::vector<double>& into) {
        const auto start = Clock::now();
        link.Answer(command, {});
        into.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      };
      // Each goes first every other time, so that neither gains from the other's wake-up.
      for (int i = 0; i < kRoundTrips; ++i) {
        if (i % 2 == 0) {
          time(clear, clear_us);
          time(secured, secured_us);
        } else {
          time(secured, secured_us);
          time(clear, clear_us);
        }
      }
      const double a = Median(clear_us), b = Median(secured_us);
      std::printf("  %-10s command %d: %7.1f  %7.1f  ratio %.2f\n", name, command, a, b, b / a);
    }
  }
}

void SessionsPerSecond(const Served& plain, const Served& secure, const std::string& keys) {
  for (const auto& [name, port, with] :
       {std::tuple{"plain TCP", plain.port, std::string()}, std::tuple{"TLS", secure.port, keys}}) {
    int opened = 0;
    const auto end = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < end) {
      hartip::Client client(Options(port, hartip::Transport::Tcp, with));
      ++opened;
    }
    std::printf("sessions opened and closed a second, %s: %.0f\n", name, opened / 3.0);
  }
}

void Concurrent(const Served& served, const std::string& keys, const char* name) {
  std::vector<std::unique_ptr<hartip::HartIpLink>> links;
  links.push_back(
      std::make_unique<hartip::HartIpLink>(Options(served.port, hartip::Transport::Tcp, keys)));
  const long before = ResidentKb(served.pid);
  const auto start = Clock::now();
  while (links.size() < kConcurrent) {
    links.push_back(
        std::make_unique<hartip::HartIpLink>(Options(served.port, hartip::Transport::Tcp, keys)));
  }
  const double opening = std::chrono::duration<double>(Clock::now() - start).count();
  std::size_t answered = 0;
  for (auto& link : links) answered += link->Answer(0, {}).has_value() ? 1 : 0;
  const long after = ResidentKb(served.pid);
  std::printf(
      "%zu %s sessions at once: opened in %.2f s, %zu answered; server %ld kB, %.1f kB a session\n",
      links.size(), name, opening, answered, after,
      static_cast<double>(after - before) / static_cast<double>(kConcurrent - 1));
}

}  // namespace

int main() {
  cpu_set_t one_core;
  CPU_ZERO(&one_core);
  CPU_SET(0, &one_core);
  ::sched_setaffinity(0, sizeof one_core, &one_core);
  char folder[] = "/tmp/ddc-secure-XXXXXX";
  if (::mkdtemp(folder) == nullptr) return 1;
  const std::string keys = std::string(folder) + "/keys";
  std::ofstream(keys) << "host1 " << kKey << "\n";
  ::chmod(keys.c_str(), 0600);
  const Served plain = StartServer("");
  const Served secure = StartServer(keys);
  RoundTrips(plain, secure, keys);
  SessionsPerSecond(plain, secure, keys);
  Concurrent(plain, "", "plain TCP");
  Concurrent(secure, keys, "TLS");
  plain.Stop();
  secure.Stop();
  std::remove(keys.c_str());
  ::rmdir(folder);
  return 0;
}
