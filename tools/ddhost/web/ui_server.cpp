#include "tools/ddhost/web/ui_server.h"

#include <ostream>

#include "tools/ddhost/web/device_site.h"
#include "tools/ddhost/web/page_server.h"
#include "tools/ddhost/web/request_guard.h"
#include "tools/ddhost/web/stop_on_signal.h"

namespace ddhost::web {

// One device's site at the root of the page server.
class UiServer::Impl {
 public:
  Impl(Session& session, const UiOptions& options)
      : server_(options.bind_address, options.port),
        site_(std::make_shared<DeviceSite>(
            session, DeviceSiteOptions{.refresh_period = options.refresh_period,
                                       .max_streams = options.max_streams,
                                       .reply_wait = options.reply_wait,
                                       .connection = options.connection,
                                       .store = options.store})) {
    server_.http().Get("/", [this](const http::HttpRequest&, http::HttpResponse& response) {
      server_.Page(response, "/index.html");
    });
    server_.ServeStaticFiles();
    DeviceSite::Mount(server_.http(), "",
                      [this](const http::HttpRequest&, http::HttpResponse&) { return site_; });
  }

  PageServer& server() { return server_; }
  DeviceSite& site() { return *site_; }

 private:
  PageServer server_;
  std::shared_ptr<DeviceSite> site_;
};

UiServer::UiServer(Session& session, const UiOptions& options)
    : impl_(std::make_unique<Impl>(session, options)) {}
UiServer::~UiServer() = default;
int UiServer::port() const {
  return impl_->server().port();
}
std::string UiServer::Url() const {
  return impl_->server().Url();
}
void UiServer::Run() {
  impl_->site().Start();
  impl_->server().http().Run();
  impl_->site().Stop();
}
// May be called from a signal handler: the server's own stop.
void UiServer::Stop() {
  impl_->server().http().Stop();
}
void UiServer::WithSession(const std::function<void(Session&)>& work) {
  impl_->site().host().WithSession(work);
}

void ServeUi(Session& session, const UiOptions& options, std::ostream& out) {
  UiServer server(session, options);
  out << "ddhost ui: " << server.Url() << std::endl;
  if (!IsLoopback(options.bind_address)) {
    out << "ddhost ui: not a loopback address; the page asks for the token in this address"
        << std::endl;
  }
  ServeUntilSignal(server.impl().server().http(), [&server] { server.Run(); });
  out << "ddhost ui: stopped" << std::endl;
}

}  // namespace ddhost::web
