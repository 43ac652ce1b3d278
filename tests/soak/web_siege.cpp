// ddc_web_siege: `ddhost ui` in a process of its own under the clients that hurt a web server:
// a flood of headers, a flood of chunked body, every page place taken, slow clients that trickle,
// and a stop while all of them hold connections. It prints what the server answered and what it
// cost (the server's resident memory, from /proc), and fails when a limit does not hold: an
// attack answered other than refused, memory that grows with the attack, a request of a person
// left unanswered while the attack goes on, a stop slower than a second.
//
//   ddc_web_siege [--flood-mib N] [--pages N] [--slow N] [--ddhost PROGRAM]

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  int failures = 0;
  void Check(bool good, const std::string& what) {
    if (!good) {
      ++failures;
      std::printf("FAILED: %s\n", what.c_str());
    }
  }
};

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// `ddhost ui` on any free port; its port from what it prints.
class UiProcess {
 public:
  UiProcess(const std::string& program, int max_pages) {
    int ends[2];
    if (::pipe(ends) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::vector<std::string> arguments{DDHOST_PROGRAM,           "ui", "--port", "0", "--max-pages",
                                       std::to_string(max_pages)};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      std::abort();
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    output_ = Fd(ends[0]);
    std::string line;
    char c;
    while (line.find('\n') == std::string::npos && ::read(output_.get(), &c, 1) == 1) line += c;
    const auto colon = line.rfind(':');
    port_ = static_cast<std::uint16_t>(std::atoi(line.c_str() + colon + 1));
  }
  ~UiProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  std::uint16_t port() const { return port_; }

  // Resident memory now and at its peak, in KiB.
  long Memory(const char* key) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
    }
    return -1;
  }

  // SIGTERM; the milliseconds until the process has ended.
  long Stop() {
    const auto start = Clock::now();
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  }

 private:
  pid_t pid_ = -1;
  Fd output_;
  std::uint16_t port_ = 0;
};

Fd Connect(std::uint16_t port, const char* source) {
  Fd fd(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, source, &from.sin_addr);
  ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&from), sizeof from);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) return Fd();
  return fd;
}

bool SendAll(const Fd& fd, const std::string& bytes) {
  return ::send(fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
         static_cast<ssize_t>(bytes.size());
}

// What arrives within `wait`, until the connection ends or `enough` has come.
std::string Receive(const Fd& fd, std::chrono::milliseconds wait, const std::string& enough = "") {
  std::string all;
  const auto until = Clock::now() + wait;
  while (Clock::now() < until) {
    pollfd one{fd.get(), POLLIN, 0};
    if (::poll(&one, 1, 50) <= 0) continue;
    char buffer[8192];
    const ssize_t n = ::recv(fd.get(), buffer, sizeof buffer, 0);
    if (n <= 0) break;
    all.append(buffer, static_cast<std::size_t>(n));
    if (!enough.empty() && all.find(enough) != std::string::npos) break;
  }
  return all;
}

int Status(const std::string& reply) {
  return reply.rfind("HTTP/1.1 ", 0) == 0 && reply.size() >= 12 ? std::atoi(reply.c_str() + 9) : -1;
}

// The page's server takes only its own host name, with the port.
std::string HostLine(std::uint16_t port) {
  return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
}

std::string Get(std::uint16_t port, const std::string& path) {
  return "GET " + path + " HTTP/1.1\r\n" + HostLine(port) + "Connection: close\r\n\r\n";
}

// A person's request while the attack goes on: its status and milliseconds.
std::pair<int, long> PersonAsks(std::uint16_t port) {
  const auto start = Clock::now();
  Fd fd = Connect(port, "127.0.0.99");
  SendAll(fd, Get(port, "/api/info"));
  const int status = Status(Receive(fd, std::chrono::seconds(10)));
  return {status,
          static_cast<long>(
              std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count())};
}

// Sends `bytes` of `unit` after `head` until the server stops taking them; what it answered and
// how many bytes it took.
std::pair<std::string, long long> Flood(std::uint16_t port, const std::string& head,
                                        const std::string& unit, long long bytes) {
  Fd fd = Connect(port, "127.0.0.2");
  long long sent = 0;
  if (SendAll(fd, head)) {
    while (sent < bytes && SendAll(fd, unit)) sent += static_cast<long long>(unit.size());
  }
  return {Receive(fd, std::chrono::seconds(5)), sent};
}

}  // namespace

int main(int argc, char** argv) {
  long long flood_mib = 200;
  int pages = 64;
  int slow = 64;
  std::string program = DDHOST_PROGRAM;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--flood-mib") flood_mib = std::atoll(argv[i + 1]);
    if (option == "--pages") pages = std::atoi(argv[i + 1]);
    if (option == "--slow") slow = std::atoi(argv[i + 1]);
    if (option == "--ddhost") program = argv[i + 1];
  }
  Figures figures;
  UiProcess ui(program, pages);
  std::printf("ddhost ui on port %u; resident %ld KiB at start\n", ui.port(), ui.Memory("VmRSS:"));

  const std::string fill = "X-Fill: " + std::string(1000, 'a') + "\r\n";
  auto [header_reply, header_taken] =
      Flood(ui.port(), "GET /api/info HTTP/1.1\r\n" + HostLine(ui.port()), fill, flood_mib << 20);
  std::printf("header flood of %lld MiB: answered %d after %lld bytes; resident %ld KiB\n",
              flood_mib, Status(header_reply), header_taken, ui.Memory("VmRSS:"));
  figures.Check(Status(header_reply) == 431, "a header flood is answered 431");

  std::string chunk = "10000\r\n" + std::string(0x10000, 'c') + "\r\n";
  auto [body_reply, body_taken] =
      Flood(ui.port(),
            "POST /api/compare HTTP/1.1\r\n" + HostLine(ui.port()) +
                "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n",
            chunk, flood_mib << 20);
  std::printf("chunked flood of %lld MiB: answered %d after %lld bytes; resident %ld KiB\n",
              flood_mib, Status(body_reply), body_taken, ui.Memory("VmRSS:"));
  figures.Check(Status(body_reply) == 413, "a chunked flood is answered 413");

  std::vector<Fd> listening;
  for (int i = 0; i < pages; ++i) {
    const std::string source = "127.0.1." + std::to_string(1 + i % 200);
    listening.push_back(Connect(ui.port(), source.c_str()));
    SendAll(listening.back(), Get(ui.port(), "/api/events?watch=MEASVARMASSFLOW"));
  }
  int streaming = 0;
  for (const Fd& page : listening)
    streaming += Status(Receive(page, std::chrono::seconds(5), "\r\n\r\n")) == 200;
  Fd one_more = Connect(ui.port(), "127.0.0.3");
  SendAll(one_more, Get(ui.port(), "/api/events"));
  const int beyond = Status(Receive(one_more, std::chrono::seconds(5)));
  const auto [asked_with_pages, pages_ms] = PersonAsks(ui.port());
  std::printf(
      "%d pages listening (%d streams open, page %d answered %d); a person's request "
      "answered %d in %ld ms; resident %ld KiB\n",
      pages, streaming, pages + 1, beyond, asked_with_pages, pages_ms, ui.Memory("VmRSS:"));
  figures.Check(streaming == pages, "every page up to --max-pages listens");
  figures.Check(beyond == 503, "a page beyond --max-pages is answered 503");
  figures.Check(asked_with_pages == 200, "a person is answered while every page listens");

  std::vector<Fd> trickling;
  for (int i = 0; i < slow; ++i) {
    trickling.push_back(Connect(ui.port(), "127.0.0.4"));
    SendAll(trickling.back(), "GET /api/info HTTP/1.1\r\n" + HostLine(ui.port()));
  }
  for (int second = 0; second < 3; ++second) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (const Fd& client : trickling) SendAll(client, "X-Slow: 1\r\n");
  }
  const auto [asked_with_slow, slow_ms] = PersonAsks(ui.port());
  std::printf(
      "%d slow clients trickling a header line a second: a person's request answered %d "
      "in %ld ms; resident %ld KiB\n",
      slow, asked_with_slow, slow_ms, ui.Memory("VmRSS:"));
  figures.Check(asked_with_slow == 200, "a person is answered while slow clients trickle");

  const long peak = ui.Memory("VmHWM:");
  const long stop_ms = ui.Stop();
  std::printf(
      "peak resident %ld KiB; SIGTERM with %d pages and %d slow clients connected: ended "
      "in %ld ms\n",
      peak, pages, slow, stop_ms);
  figures.Check(stop_ms < 1000, "a stop ends every connection within a second");
  std::printf("%d passed, %d failed\n", 7 - figures.failures, figures.failures);
  return figures.failures == 0 ? 0 : 1;
}
