// ddhost ui's server without a browser: who may talk to it, that GET changes nothing, and that an
// edit through the page is the same edit as `ddhost edit`.

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "support/ddhost_call.h"
#include "tools/ddhost/device/device_clock.h"
#include "tools/ddhost/lib/editing.h"
#include "tools/ddhost/lib/session.h"
#include "tools/ddhost/lib/state_file.h"
#include "tools/ddhost/web/offline_config.h"
#include "tools/ddhost/web/request_guard.h"
#include "tools/ddhost/web/ui_server.h"

namespace {

using ddhost::web::CheckRequest;
using ddhost::web::GuardSettings;
using ddhost::web::RequestFacts;
using nlohmann::json;

struct GuardCase {
  const char* what;
  RequestFacts request;
  bool with_token;
  int status;  // 0: let through
};

class RequestGuard : public testing::TestWithParam<GuardCase> {};

RequestFacts Get(std::string path = "/api/header") {
  return {.method = "GET", .path = std::move(path), .host = "127.0.0.1:8080"};
}
RequestFacts With(RequestFacts facts, std::string RequestFacts::*field, std::string value) {
  facts.*field = std::move(value);
  return facts;
}
RequestFacts Post() {
  return With(With(Get("/api/edit"), &RequestFacts::method, "POST"), &RequestFacts::content_type,
              "application/json");
}

TEST_P(RequestGuard, LetsOurPageThroughAndRefusesOthers) {
  const GuardCase& c = GetParam();
  GuardSettings settings{.hosts = {"127.0.0.1:8080", "localhost:8080"}, .token = ""};
  if (c.with_token) settings.token = "0123456789abcdef0123456789abcdef";
  const auto refusal = CheckRequest(c.request, settings);
  EXPECT_EQ(refusal ? refusal->status : 0, c.status) << c.what;
}

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestGuard,
    testing::Values(
        GuardCase{"a read of our page", Get(), false, 0},
        GuardCase{"a change of our page",
                  With(Post(), &RequestFacts::origin, "http://127.0.0.1:8080"), false, 0},
        GuardCase{"another host name (DNS rebinding)",
                  With(Get(), &RequestFacts::host, "attacker.example:8080"), false, 403},
        GuardCase{"another origin", With(Post(), &RequestFacts::origin, "http://attacker.example"),
                  false, 403},
        GuardCase{"another port of the same host",
                  With(Post(), &RequestFacts::origin, "http://127.0.0.1:9000"), false, 403},
        GuardCase{"another site by fetch metadata",
                  With(Get(), &RequestFacts::fetch_site, "cross-site"), false, 403},
        GuardCase{"a form post",
                  With(Post(), &RequestFacts::content_type, "application/x-www-form-urlencoded"),
                  false, 415},
        GuardCase{"another method", With(Get(), &RequestFacts::method, "PUT"), false, 405},
        GuardCase{"no token where one is asked for", Get(), true, 401},
        GuardCase{"a wrong token", With(Get(), &RequestFacts::token, std::string(32, '0')), true,
                  401},
        GuardCase{"the token", With(Get(), &RequestFacts::token, kToken), true, 0},
        GuardCase{"the token in the page's address",
                  With(Get("/"), &RequestFacts::query_token, kToken), true, 0},
        GuardCase{"the token in another address", With(Get(), &RequestFacts::query_token, kToken),
                  true, 401},
        GuardCase{"any host name once a token is asked for",
                  With(With(Get(), &RequestFacts::host, "meter-4.plant:8080"), &RequestFacts::token,
                       kToken),
                  true, 0}));

TEST(RequestGuardCookie, FindsTheTokenAmongOtherCookies) {
  EXPECT_EQ(ddhost::web::TokenFromCookie("a=1; ddhost_token=abc; b=2"), "abc");
  EXPECT_EQ(ddhost::web::TokenFromCookie("xddhost_token=abc"), "");
  EXPECT_EQ(ddhost::web::TokenFromCookie(""), "");
}

// A ui server for the simulated device, serving in a thread of its own.
class UiServerTest : public testing::Test {
 protected:
  void Start(const std::string& bind = "127.0.0.1") {
    ddhost::DeviceStateOptions state;
    session_ = std::make_unique<ddhost::Session>(ddhost::ModuleChoice{}, state);
    ddhost::web::UiOptions options;
    options.bind_address = bind;
    options.port = 0;
    options.refresh_period = std::chrono::milliseconds(100000);  // no cycle in these tests
    server_ = std::make_unique<ddhost::web::UiServer>(*session_, options);
    serving_ = std::thread([this] { server_->Run(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client_->set_read_timeout(30, 0);
  }
  void TearDown() override {
    if (server_) server_->Stop();
    if (serving_.joinable()) serving_.join();
  }
  httplib::Headers Ours() const {
    return {{"Host", "127.0.0.1:" + std::to_string(server_->port())}};
  }
  json PostJson(const std::string& path, const json& body, httplib::Headers headers = {}) {
    auto all = Ours();
    all.insert(headers.begin(), headers.end());
    const auto result = client_->Post(path, all, body.dump(), "application/json");
    if (!result) return {{"status", -1}};
    json answer = json::parse(result->body, nullptr, false);
    answer["status"] = result->status;
    return answer;
  }
  // Follows a run's steps to its end; every step must be the one given in `replies`' order.
  json Finish(json step) {
    while (step.value("state", "") == "busy") {
      const auto result = client_->Get("/api/dialog?wait=1", Ours());
      step = json::parse(result->body);
    }
    return step;
  }
  host::Variant DeviceValue(const std::string& name) {
    for (const auto& [key, value] : session_->DeviceState()) {
      if (key == name) return value;
    }
    return {};
  }

  std::unique_ptr<ddhost::Session> session_;
  std::unique_ptr<ddhost::web::UiServer> server_;
  std::thread serving_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(UiServerTest, NothingThatChangesTheDeviceAnswersAGet) {
  Start();
  const host::Variant tag = DeviceValue("tag");
  for (const char* path :
       {"/api/edit?variable=tag&value=X", "/api/run?method=reset_config_change_flag", "/api/apply",
        "/api/dialog?abort=true", "/api/connection?connected=false"}) {
    const auto result = client_->Get(path, Ours());
    ASSERT_TRUE(result) << path;
    // Only the dialog's state may be read by GET; it answers that no run waits.
    if (std::string_view(path).starts_with("/api/dialog")) {
      EXPECT_EQ(json::parse(result->body)["state"], "idle") << path;
    } else {
      EXPECT_EQ(result->status, 404) << path;
    }
  }
  EXPECT_EQ(DeviceValue("tag"), tag);
  const auto info = client_->Get("/api/info", Ours());
  EXPECT_EQ(json::parse(info->body)["connected"], true);
}

TEST_F(UiServerTest, RefusesAChangeFromAnotherOriginAndAFormPost) {
  Start();
  const json edit{{"variable", "tag"}, {"value", "EVIL"}};
  EXPECT_EQ(PostJson("/api/edit", edit, {{"Origin", "http://attacker.example"}})["status"], 403);
  const auto form = client_->Post("/api/edit", Ours(), edit.dump(), "text/plain");
  EXPECT_EQ(form->status, 415);
  const auto rebound = client_->Get("/api/header", {{"Host", "attacker.example"}});
  EXPECT_EQ(rebound->status, 403);
  EXPECT_EQ(DeviceValue("tag"), host::Variant::Text("FT-4001"));
}

TEST_F(UiServerTest, AnotherAddressThanLoopbackAsksForThePrintedToken) {
  Start("0.0.0.0");
  const std::string url = server_->Url();
  const auto at = url.find("?token=");
  ASSERT_NE(at, std::string::npos) << url;
  const std::string token = url.substr(at + 7);
  EXPECT_EQ(token.size(), 32u);
  EXPECT_EQ(client_->Get("/api/header")->status, 401);
  EXPECT_EQ(client_->Get("/api/header", {{"X-Ddhost-Token", token}})->status, 200);
  // The page's address sets the cookie that the page's own requests carry.
  const auto page = client_->Get("/?token=" + token);
  ASSERT_EQ(page->status, 200);
  const std::string cookie = page->get_header_value("Set-Cookie");
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos) << cookie;
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos) << cookie;
  EXPECT_EQ(client_->Get("/api/header", {{"Cookie", "ddhost_token=" + token}})->status, 200);
}

TEST_F(UiServerTest, AnEditThroughThePageIsTheEditOfDdhostEdit) {
  Start();
  const json started = PostJson("/api/edit", {{"variable", "tag"}, {"value", "FT-4002"}});
  ASSERT_EQ(started["status"], 200) << started.dump();
  const json done = Finish(started);
  ASSERT_EQ(done["state"], "done") << done.dump();
  const auto expected = testing_support::CallDdhost({"edit", "tag", "FT-4002"});
  ASSERT_EQ(expected.code, 0) << expected.err;
  // The page names each variable by its label where the command line names it by its name.
  ddhost::Session names(ddhost::ModuleChoice{}, {});
  std::istringstream lines(expected.out);
  std::string labelled;
  for (std::string line; std::getline(lines, line);) {
    const auto colon = line.find(": ");
    ASSERT_NE(colon, std::string::npos) << line;
    labelled += ddhost::NameIn(names, line.substr(0, colon), ddhost::Naming::Labels,
                               ddhost::Language::English) +
                line.substr(colon) + "\n";
  }
  EXPECT_NE(labelled.find("TAG NAME: FT-4001 -> FT-4002\n"), std::string::npos) << labelled;
  EXPECT_EQ(done["edits"][0]["report"], labelled);
  EXPECT_EQ(DeviceValue("tag"), host::Variant::Text("FT-4002"));
}

TEST_F(UiServerTest, ServesThePageAndTheChartLibraryFromItself) {
  Start();
  const auto page = client_->Get("/", Ours());
  ASSERT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("/static/chart.min.js"), std::string::npos);
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("script-src 'self'"),
            std::string::npos);
  const auto chart = client_->Get("/static/chart.min.js", Ours());
  ASSERT_EQ(chart->status, 200);
  EXPECT_GT(chart->body.size(), 100000u);
  EXPECT_EQ(client_->Get("/static/../CMakeLists.txt", Ours())->status, 404);
}

TEST(OfflineConfiguration, ASavedFileDiffersFromTheRunningDeviceOnlyInWhatWasEditedSince) {
  ddhost::DeviceStateOptions state;
  state.time.at = 0;
  ddhost::Session session(ddhost::ModuleChoice{}, state);
  const std::string file = ddhost::FormatState(session.DeviceState());
  // The process runs on: its values and the device's own settings move, the configuration not.
  dynamic_cast<device::ManualClock&>(*session.clock()).Advance(60);
  session.device().Sync();
  ddhost::Edit(session, "tag", "FT-4002", {});
  const json rows = ddhost::web::CompareWithDevice(session, file, ddhost::Language::English);
  ASSERT_EQ(rows.size(), 1u) << rows.dump();
  EXPECT_EQ(rows[0]["name"], "tag");
  EXPECT_EQ(rows[0]["file"], "FT-4001");
  EXPECT_EQ(rows[0]["device"], "FT-4002");
  // Written back through the edit path, the file's value ends the difference.
  const auto edits = ddhost::web::EditsFromFile(file, {"tag"});
  ASSERT_EQ(edits.size(), 1u);
  ddhost::Edit(session, edits[0].variable, edits[0].text, {});
  EXPECT_EQ(ddhost::web::CompareWithDevice(session, file, ddhost::Language::English).size(), 0u);
}

}  // namespace
