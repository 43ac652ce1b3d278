#pragma once

// A small WebDriver client for the browser tests: it starts chromedriver on a free loopback port,
// opens one headless Chromium session through it and speaks the W3C protocol's JSON over HTTP.

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace browser_test {

// Where the browser and its driver are; nothing when either is missing.
struct BrowserPrograms {
  std::string chromium;
  std::string chromedriver;
};
std::optional<BrowserPrograms> FindBrowserPrograms();

class WebDriver {
 public:
  // Starts chromedriver and a headless browser session; throws std::runtime_error when either
  // does not come up.
  explicit WebDriver(const BrowserPrograms& programs);
  ~WebDriver();
  WebDriver(const WebDriver&) = delete;
  WebDriver& operator=(const WebDriver&) = delete;

  void Navigate(const std::string& url);
  // An element by CSS selector; throws when there is none.
  std::string Find(const std::string& css);
  void Click(const std::string& element);
  void Type(const std::string& element, const std::string& text);
  void Clear(const std::string& element);
  std::string Text(const std::string& element);
  // Runs `script` (a function body) with `arguments` and gives back what it returns.
  nlohmann::json Script(const std::string& script,
                        const nlohmann::json& arguments = nlohmann::json::array());
  // Waits until `script` returns something truthy; its last value. Throws with `what` on time out.
  nlohmann::json WaitFor(const std::string& script, const std::string& what,
                         std::chrono::milliseconds limit = std::chrono::seconds(20));
  // Writes a PNG screenshot of the page.
  void Screenshot(const std::string& path);
  // The text of an element, once one matches (waiting for it).
  std::string TextOf(const std::string& css);
  void ClickOn(const std::string& css);
  // The uncaught script errors the browser's console logged since the last call.
  std::vector<std::string> TakeScriptErrors();
  // Windows: a new one (not switched to), the one driven now, switching, closing the driven one.
  std::string NewWindow();
  std::string CurrentWindow();
  void SwitchTo(const std::string& window);
  void CloseWindow();

 private:
  nlohmann::json Call(const std::string& method, const std::string& path,
                      const nlohmann::json& body = nullptr);

  pid_t driver_ = -1;
  int port_ = 0;
  std::string session_;
};

}  // namespace browser_test
