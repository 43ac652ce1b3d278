/*
 * Serves the plant UI from several parts. A PageServer serves the page, and PlantWords reads its
 * texts from the component session. A PlantMonitor keeps the table over the link, PlantSite
 * publishes that table to pages, and DeviceSessions opens per-device configurators. The members
 * are built in their declaration order, so monitor_ and words_ exist before site_ and devices_,
 * which take references to them. Run starts the background parts, blocks in the HTTP server, and
 * then stops them in reverse order.
 */
#include "tools/ddhost/web/plant_server.h"

#include <ostream>

#include "tools/ddhost/web/request_guard.h"
#include "tools/ddhost/web/stop_on_signal.h"

namespace ddhost::web {

// The order of this initializer list does not decide construction; the order of the member
// declarations does.
PlantServer::PlantServer(Session& component, links::FrameLink& link, DeviceOpener opener,
                         const UiOptions& options, PlantMonitorOptions monitor)
    : server_(options.bind_address, options.port),
      words_(component),
      monitor_(link, TypeOfComponent(component.model()), monitor),
      site_(monitor_, words_,
            PlantSiteOptions{.connection = options.connection,
                             .publish_period = options.refresh_period,
                             .max_streams = options.max_streams}),
      devices_(monitor_, std::move(opener),
               DeviceSessionOptions{.site = {.refresh_period = options.refresh_period,
                                             .max_streams = options.max_streams,
                                             .reply_wait = options.reply_wait,
                                             .connection = options.connection,
                                             .plant = "/"},
                                    .max_sessions = options.max_device_sessions,
                                    .idle = options.session_idle}) {
  // Going through Page means the root page also sets the token cookie when a token exists.
  server_.http().Get("/", [this](const http::HttpRequest&, http::HttpResponse& response) {
    server_.Page(response, "/static/plant.html");
  });
  server_.ServeStaticFiles();
  site_.Mount(server_.http());
  devices_.Mount(server_);
}

PlantServer::~PlantServer() = default;

// The monitor runs on its own thread and keeps the table filling while the site and the device
// sessions start.
void PlantServer::Run() {
  std::thread monitoring([this] { monitor_.Run(); });
  site_.Start();
  devices_.Start();
  // Blocks until Stop is called on the HTTP server.
  server_.http().Run();
  // Teardown runs in reverse of start-up. The monitoring thread is joined only after monitor_.Stop
  // has asked its Run to return.
  devices_.Stop();
  site_.Stop();
  monitor_.Stop();
  monitoring.join();
}

void ServePlantUi(Session& component, links::FrameLink& link, DeviceOpener opener,
                  const UiOptions& options, std::ostream& out) {
  PlantServer server(component, link, std::move(opener), options);
  out << "ddhost ui: the plant behind the I/O system at " << options.connection << ": "
      << server.Url() << std::endl;
  // Only a non-loopback bind gets a token, so only then does the printed URL carry one.
  if (!IsLoopback(options.bind_address)) {
    out << "ddhost ui: not a loopback address; the page asks for the token in this address"
        << std::endl;
  }
  ServeUntilSignal(server.http(), [&server] { server.Run(); });
  // Printed once Run has returned and everything it started has been stopped and joined.
  out << "ddhost ui: stopped" << std::endl;
}

}  // namespace ddhost::web
