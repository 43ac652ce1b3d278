// The host runs a variable's post-read actions after each read of it: the header's status is what
// the device description computes from the device status, however the host read it (the device in
// this process, a reply to a command, a device over HART-IP) and wherever it is shown.

#include <gtest/gtest.h>

#include "support/ddhost_call.h"
#include "support/hartip_server.h"
#include "tools/ddhost/host/host_transfer.h"
#include "tools/ddhost/host/session.h"

namespace {

using host::Variant;

constexpr const char* kErrors = "Errors, see menu Diagnosis";

double HeaderStatus(ddhost::Session& session) {
  return session.model().Value("header_status").ToNumber();
}

// Any bit but "configuration changed" is an error to the header.
struct StatusCase {
  int device_status;
  int header_status;
};
constexpr StatusCase kStatusCases[] = {{0, 0}, {64, 0}, {128, 1}, {65, 1}, {32, 1}};

TEST(PostReadActions, TheHeaderStatusIsComputedFromTheDeviceStatusTheSessionRead) {
  for (const StatusCase& c : kStatusCases) {
    ddhost::DeviceStateOptions state;
    state.sets = {"device_status=" + std::to_string(c.device_status)};
    ddhost::Session session(ddhost::ModuleChoice{}, state);
    EXPECT_EQ(HeaderStatus(session), c.header_status) << c.device_status;
  }
}

TEST(PostReadActions, EveryReplyIsAReadOfTheDeviceStatus) {
  ddhost::Session session(ddhost::ModuleChoice{}, {});
  ASSERT_EQ(HeaderStatus(session), 0);
  for (const StatusCase& c : kStatusCases) {
    session.device().Set("device_status", Variant::Long(c.device_status));
    ddhost::TransferVariable(session, "tag", ddhost::Direction::Read);
    EXPECT_EQ(HeaderStatus(session), c.header_status) << c.device_status;
  }
}

TEST(PostReadActions, ADeviceOverHartIpGivesTheSameHeaderStatus) {
  testing_support::HartIpServer server(
      {}, [](device::SimulatedDevice& device) { device.Set("device_status", Variant::Long(128)); });
  ddhost::Session session(ddhost::ModuleChoice{}, {},
                          ddhost::DeviceChoice{.url = server.Url("?transport=tcp")});
  EXPECT_EQ(HeaderStatus(session), 1);
}

TEST(PostReadActions, TheHeaderMenuOfDdhostMenuShowsTheComputedStatus) {
  const auto shown =
      testing_support::CallDdhost({"menu", "menu_Header", "--set", "device_status=128"});
  ASSERT_EQ(shown.code, 0) << shown.err;
  EXPECT_NE(shown.out.find(kErrors), std::string::npos) << shown.out;
}

}  // namespace
