// ddhost writing its capture (--pcap) to a FIFO that a packet viewer reads live: a FIFO that no
// program reads yet is waited for after a note, and a viewer that is closed ends the capture with
// a note while serving goes on.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/component_module.h"
#include "support/ddhost_call.h"
#include "support/ddhost_program.h"
#include "support/hartip_server.h"

namespace {

using testing_support::CallDdhost;
using testing_support::ServeProgram;
using namespace std::chrono_literals;

// A FIFO in a folder of the test's own, and a packet viewer that reads it and throws the bytes
// away.
class CaptureFifo {
 public:
  CaptureFifo() : path_((folder_.path() / "live.pcap").string()) {
    EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  }
  ~CaptureFifo() { StopReading(); }
  CaptureFifo(const CaptureFifo&) = delete;
  CaptureFifo& operator=(const CaptureFifo&) = delete;

  const std::string& path() const { return path_; }
  void StartReading() {
    reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader_, 0);
    draining_ = std::thread([this] {
      char bytes[4096];
      while (!stop_) {
        pollfd fd{reader_, POLLIN, 0};
        if (::poll(&fd, 1, 50) > 0 && ::read(reader_, bytes, sizeof bytes) <= 0) {
          std::this_thread::sleep_for(10ms);  // no writer (yet, or any more)
        }
      }
    });
  }
  void StopReading() {
    stop_ = true;
    if (draining_.joinable()) draining_.join();
    if (reader_ >= 0) ::close(reader_);
    reader_ = -1;
  }

 private:
  testing_support::TemporaryFolder folder_;
  std::string path_;
  int reader_ = -1;
  std::atomic<bool> stop_{false};
  std::thread draining_;
};

TEST(CaptureFifo, IsWaitedForAfterSayingSo) {
  testing_support::HartIpServer device;
  struct Case {
    std::vector<std::string> arguments;  // --pcap FIFO follows
    const char* then;                    // the first line once the FIFO is read
  };
  for (const Case& c : {Case{{"serve", "--port", "0"}, "^ddhost serve: the simulated device"},
                        Case{{"describe", "tag", "--device", device.Url()}, "^tag"}}) {
    CaptureFifo fifo;
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--pcap", fifo.path()});
    ServeProgram program(arguments, /*with_errors=*/true);
    EXPECT_EQ(program.Line(15s), "note: " + fifo.path() +
                                     ": a FIFO that no program reads; waiting for one (a packet "
                                     "viewer)")
        << c.arguments[0];
    fifo.StartReading();
    const std::string next = program.Line(60s);
    EXPECT_TRUE(std::regex_search(next, std::regex(c.then))) << next;
    const int status = c.arguments[0] == "serve" ? program.Terminate() : program.End(30s);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.arguments[0] << " " << status;
  }
}

TEST(CaptureFifo, ClosedByItsReaderEndsTheCaptureNotTheServer) {
  CaptureFifo fifo;
  fifo.StartReading();
  ServeProgram serve({"serve", "--port", "0", "--pcap", fifo.path()}, /*with_errors=*/true);
  const std::string first = serve.Line(60s);
  std::smatch where;
  ASSERT_TRUE(std::regex_search(first, where, std::regex(R"(on 127\.0\.0\.1:(\d+) \(UDP)")))
      << first;
  // A server without keys says who may reach the device.
  EXPECT_NE(serve.Line(10s).find("anyone who reaches the port"), std::string::npos);
  const std::string url = "hartip://127.0.0.1:" + where[1].str();
  fifo.StopReading();  // the packet viewer is closed
  const auto described = CallDdhost({"describe", "tag", "--device", url});
  EXPECT_EQ(described.code, 0) << described.err;
  EXPECT_EQ(serve.Line(10s), "note: " + fifo.path() +
                                 ": the capture stopped: Broken pipe (the program reading it has "
                                 "gone)");
  EXPECT_EQ(CallDdhost({"describe", "tag", "--device", url}).code, 0);
  const int status = serve.Terminate();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(serve.Line(10s).find("ddhost serve: stopped;"), std::string::npos);
}

}  // namespace
