// What a generic HART host sees of the served device as its process runs: commands 1, 3, 14, 15
// and 48 tell one consistent, moving primary variable with its unit, and ddhost's menu over
// HART-IP shows the same values the device holds.

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "support/hartip_server.h"
#include "support/live_device.h"
#include "tests/support/hartip_link.h"
#include "tools/ddhost/cli/app.h"

namespace {

using testing_support::Bytes;
using testing_support::FloatAt;

// The device's clock, moved by the test while the server's thread reads it.
class SharedClock final : public device::DeviceClock {
 public:
  double Seconds() const override { return seconds_.load(); }
  void Set(double seconds) { seconds_.store(seconds); }

 private:
  std::atomic<double> seconds_{0};
};

struct Reading {
  Bytes pv, dynamic, transducer, output, status;
};

Reading ReadAsAGenericHost(hartip::HartIpLink& link) {
  const auto read = [&](std::int32_t command) {
    const std::optional<Bytes> reply = link.Answer(command, {});
    EXPECT_TRUE(reply.has_value()) << command;
    EXPECT_EQ(reply.value_or(Bytes{1}).at(0), 0) << command;
    return reply.value_or(Bytes{});
  };
  return {read(1), read(3), read(14), read(15), read(48)};
}

TEST(GenericHost, SeesAConsistentMovingPrimaryVariableWithItsUnit) {
  SharedClock clock;
  testing_support::HartIpServer server({}, [&](device::SimulatedDevice& d) { d.Start(clock); });
  hartip::ClientOptions options;
  options.port = server.port();
  options.timeout = std::chrono::milliseconds(2000);
  hartip::HartIpLink link(options);

  std::vector<float> primaries;
  for (const double seconds : {10.0, 40.0, 75.5}) {
    clock.Set(seconds);
    const Reading r = ReadAsAGenericHost(link);
    ASSERT_EQ(r.pv.size(), 7u);
    ASSERT_EQ(r.dynamic.size(), 26u);
    ASSERT_EQ(r.transducer.size(), 18u);
    ASSERT_EQ(r.output.size(), 19u);
    const std::uint8_t unit = r.pv[2];
    EXPECT_EQ(unit, 75);               // kg/h
    EXPECT_EQ(r.dynamic[6], unit);     // command 3's primary variable
    EXPECT_EQ(r.transducer[5], unit);  // the limits
    EXPECT_EQ(r.output[4], unit);      // the range values
    const float pv = FloatAt(r.pv, 3);
    EXPECT_EQ(FloatAt(r.dynamic, 7), pv);
    const float upper = FloatAt(r.output, 5);
    const float lower = FloatAt(r.output, 9);
    EXPECT_NEAR(FloatAt(r.dynamic, 2), 4 + 16 * (pv - lower) / (upper - lower), 1e-4);
    EXPECT_LT(pv, FloatAt(r.transducer, 6));
    EXPECT_GT(pv, FloatAt(r.transducer, 10));
    EXPECT_EQ(r.status.size(), 2u + 25);
    primaries.push_back(pv);
  }
  EXPECT_NE(primaries[0], primaries[1]);
  EXPECT_NE(primaries[1], primaries[2]);
}

std::string MassFlowLine(const std::string& menu) {
  std::smatch match;
  return std::regex_search(menu, match, std::regex(R"(MASS FLOW +([-0-9.]+) kg/h)"))
             ? match[1].str()
             : "";
}

std::string Menu(const std::string& url) {
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in;
  EXPECT_EQ(ddhost::Main({"menu", "--device", url}, out, err, in), 0) << err.str();
  return out.str();
}

TEST(GenericHost, DdhostOverHartIpShowsTheMovingValues) {
  SharedClock clock;
  testing_support::HartIpServer server({}, [&](device::SimulatedDevice& d) { d.Start(clock); });
  clock.Set(20);
  const std::string first = MassFlowLine(Menu(server.Url()));
  clock.Set(50);
  const std::string second = MassFlowLine(Menu(server.Url("?transport=tcp")));
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  server.Stop();
  // The menu showed what the device held when it was read last, as a float travels and shows
  // through its display format from its shortest decimal form.
  char shortest[32];
  const auto end =
      std::to_chars(shortest, shortest + sizeof shortest,
                    static_cast<float>(server.device().Get("MEASVARMASSFLOW").ToNumber()));
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.6f",
                std::strtod(std::string(shortest, end.ptr).c_str(), nullptr));
  EXPECT_EQ(second, shown);
}

}  // namespace
