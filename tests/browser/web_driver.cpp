#include "web_driver.h"

#include <httplib.h>

#include <csignal>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace browser_test {
namespace {

using nlohmann::json;

constexpr const char* kElementKey = "element-6066-11e4-a52e-4f735466cecf";

bool Executable(const std::string& path) {
  return !path.empty() && access(path.c_str(), X_OK) == 0;
}

std::string FromEnvironment(const char* name, const char* fallback) {
  const char* given = std::getenv(name);
  return given != nullptr ? given : fallback;
}

// A port that was free a moment ago; chromedriver takes a port number, not a socket.
int FreePort() {
  const int socket_fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (socket_fd < 0 || bind(socket_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(socket_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (socket_fd >= 0) close(socket_fd);
    throw std::runtime_error("no free port for chromedriver");
  }
  const int port = ntohs(address.sin_port);
  close(socket_fd);
  return port;
}

std::string DecodeBase64(const std::string& text) {
  std::string out;
  int value = 0;
  int bits = -8;
  for (const char c : text) {
    int digit;
    if (c >= 'A' && c <= 'Z')
      digit = c - 'A';
    else if (c >= 'a' && c <= 'z')
      digit = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      digit = c - '0' + 52;
    else if (c == '+')
      digit = 62;
    else if (c == '/')
      digit = 63;
    else
      continue;
    value = (value << 6) | digit;
    bits += 6;
    if (bits >= 0) {
      out.push_back(static_cast<char>((value >> bits) & 0xFF));
      bits -= 8;
    }
  }
  return out;
}

bool Truthy(const json& value) {
  if (value.is_null()) return false;
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (value.is_string()) return !value.get<std::string>().empty();
  return true;
}

}  // namespace

std::optional<BrowserPrograms> FindBrowserPrograms() {
  BrowserPrograms programs{FromEnvironment("DDC_CHROMIUM", "/usr/bin/chromium"),
                           FromEnvironment("DDC_CHROMEDRIVER", "/usr/bin/chromedriver")};
  if (!Executable(programs.chromium) || !Executable(programs.chromedriver)) return std::nullopt;
  return programs;
}

WebDriver::WebDriver(const BrowserPrograms& programs) : port_(FreePort()) {
  driver_ = fork();
  if (driver_ == 0) {
    const std::string port = "--port=" + std::to_string(port_);
    execl(programs.chromedriver.c_str(), programs.chromedriver.c_str(), port.c_str(),
          "--allowed-ips=127.0.0.1", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (driver_ < 0) throw std::runtime_error("cannot start chromedriver");
  // The driver is another process: its readiness can only be asked for until it answers.
  httplib::Client status("127.0.0.1", port_);
  bool ready = false;
  for (int attempt = 0; attempt < 200 && !ready; ++attempt) {
    const auto result = status.Get("/status");
    ready =
        result && result->status == 200 &&
        json::parse(result->body, nullptr, false).value(json::json_pointer("/value/ready"), false);
    if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!ready) throw std::runtime_error("chromedriver did not come up");
  const json arguments = {"--headless=new",          "--no-sandbox",
                          "--disable-gpu",           "--disable-dev-shm-usage",
                          "--window-size=1400,1000", "--lang=en-GB"};
  const json capabilities = {
      {"capabilities",
       {{"alwaysMatch",
         {{"browserName", "chrome"},
          {"goog:loggingPrefs", {{"browser", "ALL"}}},
          {"goog:chromeOptions", {{"binary", programs.chromium}, {"args", arguments}}}}}}}};
  session_ = Call("POST", "/session", capabilities).at("sessionId").get<std::string>();
}

WebDriver::~WebDriver() {
  if (!session_.empty()) {
    try {
      Call("DELETE", "/session/" + session_);
    } catch (const std::exception&) {
      // The driver is stopped below whatever the browser says.
    }
  }
  if (driver_ > 0) {
    kill(driver_, SIGTERM);
    waitpid(driver_, nullptr, 0);
  }
}

json WebDriver::Call(const std::string& method, const std::string& path, const json& body) {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(60, 0);
  httplib::Result result =
      method == "GET" ? client.Get(path)
      : method == "DELETE"
          ? client.Delete(path)
          : client.Post(path, body.is_null() ? "{}" : body.dump(), "application/json");
  if (!result) throw std::runtime_error("WebDriver " + path + ": no answer");
  const json answer = json::parse(result->body, nullptr, false);
  if (result->status != 200) {
    throw std::runtime_error("WebDriver " + path + ": " + std::to_string(result->status) + " " +
                             result->body.substr(0, 600));
  }
  if (answer.is_discarded() || !answer.contains("value")) return answer;
  return answer.at("value");
}

void WebDriver::Navigate(const std::string& url) {
  Call("POST", "/session/" + session_ + "/url", {{"url", url}});
}

std::string WebDriver::Find(const std::string& css) {
  const json found = Call("POST", "/session/" + session_ + "/element",
                          {{"using", "css selector"}, {"value", css}});
  return found.at(kElementKey).get<std::string>();
}

void WebDriver::Click(const std::string& element) {
  Call("POST", "/session/" + session_ + "/element/" + element + "/click", json::object());
}

void WebDriver::Type(const std::string& element, const std::string& text) {
  Call("POST", "/session/" + session_ + "/element/" + element + "/value", {{"text", text}});
}

void WebDriver::Clear(const std::string& element) {
  Call("POST", "/session/" + session_ + "/element/" + element + "/clear", json::object());
}

std::string WebDriver::Text(const std::string& element) {
  return Call("GET", "/session/" + session_ + "/element/" + element + "/text").get<std::string>();
}

json WebDriver::Script(const std::string& script, const json& arguments) {
  return Call("POST", "/session/" + session_ + "/execute/sync",
              {{"script", script}, {"args", arguments}});
}

json WebDriver::WaitFor(const std::string& script, const std::string& what,
                        std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  json value;
  while (std::chrono::steady_clock::now() < end) {
    value = Script(script);
    if (Truthy(value)) return value;
    // The page works in the browser's own time; there is no clock of ours to drive.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  throw std::runtime_error("timed out waiting for " + what + " (last: " + value.dump() + ")");
}

void WebDriver::Screenshot(const std::string& path) {
  const json picture = Call("GET", "/session/" + session_ + "/screenshot");
  std::ofstream out(path, std::ios::binary);
  out << DecodeBase64(picture.get<std::string>());
}

std::string WebDriver::TextOf(const std::string& css) {
  // Found and read at once: the page may replace the element between two calls.
  return WaitFor("const e = document.querySelector(" + json(css).dump() +
                     "); return e === null ? null : [e.innerText];",
                 css)
      .at(0)
      .get<std::string>();
}

std::vector<std::string> WebDriver::TakeScriptErrors() {
  std::vector<std::string> errors;
  const json entries = Call("POST", "/session/" + session_ + "/se/log", {{"type", "browser"}});
  for (const json& entry : entries) {
    const std::string message = entry.value("message", "");
    if (entry.value("level", "") == "SEVERE" && message.find("Uncaught") != std::string::npos) {
      errors.push_back(message);
    }
  }
  return errors;
}

std::string WebDriver::NewWindow() {
  return Call("POST", "/session/" + session_ + "/window/new", {{"type", "window"}})
      .at("handle")
      .get<std::string>();
}

std::string WebDriver::CurrentWindow() {
  return Call("GET", "/session/" + session_ + "/window").get<std::string>();
}

void WebDriver::SwitchTo(const std::string& window) {
  Call("POST", "/session/" + session_ + "/window", {{"handle", window}});
}

void WebDriver::CloseWindow() {
  Call("DELETE", "/session/" + session_ + "/window");
}

void WebDriver::ClickOn(const std::string& css) {
  WaitFor("const e = document.querySelector(" + json(css).dump() +
              "); return e !== null && !e.disabled && e.offsetParent !== null;",
          css);
  Click(Find(css));
}

}  // namespace browser_test
