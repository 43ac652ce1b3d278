// ddhost ui's server at its edges: an edit's value as a JSON number, two servers on one host each
// with its own token cookie, and the customer's access code kept from the page and its download.

#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tools/ddhost/files/state_file.h"
#include "tools/ddhost/host/session.h"
#include "tools/ddhost/web/ui_server.h"

namespace {

using nlohmann::json;

// A ui server for a simulated device set up by `sets`, serving in a thread of its own.
class RunningUi {
 public:
  explicit RunningUi(std::vector<std::string> sets = {}, const std::string& bind = "127.0.0.1") {
    ddhost::DeviceStateOptions state;
    state.sets = std::move(sets);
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
  ~RunningUi() {
    server_->Stop();
    serving_.join();
  }

  ddhost::web::UiServer& server() { return *server_; }
  httplib::Client& client() { return *client_; }
  httplib::Headers Ours(httplib::Headers more = {}) const {
    more.emplace("Host", "127.0.0.1:" + std::to_string(server_->port()));
    return more;
  }
  std::string Get(const std::string& path) {
    const auto result = client_->Get(path, Ours());
    EXPECT_TRUE(result && result->status == 200) << path;
    return result ? result->body : std::string();
  }
  // Posts an edit and follows its run to the end; the refusal, when the server refuses it.
  json Edit(const json& body) {
    const auto result = client_->Post("/api/edit", Ours(), body.dump(), "application/json");
    if (!result) return {{"status", -1}};
    json step = json::parse(result->body, nullptr, false);
    step["status"] = result->status;
    while (step.value("state", "") == "busy") {
      step = json::parse(client_->Get("/api/dialog?wait=1", Ours())->body);
    }
    return step;
  }
  host::Variant DeviceValue(const std::string& name) {
    host::Variant found;
    server_->WithSession([&](ddhost::Session& session) {
      for (const auto& [key, value] : session.DeviceState()) {
        if (key == name) found = value;
      }
    });
    return found;
  }

 private:
  std::unique_ptr<ddhost::Session> session_;
  std::unique_ptr<ddhost::web::UiServer> server_;
  std::thread serving_;
  std::unique_ptr<httplib::Client> client_;
};

TEST(UiEdit, TakesTheValueAsTextOrAsAJsonNumber) {
  struct Case {
    const char* what;
    json body;
    int status;
    double value;  // the variable's afterwards, when the edit was taken
  };
  const Case cases[] = {
      {"a text", {{"variable", "polling_address"}, {"value", "7"}}, 200, 7},
      {"a whole number", {{"variable", "polling_address"}, {"value", 5}}, 200, 5},
      {"a number with a fraction", {{"variable", "PULSEOUTPWIDTH"}, {"value", 2.5}}, 200, 2.5},
      // A JSON number is no text in the page's language: the same number in a German page.
      {"a number with a fraction in a German page",
       {{"variable", "PULSEOUTPWIDTH"}, {"value", 2.5}, {"lang", "de"}},
       200,
       2.5},
      {"true", {{"variable", "polling_address"}, {"value", true}}, 400, 0},
      {"null", {{"variable", "polling_address"}, {"value", nullptr}}, 400, 0},
      {"a list", {{"variable", "polling_address"}, {"value", {5}}}, 400, 0},
      {"no value", {{"variable", "polling_address"}}, 400, 0},
  };
  for (const Case& c : cases) {
    RunningUi ui({"HMISTATELOCKING=2"});
    const json done = ui.Edit(c.body);
    EXPECT_EQ(done["status"], c.status) << c.what << done.dump();
    if (c.status != 200) {
      EXPECT_EQ(done["error"], "value: expected a text or a number") << c.what;
      continue;
    }
    EXPECT_EQ(done["ok"], true) << c.what << done.dump();
    EXPECT_EQ(ui.DeviceValue(c.body["variable"]).ToNumber(), c.value) << c.what;
  }
}

// A browser keeps cookies by host name, not by port: with one cookie name for every server, the
// page of the second server would take the first one's token away.
TEST(UiToken, TwoServersOnOneHostKeepTheirOwnCookies) {
  RunningUi first({}, "0.0.0.0");
  RunningUi second({}, "0.0.0.0");
  std::map<std::string, std::string> jar;  // one host's cookies, by name
  for (RunningUi* ui : {&first, &second}) {
    const std::string url = ui->server().Url();
    const auto page = ui->client().Get(url.substr(url.find("/?token=")));
    ASSERT_TRUE(page && page->status == 200) << url;
    const std::string cookie = page->get_header_value("Set-Cookie");
    const auto equals = cookie.find('=');
    jar[cookie.substr(0, equals)] = cookie.substr(equals + 1, cookie.find(';') - equals - 1);
  }
  std::string cookies;
  for (const auto& [name, value] : jar) cookies += name + "=" + value + "; ";
  for (RunningUi* ui : {&first, &second}) {
    const auto header = ui->client().Get("/api/header", {{"Cookie", cookies}});
    ASSERT_TRUE(header);
    EXPECT_EQ(header->status, 200) << cookies;
  }
}

// The customer's own access code opens the customer's access: with service access the page may
// change it, as it may enter a code, but never shows it.
TEST(UiSecrets, TheCustomersCodeIsNeitherShownNorDownloaded) {
  RunningUi ui({"HMISTATELOCKING=2", "HMIPRIVATECODE=2718"});
  for (const char* path :
       {"/api/variable?name=HMIPRIVATECODE", "/api/menu?name=menu_Lock", "/api/state"}) {
    EXPECT_EQ(ui.Get(path).find("2718"), std::string::npos) << path;
  }
  const json variable = json::parse(ui.Get("/api/variable?name=HMIPRIVATECODE"));
  EXPECT_EQ(variable["shown"], "****");
  EXPECT_EQ(variable["input"]["kind"], "secret");
  // The download is a backup that restores: every other value is in it, the code is left out
  // (a masked one would not restore), and reading it back keeps the device's own code.
  const std::string state = ui.Get("/api/state");
  const json saved = json::parse(state);
  EXPECT_FALSE(saved.contains("HMIPRIVATECODE")) << state;
  EXPECT_TRUE(saved.contains("tag"));
  EXPECT_NO_THROW(ddhost::ParseState(state, "the download"));
  const json done = ui.Edit({{"variable", "HMIPRIVATECODE"}, {"value", 3141}});
  ASSERT_EQ(done["ok"], true) << done.dump();
  EXPECT_EQ(done["edits"][0]["report"].get<std::string>().find("3141"), std::string::npos)
      << done.dump();
  EXPECT_NE(done["edits"][0]["report"].get<std::string>().find("DEF.PRIVATE CODE: changed"),
            std::string::npos)
      << done.dump();
  EXPECT_EQ(ui.DeviceValue("HMIPRIVATECODE").ToNumber(), 3141);
}

}  // namespace
