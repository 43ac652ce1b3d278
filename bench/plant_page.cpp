// ddc_plant_page: what the plant page's server costs in steady state. For a plant of N devices
// (1,000 and 10,000 by default), every one bursting once a second and one in a hundred with a
// moving process (the others hold a constant flow, so about 1 % of the values change), it starts
// `ddhost serve --plant FILE --burst 1` and `ddhost ui` on it, each a process of its own, waits
// until the page's server has every device read and in burst mode, connects one page's event
// stream, and measures over a window: the ui's CPU time as a share of one core, the bytes the
// page is sent a second, the ui's resident set; and the whole table's size. The memory a device
// costs the ui is the growth of its resident set from the smaller plant to the larger.
//
//   ddc_plant_page [--seconds S] [--devices N ...]   (S: the window, 30 by default)
//
// docs/benchmarks.md#the-plant-page shows the figures.

#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;
using std::chrono::seconds;

// A ddhost program in a process of its own, whose standard output is read line by line.
class Program {
 public:
  explicit Program(std::vector<std::string> arguments) {
    int ends[2];
    if (::pipe(ends) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    arguments.insert(arguments.begin(), DDHOST_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, DDHOST_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) {
      std::abort();
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    output_ = ends[0];
  }
  ~Program() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    ::close(output_);
  }

  // The first line of its output that matches `pattern`, its first group.
  std::string Await(const std::regex& pattern) {
    const Clock::time_point deadline = Clock::now() + seconds(300);
    std::string buffer;
    while (Clock::now() < deadline) {
      pollfd ready{output_, POLLIN, 0};
      if (::poll(&ready, 1, 1000) <= 0) continue;
      char chunk[512];
      const ssize_t n = ::read(output_, chunk, sizeof chunk);
      if (n <= 0) break;
      buffer.append(chunk, static_cast<std::size_t>(n));
      std::smatch match;
      if (std::regex_search(buffer, match, pattern)) return match[1].str();
    }
    std::fprintf(stderr, "ddc_plant_page: the program did not say where it serves\n");
    std::exit(1);
  }

  // CPU time (user and system) in seconds, and the resident set in KiB.
  double CpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which is in parentheses: field 14 and 15 are utime and
    // stime in clock ticks.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
    const double ticks = std::stod(values[11]) + std::stod(values[12]);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }
  double ResidentKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
    }
    return 0;
  }

 private:
  pid_t pid_ = 0;
  int output_ = -1;
};

// A plant file of `devices` lines: one in a hundred with the factory's moving process, the others
// with a constant flow and no noise.
std::string WritePlant(int devices) {
  const std::string path = "/tmp/ddc_plant_page." + std::to_string(::getpid()) + "." +
                           std::to_string(devices) + ".plant";
  std::ofstream file(path);
  for (int n = 1; n <= devices; ++n) {
    file << "- - - -";
    if (n % 100 != 1) file << " process.flow_profile=constant process.flow_noise=0";
    file << "\n";
  }
  return path;
}

struct Figures {
  int devices = 0;
  double table_bytes = 0;
  double cpu_share = 0;
  double bytes_per_second = 0;
  double rows_per_second = 0;
  double resident_kib = 0;
  double serve_cpu_share = 0;
  double bursts_per_second = 0;  // burst messages the ui took
};

Figures Measure(int devices, int window_s) {
  Figures figures;
  figures.devices = devices;
  const std::string plant = WritePlant(devices);
  Program serve({"serve", "--plant", plant, "--burst", "1", "--port", "0"});
  const std::string server_port = serve.Await(std::regex("127\\.0\\.0\\.1:([0-9]+) \\("));
  Program ui({"ui", "--device", "hartip://127.0.0.1:" + server_port, "--port", "0"});
  const int port = std::stoi(ui.Await(std::regex("http://127\\.0\\.0\\.1:([0-9]+)/")));
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(60, 0);

  // Steady state: every device read and in burst mode.
  json table;
  const Clock::time_point deadline = Clock::now() + seconds(600);
  for (;;) {
    const auto answer = client.Get("/api/plant");
    if (answer && answer->status == 200) {
      table = json::parse(answer->body);
      const json& rotation = table["rotation"];
      bool all_read = table["rows"].size() == static_cast<std::size_t>(devices);
      for (const json& row : table["rows"]) all_read = all_read && !row[8].is_null();
      if (all_read && rotation["bursting"].get<int>() == devices) {
        figures.table_bytes = static_cast<double>(answer->body.size());
        break;
      }
    }
    if (Clock::now() > deadline) {
      std::fprintf(stderr, "ddc_plant_page: the plant of %d did not settle\n", devices);
      std::exit(1);
    }
    std::this_thread::sleep_for(seconds(2));
  }

  // One page listens from the version it holds.
  std::atomic<std::uint64_t> bytes{0};
  std::atomic<std::uint64_t> rows{0};
  std::atomic<bool> stop{false};
  std::thread page([&] {
    httplib::Client events("127.0.0.1", port);
    events.set_read_timeout(60, 0);
    std::string pending;
    events.Get("/api/plant/events?since=" + std::to_string(table["version"].get<std::uint64_t>()),
               [&](const char* data, std::size_t length) {
                 bytes += length;
                 pending.append(data, length);
                 for (std::size_t end; (end = pending.find("\n\n")) != std::string::npos;) {
                   const std::size_t at = pending.find("data: ");
                   if (at < end) {
                     const json event = json::parse(pending.substr(at + 6, end - at - 6));
                     if (event.contains("rows")) rows += event["rows"].size();
                   }
                   pending.erase(0, end + 2);
                 }
                 return !stop;
               });
  });
  std::this_thread::sleep_for(seconds(5));  // the page's first events, and the warm-up

  const auto bursts_taken = [&client] {
    const auto answer = client.Get("/api/plant");
    return answer ? json::parse(answer->body)["rotation"]["bursts"].get<double>() : 0.0;
  };
  const double bursts_before = bursts_taken();
  const double cpu_before = ui.CpuSeconds();
  const double serve_before = serve.CpuSeconds();
  const std::uint64_t bytes_before = bytes;
  const std::uint64_t rows_before = rows;
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(seconds(window_s));
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  figures.cpu_share = (ui.CpuSeconds() - cpu_before) / elapsed;
  figures.serve_cpu_share = (serve.CpuSeconds() - serve_before) / elapsed;
  figures.bytes_per_second = static_cast<double>(bytes - bytes_before) / elapsed;
  figures.rows_per_second = static_cast<double>(rows - rows_before) / elapsed;
  figures.resident_kib = ui.ResidentKiB();
  figures.bursts_per_second = (bursts_taken() - bursts_before) / elapsed;
  stop = true;
  page.join();
  std::remove(plant.c_str());
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  int window_s = 30;
  std::vector<int> plants;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--seconds" && i + 1 < argc) {
      window_s = std::atoi(argv[++i]);
    } else if (argument == "--devices" && i + 1 < argc) {
      plants.push_back(std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: ddc_plant_page [--seconds S] [--devices N ...]\n");
      return 2;
    }
  }
  if (plants.empty()) plants = {1000, 10000};
  std::printf(
      "| devices | burst messages taken a second | ui CPU, share of a core | bytes to the page a "
      "second | rows a second | whole table | ui resident | serve CPU |\n"
      "|---|---|---|---|---|---|---|---|\n");
  std::vector<Figures> all;
  for (const int devices : plants) {
    const Figures f = Measure(devices, window_s);
    all.push_back(f);
    std::printf("| %d | %.0f | %.2f %% | %.0f | %.1f | %.0f kB | %.1f MiB | %.1f %% |\n", f.devices,
                f.bursts_per_second, 100 * f.cpu_share, f.bytes_per_second, f.rows_per_second,
                f.table_bytes / 1000, f.resident_kib / 1024, 100 * f.serve_cpu_share);
    std::fflush(stdout);
  }
  if (all.size() >= 2) {
    const Figures& small = all.front();
    const Figures& large = all.back();
    std::printf("\nui resident set a further device: %.2f KiB (%d to %d devices)\n",
                (large.resident_kib - small.resident_kib) / (large.devices - small.devices),
                small.devices, large.devices);
  }
  return 0;
}
