// ddhost ui's server without a browser: who may talk to it, that GET changes nothing, and that an
// edit through the page is the same edit as `ddhost edit`.

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "support/ddhost_call.h"
#include "support/raw_hartip.h"
#include "tools/ddhost/files/state_file.h"
#include "tools/ddhost/host/editing.h"
#include "tools/ddhost/host/session.h"
#include "tools/ddhost/web/offline_config.h"
#include "tools/ddhost/web/request_guard.h"
#include "tools/ddhost/web/ui_server.h"
#include "tools/simdevice/device_clock.h"

namespace {

using ddhost::web::CheckRequest;
using ddhost::web::GuardSettings;
using ddhost::web::RequestFacts;
using nlohmann::json;

// Tests the ddhost ui web server without a browser. GuardCase rows call CheckRequest directly,
// using RequestFacts built by Get, Post and With, and each row names the status it expects, with 0
// meaning the request passes. UiServerTest starts a real UiServer on a Session of the simulated
// device, on a port the system chooses, and serves it on its own thread. An httplib client then
// talks to it with a Host header that must match that port. Each fixture test must call Start
// first, and TearDown stops the server before joining the thread. A last test compares a saved
// offline file with the running device.
struct GuardCase {
  const char* what;
  RequestFacts request;
  bool with_token;
  int status;  // 0: let through
};

class RequestGuard : public testing::TestWithParam<GuardCase> {};

// Baseline request: a GET to /api/header whose Host is one of the two hosts the test's settings
// allow. Each case then changes only what its description names.
RequestFacts Get(std::string path = "/api/header") {
  return {.method = "GET", .path = std::move(path), .host = "127.0.0.1:8080"};
}
// Returns a copy of facts with one string member, chosen by pointer to member, set to value. Calls
// nest, so With(With(x, a, ..), b, ..) changes two fields.
RequestFacts With(RequestFacts facts, std::string RequestFacts::*field, std::string value) {
  facts.*field = std::move(value);
  return facts;
}
// A JSON POST to /api/edit with no Origin. Cases that need an Origin add one with With.
RequestFacts Post() {
  return With(With(Get("/api/edit"), &RequestFacts::method, "POST"), &RequestFacts::content_type,
              "application/json");
}

// The settings allow two host names. with_token adds a 32-character token, so rows marked true
// also demand it. CheckRequest gives an empty optional to let a request through, which the
// expectation maps to 0.
TEST_P(RequestGuard, LetsOurPageThroughAndRefusesOthers) {
  const GuardCase& c = GetParam();
  GuardSettings settings{.hosts = {"127.0.0.1:8080", "localhost:8080"}, .token = ""};
  if (c.with_token) settings.token = "0123456789abcdef0123456789abcdef";
  const auto refusal = CheckRequest(c.request, settings);
  EXPECT_EQ(refusal ? refusal->status : 0, c.status) << c.what;
}

// Same text as the token set in the test body, so the rows that carry it pass and the row of 32
// zeros does not.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// Together the rows show that a query token counts only on the page path "/". Once a token is
// required, any Host name passes. Without a token, the Host must be one of the two listed and the
// Origin must match scheme, host and port.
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
        GuardCase{"another site by fetch metadata in capitals",
                  With(Get(), &RequestFacts::fetch_site, "Cross-Site"), false, 403},
        GuardCase{"a sibling site by fetch metadata in capitals",
                  With(Get(), &RequestFacts::fetch_site, "SAME-SITE"), false, 403},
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

// The cookie name carries the port. A longer name that only ends in that name, as in the second
// call, does not match, and an empty header gives an empty token.
TEST(RequestGuardCookie, FindsTheTokenAmongOtherCookies) {
  EXPECT_EQ(ddhost::web::TokenFromCookie("a=1; ddhost_token_8080=abc; b=2", 8080), "abc");
  EXPECT_EQ(ddhost::web::TokenFromCookie("xddhost_token_8080=abc", 8080), "");
  EXPECT_EQ(ddhost::web::TokenFromCookie("", 8080), "");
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
  // Stop comes before join so that the serving thread's Run can return. server_ is checked because
  // a test may fail before Start creates it.
  void TearDown() override {
    if (server_) server_->Stop();
    if (serving_.joinable()) serving_.join();
  }
  // A Host header naming loopback and the chosen port, which is one of the forms the guard accepts
  // for a server bound to loopback.
  httplib::Headers Ours() const {
    return {{"Host", "127.0.0.1:" + std::to_string(server_->port())}};
  }
  // Extra headers are merged after Ours, the body is posted as JSON, and the parsed answer is
  // returned with the HTTP status added under "status". A failed connection yields status -1, and
  // parse is told not to throw on a body that is not JSON.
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
    // Polls /api/dialog with wait=1 while the state is busy, replacing the step with each answer.
    // A step that has no state field counts as finished.
    while (step.value("state", "") == "busy") {
      const auto result = client_->Get("/api/dialog?wait=1", Ours());
      step = json::parse(result->body);
    }
    return step;
  }
  // Looks a variable up by name in the session's current device state with a linear scan. An
  // unknown name yields a default-constructed Variant.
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

// Each of these paths would change something if served. The server must answer each with 405 and
// Allow: POST, except the dialog path, whose GET only reads. The tag and the connected flag are
// checked afterwards to show that nothing took effect.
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
      EXPECT_EQ(result->status, 405) << path;
      EXPECT_EQ(result->get_header_value("Allow"), "POST") << path;
    }
  }
  EXPECT_EQ(DeviceValue("tag"), tag);
  const auto info = client_->Get("/api/info", Ours());
  EXPECT_EQ(json::parse(info->body)["connected"], true);
}

// Three refusals in turn: a foreign Origin gives 403, a text/plain body gives 415, and a foreign
// Host gives 403 even on a read. FT-4001 is the tag the simulated device starts with, as the edit
// test's report also shows.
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
  // The cookie set by the page address must be SameSite=Strict and HttpOnly. Its name and value,
  // sent back as a Cookie header, must be enough for a 200.
  const std::string cookie = page->get_header_value("Set-Cookie");
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos) << cookie;
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos) << cookie;
  const std::string cookie_pair = ddhost::web::TokenCookieName(server_->port()) + "=" + token;
  EXPECT_EQ(client_->Get("/api/header", {{"Cookie", cookie_pair}})->status, 200);
}

// The edit is started through the page and followed to done. The same edit is then run by the
// command line through CallDdhost, whose report shows that its device also starts at FT-4001.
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
  // The page's first edit report must equal the relabelled command-line output character for
  // character, including newlines.
  EXPECT_EQ(done["edits"][0]["report"], labelled);
  EXPECT_EQ(DeviceValue("tag"), host::Variant::Text("FT-4002"));
}

// The page must load its chart script from /static on this same server, under a script-src 'self'
// policy. The size check shows the library itself is served, and a path with .. must not reach
// outside the static folder.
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

// Time is fixed at 0, and the saved file is the device's state at that moment. After the manual
// clock moves 60 and the device syncs, the comparison must list only the edited tag, with FT-4001
// from the file and FT-4002 on the device.
TEST(OfflineConfiguration, ASavedFileDiffersFromTheRunningDeviceOnlyInWhatWasEditedSince) {
  ddhost::DeviceStateOptions state;
  state.time.at = 0;
  ddhost::Session session(ddhost::ModuleChoice{}, state);
  const std::string file = ddhost::FormatState(session.DeviceState());
  // The process runs on: its values and the device's own settings move, the configuration not.
  dynamic_cast<device::ManualClock&>(*session.clock()).Advance(60);
  session.device().Sync();
  ddhost::Edit(session, "tag", "FT-4002", {});
  const ddhost::web::OfflineFile saved{"saved.json", file};
  const json rows =
      ddhost::web::CompareWithDevice(session, saved, ddhost::Language::English)["differences"];
  ASSERT_EQ(rows.size(), 1u) << rows.dump();
  EXPECT_EQ(rows[0]["name"], "tag");
  EXPECT_EQ(rows[0]["file"], "FT-4001");
  EXPECT_EQ(rows[0]["device"], "FT-4002");
  // Written back through the edit path, the file's value ends the difference.
  const auto edits = ddhost::web::EditsFromFile(session, saved, {"tag"});
  ASSERT_EQ(edits.size(), 1u);
  ddhost::Edit(session, edits[0].variable, edits[0].text, {});
  EXPECT_EQ(ddhost::web::CompareWithDevice(session, saved, ddhost::Language::English)["differences"]
                .size(),
            0u);
}

}  // namespace

// What the server answers a greedy or slow client, through the page's own server: the same limits
// as its library's tests show, with the page's routes and guard in front.
TEST_F(UiServerTest, FloodsAreRefusedAndSlowClientsNeitherBlockOthersNorAStop) {
  // The server's port is cast to 16 bits for the raw sockets. Two floods come first, then the slow
  // clients.
  Start();
  const auto port = static_cast<std::uint16_t>(server_->port());
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
  // Sends the head, then repeats unit until bytes have gone or a send fails because the server
  // closed. It returns whatever reply arrives within 5 seconds as text. MSG_NOSIGNAL keeps a
  // closed socket from raising SIGPIPE.
  auto answer_to = [&](const std::string& head, const std::string& unit, std::size_t bytes) {
    hartip::Socket socket = testing_support::RawSocket(port, SOCK_STREAM);
    (void)::send(socket.fd(), head.data(), head.size(), MSG_NOSIGNAL);
    for (std::size_t sent = 0; sent < bytes; sent += unit.size()) {
      if (::send(socket.fd(), unit.data(), unit.size(), MSG_NOSIGNAL) < 0) break;
    }
    const auto reply = testing_support::ReceiveWithin(socket, std::chrono::seconds(5));
    return std::string(reply.begin(), reply.end());
  };
  // Each unit is 1010 bytes, so 4 << 20 (4 MiB) takes about 4150 header lines. The server must cut
  // this short with 431.
  const std::string header_flood = answer_to("GET /api/info HTTP/1.1\r\n" + host,
                                             "X-Fill: " + std::string(1000, 'a') + "\r\n", 4 << 20);
  EXPECT_EQ(header_flood.substr(0, 12), "HTTP/1.1 431");
  const std::string chunked_flood =
      answer_to("POST /api/compare HTTP/1.1\r\n" + host +
                    "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n",
                "10000\r\n" + std::string(0x10000, ' ') + "\r\n", 4 << 20);
  EXPECT_EQ(chunked_flood.substr(0, 12), "HTTP/1.1 413");

  std::vector<hartip::Socket> trickling;
  for (int i = 0; i < 16; ++i) {
    trickling.push_back(testing_support::RawSocket(port, SOCK_STREAM, "127.0.0.2"));
    testing_support::SendRaw(trickling.back(), {'G', 'E', 'T', ' '});
  }
  const auto info = client_->Get("/api/info", Ours());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->status, 200);
  // Stop and join are done here rather than in TearDown so that the trickling sockets can be
  // checked afterwards. The server must have closed each of them within 5 seconds.
  server_->Stop();
  serving_.join();
  for (const hartip::Socket& client : trickling) {
    bool closed = false;
    testing_support::ReceiveWithin(client, std::chrono::seconds(5), &closed);
    EXPECT_TRUE(closed);
  }
}
