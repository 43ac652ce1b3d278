// ddhost ui's server on a plant, without a browser: the table and the events of what changed
// since a version (the browser's Last-Event-ID before the page's own), and the devices' pages
// under /device/INDEX/ with a session each, the one used least long ago closed for another.

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "frame/dd_data_model.h"
#include "tools/ddhost/host/session.h"
#include "tools/ddhost/web/plant_server.h"
#include "tools/hartio/links/loop_link.h"
#include "tools/simdevice/plant.h"
#include "tools/simdevice/plant_responder.h"

namespace {

using nlohmann::json;
using std::chrono::milliseconds;

// Three flowmeters (tags FT-700 on) behind a gateway in this process, their page server, and for
// a device's page a simulated device of its own (the page's routes are what is tested here).
class PlantUi : public testing::Test {
 protected:
  explicit PlantUi(std::size_t max_devices = 3) {
    for (int n = 0; n < 3; ++n) {
      device::SimulatedDevice& meter = plant_.Add();
      meter.Set("tag", host::Variant::Text("FT-" + std::to_string(700 + n)));
      meter.Set("device_id", host::Variant::Long(700 + n));
    }
    responder_.emplace(plant_, device::GatewaySettings{});
    link_.emplace(std::vector<wire::FrameResponder*>{&*responder_});
    ddhost::web::UiOptions options;
    options.port = 0;
    options.refresh_period = milliseconds(100);
    options.connection = "the test's plant";
    options.max_device_sessions = max_devices;
    server_ = std::make_unique<ddhost::web::PlantServer>(
        component_, *link_,
        [](const ddhost::MonitoredDevice&) {
          return std::make_unique<ddhost::Session>(ddhost::ModuleChoice{},
                                                   ddhost::DeviceStateOptions{});
        },
        options);
    serving_ = std::thread([this] { server_->Run(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client_->set_read_timeout(30, 0);
  }
  ~PlantUi() override {
    server_->Stop();
    serving_.join();
  }

  httplib::Headers Ours(httplib::Headers more = {}) const {
    more.emplace("Host", "127.0.0.1:" + std::to_string(server_->port()));
    return more;
  }
  httplib::Result Get(const std::string& path, httplib::Headers more = {}) {
    return client_->Get(path, Ours(std::move(more)));
  }
  // The table, once every device has been read.
  json ReadTable() {
    for (int tries = 0; tries < 300; ++tries) {
      const auto answer = Get("/api/plant");
      if (answer && answer->status == 200) {
        json table = json::parse(answer->body);
        bool read = table["rows"].size() == 3;
        for (const json& row : table["rows"]) read = read && !row[8].is_null();
        if (read) return table;
      }
      std::this_thread::sleep_for(milliseconds(100));
    }
    ADD_FAILURE() << "the devices were never read";
    return {};
  }
  // The first event of a stream of the plant's events.
  json FirstEvent(const std::string& path, httplib::Headers more = {}) {
    httplib::Client events("127.0.0.1", server_->port());
    events.set_read_timeout(30, 0);
    std::string text;
    events.Get(path, Ours(std::move(more)), [&](const char* data, std::size_t length) {
      text.append(data, length);
      return text.find("\n\n") == std::string::npos;
    });
    const std::size_t at = text.find("data: ");
    if (at == std::string::npos) return {};
    json event = json::parse(text.substr(at + 6, text.find("\n\n") - at - 6));
    event["id"] = text.substr(4, text.find('\n') - 4);
    return event;
  }

  frame::DDDataModel component_model_;
  device::Plant plant_{component_model_};
  std::optional<device::PlantResponder> responder_;
  std::optional<links::LoopLink> link_;
  ddhost::Session component_{ddhost::ModuleChoice{}, ddhost::DeviceStateOptions{}};
  std::unique_ptr<ddhost::web::PlantServer> server_;
  std::thread serving_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(PlantUi, TheTableNamesEveryDeviceAndEventsBringWhatChangedSinceAVersion) {
  const json table = ReadTable();
  std::vector<std::string> tags;
  for (const json& row : table["rows"]) tags.push_back(row[1].get<std::string>());
  EXPECT_EQ(tags, (std::vector<std::string>{"FT-700", "FT-701", "FT-702"}));
  EXPECT_EQ(table["columns"][1], "tag");
  EXPECT_EQ(table["io_system"]["long_address"], "20 A1 00 00 01");
  // From version 0 every row is new.
  const json all = FirstEvent("/api/plant/events?since=0");
  EXPECT_EQ(all["rows"].size(), 3u);
  EXPECT_EQ(all["id"], std::to_string(all["version"].get<std::uint64_t>()));
  // A browser that connects again says the last event it had, and is sent only what is newer:
  // the devices stand still, so no row, only the rotation's figures.
  const json again =
      FirstEvent("/api/plant/events?since=0", {{"Last-Event-ID", all["id"].get<std::string>()}});
  EXPECT_FALSE(again.contains("rows")) << again.dump();
  EXPECT_TRUE(again.contains("rotation"));
  EXPECT_EQ(Get("/api/plant/events")->status, 400);
}

TEST_F(PlantUi, ADevicesPageIsServedUnderItsIndexInASessionOfItsOwn) {
  ReadTable();
  const auto bare = Get("/device/2");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->status, 301);
  EXPECT_EQ(bare->get_header_value("Location"), "/device/2/");
  const auto page = Get("/device/2/");
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("plant-link"), std::string::npos);
  const auto info = Get("/device/2/api/info");
  ASSERT_TRUE(info && info->status == 200);
  const json about = json::parse(info->body);
  EXPECT_EQ(about["plant"], "/");
  EXPECT_EQ(about["connection"], "FT-701 (11 53 00 02 BD) on the test's plant");
  EXPECT_EQ(Get("/device/9/api/info")->status, 404);
  EXPECT_EQ(server_->devices().open(), 1u);
}

class PlantUiOfOneDevice : public PlantUi {
 protected:
  PlantUiOfOneDevice() : PlantUi(1) {}
};

TEST_F(PlantUiOfOneDevice, AnotherDeviceTakesThePlaceOfTheOneUsedLeastLongAgo) {
  ReadTable();
  ASSERT_EQ(Get("/device/1/api/info")->status, 200);
  const auto second = Get("/device/3/api/info");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->status, 200);
  EXPECT_EQ(json::parse(second->body)["connection"], "FT-702 (11 53 00 02 BE) on the test's plant");
  EXPECT_EQ(server_->devices().open(), 1u);
}

}  // namespace
