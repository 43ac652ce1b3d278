// The store against a crash at any moment: `ddhost serve --store FILE` in a process of its own,
// a client that writes the device's message (command 17) as fast as the server answers, and a
// SIGKILL at a random moment. After each kill the server starts again from the store, which
// must read back whole and hold every write the client saw acknowledged: the message read back
// (command 12) is the last acknowledged one, or the one that was on its way when the server died.
//
//   ddc_store_kill_soak [--rounds N] [--seed S]
//
// Prints the counts: rounds, writes acknowledged, rounds that kept the write on its way.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/hartip_link.h"
#include "tools/hartio/wire/hart_link.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

struct Server {
  pid_t pid = 0;
  std::uint16_t port = 0;
};

// Starts `ddhost serve --store` and reads its port from its first line.
std::optional<Server> Start(const std::string& store) {
  int ends[2];
  if (::pipe(ends) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  // Its warning on every start says nothing new here.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> arguments = {DDHOST_PROGRAM, "serve", "--port", "0", "--store", store};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  Server server;
  const int spawned =
      ::posix_spawn(&server.pid, DDHOST_PROGRAM, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  std::string line;
  char c = 0;
  while (spawned == 0 && ::read(ends[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(ends[0]);
  std::smatch port;
  if (!std::regex_search(line, port, std::regex(R"(127\.0\.0\.1:(\d+))"))) {
    std::fprintf(stderr, "the server did not start: %s\n", line.c_str());
    return std::nullopt;
  }
  server.port = static_cast<std::uint16_t>(std::stoi(port[1].str()));
  return server;
}

// A message of 32 characters from HART's 6-bit set, packed into 24 bytes.
std::vector<std::uint8_t> Packed(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.size() * 6 / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned code = static_cast<unsigned char>(text[i]) & 0x3F;
    for (int bit = 5; bit >= 0; --bit) {
      const std::size_t at = i * 6 + static_cast<std::size_t>(5 - bit);
      if ((code >> bit) & 1) bytes[at / 8] |= static_cast<std::uint8_t>(0x80 >> (at % 8));
    }
  }
  return bytes;
}

std::string Message(int round, int write) {
  char text[40];
  std::snprintf(text, sizeof text, "ROUND %05d WRITE %06d        ", round, write);
  return std::string(text, 32);
}

hartip::ClientOptions Options(std::uint16_t port) {
  hartip::ClientOptions options;
  options.transport = hartip::Transport::Tcp;
  options.port = port;
  options.timeout = 2000ms;
  options.retries = 0;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 200;
  unsigned seed = 2026;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--rounds") rounds = std::atoi(argv[i + 1]);
    if (option == "--seed") seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ddc-store-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string store = (folder / "device.store").string();
  std::mt19937 random(seed);
  std::optional<std::string> acknowledged;
  std::optional<std::string> in_flight;  // sent, its answer not seen
  long writes = 0;
  int kept_in_flight = 0;
  int failures = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::optional<Server> server = Start(store);
    if (!server) return 1;
    {
      hartip::HartIpLink link(Options(server->port));
      // Every write acknowledged before the last kill is there.
      const std::optional<std::vector<std::uint8_t>> read = link.Answer(12, {});
      if (acknowledged) {
        const std::vector<std::uint8_t> got(read->begin() + 2, read->end());
        if (in_flight && got == Packed(*in_flight)) {
          // The write on its way when the server died was kept: it is the last one now.
          ++kept_in_flight;
          acknowledged = in_flight;
        } else if (got != Packed(*acknowledged)) {
          std::fprintf(stderr, "round %d: the message read back is not %s\n", round,
                       acknowledged->c_str());
          ++failures;
        }
      }
      in_flight.reset();
      // Writes until the kill comes, at a random moment.
      std::uniform_int_distribution<int> delay_ms(5, 300);
      const auto kill_at =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(delay_ms(random));
      std::thread killer([&] {
        std::this_thread::sleep_until(kill_at);
        ::kill(server->pid, SIGKILL);
      });
      for (int write = 0;; ++write) {
        const std::string text = Message(round, write);
        in_flight = text;
        try {
          const std::optional<std::vector<std::uint8_t>> reply = link.Answer(17, Packed(text));
          if (!reply || reply->empty() || (*reply)[0] != 0) break;
          acknowledged = text;
          in_flight.reset();
          ++writes;
        } catch (const wire::LinkError&) {
          break;  // the server is gone
        }
      }
      killer.join();
    }
    ::waitpid(server->pid, nullptr, 0);
  }
  std::filesystem::remove_all(folder);
  std::printf(
      "%d rounds, %ld writes acknowledged, every one found after its kill; %d rounds kept "
      "the write on its way; %d failures\n",
      rounds, writes, kept_in_flight, failures);
  return failures == 0 ? 0 : 1;
}
