/*
 * Runs the session's simulated device, or a plant of devices, as a HART-IP server, or one device
 * as a slave on a serial line, until a signal stops it. Serve and ServePlant build a responder and
 * hand it to Run, which makes the server, prints the start line and warnings, serves, and prints
 * the counters. ServeSerial does the same with a SerialServer on a port or pseudo-terminal. While
 * a server runs, StopSignals points running_server or running_line at it and sends SIGINT and
 * SIGTERM to StopOnSignal, which calls its Stop.
 */
#include "tools/ddhost/serve/serve.h"

#include <atomic>
#include <csignal>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/host/device_keeper.h"
#include "tools/ddhost/host/device_setup.h"
#include "tools/hartio/serial/tty_port.h"
#include "tools/hartio/wire/device_identity.h"
#include "tools/hartio/wire/hart_link.h"
#include "tools/simdevice/device_responder.h"
#include "tools/simdevice/plant.h"
#include "tools/simdevice/plant_responder.h"
#include "tools/simdevice/variable_names.h"

namespace ddhost {
namespace {

// What SIGINT and SIGTERM stop: one server at a time, of either kind.
std::atomic<hartip::Server*> running_server{nullptr};
// Atomic, because the signal handler reads what the main flow writes; null means there is nothing
// to stop.
std::atomic<serial::SerialServer*> running_line{nullptr};

// Checks both pointers; Run and ServeSerial each set only one of them.
extern "C" void StopOnSignal(int) {
  if (hartip::Server* server = running_server.load()) server->Stop();
  if (serial::SerialServer* line = running_line.load()) line->Stop();
}

// Routes SIGINT and SIGTERM to the server while it runs, and restores the former handlers.
template <typename Server>
class StopSignals {
 public:
  // The server is stored before the handlers are installed, so a signal that comes at once finds
  // it; the former handlers are kept for the destructor.
  StopSignals(std::atomic<Server*>& running, Server& server) : running_(running) {
    running_.store(&server);
    struct sigaction action {};
    action.sa_handler = &StopOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &old_interrupt_);
    sigaction(SIGTERM, &action, &old_terminate_);
  }
  // The handlers are restored before the pointer is cleared, so StopOnSignal is no longer called
  // once it is null.
  ~StopSignals() {
    sigaction(SIGINT, &old_interrupt_, nullptr);
    sigaction(SIGTERM, &old_terminate_, nullptr);
    running_.store(nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  // One of the two globals, the one that matches Server.
  std::atomic<Server*>& running_;
  struct sigaction old_interrupt_ {};
  struct sigaction old_terminate_ {};
};

// Serves until stopped, after the line that says what is served ("the simulated device, long
// address …"), and then prints what was served.
void Run(wire::FrameResponder& responder, const hartip::ServerOptions& options,
         const std::string& what, std::ostream& out) {
  // Construction errors, such as an address that cannot be bound, become a UsageError starting
  // with "serve: ".
  std::unique_ptr<hartip::Server> server;
  try {
    server = std::make_unique<hartip::Server>(responder, options);
  } catch (const std::runtime_error& error) {
    throw UsageError(std::string("serve: ") + error.what());
  }
  // Declared after `server`, so it is destroyed first: the handlers are unhooked before the server
  // object is freed.
  StopSignals signals(running_server, *server);
  out << "ddhost serve: " << what << ", on " << server->endpoint().ToString()
      << (options.keys ? " (HART-IP version 2: TLS over TCP, DTLS over UDP)" : " (UDP and TCP)")
      << std::endl;
  // Who may reach the device is said on every start that lets anyone in.
  if (options.log && !options.keys) {
    options.log(
        "warning: HART-IP version 1 without --keys: anyone who reaches the port may read and "
        "write the device");
  } else if (options.log && options.allow_v1) {
    options.log(
        "warning: --allow-v1 is insecure: version-1 sessions in the clear are let in, and anyone "
        "who reaches the port may read and write the device through them");
  }
  // Printed only when there are damaged lines.
  if (const std::size_t damaged = server->damaged_audit_lines()) {
    out << "ddhost serve: " << damaged << " damaged lines of the audit log " << options.audit_path
        << " passed over" << std::endl;
  }
  server->Run();
  const hartip::ServerCounters& counters = server->counters();
  std::size_t dropped = 0;
  // The sum of every per-reason drop count.
  for (std::size_t count : counters.dropped) dropped += count;
  out << "ddhost serve: stopped; " << counters.answered << " messages answered, " << dropped
      << " dropped, " << counters.sessions_opened << " sessions opened, "
      << counters.sessions_expired << " ended by the inactivity timer";
  if (counters.published > 0) out << "; " << counters.published << " burst messages published";
  if (options.keys) {
    out << "; " << counters.handshakes_completed << " handshakes completed, "
        << counters.handshakes_failed << " failed, " << counters.refused_in_clear
        << " version-1 sessions refused";
  }
  out << std::endl;
}

// Steps run in order and later ones overwrite earlier ones: the shared state options, then the
// device's own state file, then its sets, then its identity.
void SetUp(device::SimulatedDevice& device, const DeviceStateOptions& state,
           const PlantDevice& entry) {
  ApplyDeviceState(device, state);
  if (!entry.state_file.empty()) {
    // Holds only the state file, so the shared options are not applied a second time.
    DeviceStateOptions own;
    own.state_file = entry.state_file;
    try {
      ApplyDeviceState(device, own);
    } catch (const UsageError& error) {
      // The state file's own errors name it; the plant file's line says which device's it is.
      throw UsageError(entry.where + error.what());
    }
  }
  ApplySets(device, entry.sets, entry.where, entry.where);
  // The identity comes last: a state file saved from another device brings that device's.
  SetDeviceValue(device, std::string(device::variable::kTag), host::Variant::Text(entry.tag),
                 entry.where);
  // The id is written in two places, as a number and as text, so both agree.
  SetDeviceValue(device, std::string(device::variable::kDeviceId),
                 host::Variant::Long(static_cast<std::int32_t>(entry.device_id)), entry.where);
  // The device's own parameters show its id too, and must not show the factory device's.
  SetDeviceValue(device, std::string(device::variable::kDeviceIdText),
                 host::Variant::Text(std::to_string(entry.device_id)), entry.where);
  SetDeviceValue(device, std::string(device::variable::kPollingAddress),
                 host::Variant::Long(entry.polling_address), entry.where);
}

}  // namespace

void Serve(Session& session, const hartip::ServerOptions& options, std::ostream& out) {
  device::DeviceResponder responder(session.device());
  Run(responder, options,
      "the simulated device, long address " + wire::HexAddress(responder.Address()), out);
}

void ServePlant(const ModuleChoice& module, const DeviceStateOptions& state,
                const std::vector<PlantDevice>& devices, const hartip::ServerOptions& options,
                std::ostream& out) {
  const std::unique_ptr<Component> component = OpenComponent(module);
  device::Plant plant(component->DataModel());
  std::unique_ptr<DeviceKeeper> keeper;
  // Without a store, each entry is set up at once. With one, bare devices are added and
  // DeviceKeeper gets their count, a way to reach device i, and a way to set it up. The lambdas
  // hold references; keeper is declared after plant and so is destroyed first.
  if (state.store.empty()) {
    for (const PlantDevice& entry : devices) SetUp(plant.Add(), state, entry);
  } else {
    // One store holds every device; a new one is set up as without it.
    for (std::size_t i = 0; i < devices.size(); ++i) plant.Add();
    keeper = std::make_unique<DeviceKeeper>(
        state.store, plant.size(),
        [&plant](std::size_t index) -> device::SimulatedDevice& { return plant.Use(index); },
        [&](std::size_t index) { SetUp(plant.Use(index), state, devices[index]); });
  }
  // One clock is started over every device and kept until ServePlant returns.
  const std::unique_ptr<device::DeviceClock> clock = StartDevicesTime(
      [&](const auto& start) {
        for (std::size_t i = 0; i < plant.size(); ++i) start(plant.Use(i));
      },
      state.time);
  // One device is served as itself, for hosts that expect a device; more stand behind a gateway.
  std::optional<device::GatewaySettings> gateway;
  // A gateway is made only for more than one device.
  if (plant.size() > 1) gateway.emplace();
  std::unique_ptr<device::PlantResponder> responder;
  try {
    // The shared long-address case the header names arrives as invalid_argument and becomes a
    // UsageError.
    responder = std::make_unique<device::PlantResponder>(plant, gateway);
  } catch (const std::invalid_argument& error) {
    throw UsageError(std::string("serve: ") + error.what());
  }
  // Requesters are recorded only when a store keeps the devices.
  if (keeper) responder->RecordRequesters();
  // Shows the first and last long addresses: with three devices, AddressOf(0) to AddressOf(2).
  std::string what = std::to_string(plant.size()) + " simulated devices, long addresses " +
                     wire::HexAddress(responder->AddressOf(0)) + " to " +
                     wire::HexAddress(responder->AddressOf(plant.size() - 1));
  if (responder->gateway()) {
    what += ", behind a gateway at polling address 0, long address " +
            wire::HexAddress(responder->gateway()->Address());
  }
  Run(*responder, options, what, out);
}

// A path equal to kPseudoTerminal makes a pseudo-terminal instead of opening a device file of that
// name; a LinkError on opening becomes a DeviceError.
void ServeSerial(Session& session, const SerialServeChoice& choice, std::ostream& out,
                 std::ostream& err) {
  device::DeviceResponder responder(session.device());
  std::unique_ptr<serial::TtyPort> port;
  try {
    port = choice.path == kPseudoTerminal
               ? serial::TtyPort::PseudoTerminal()
               : std::make_unique<serial::TtyPort>(choice.path, choice.rts);
  } catch (const wire::LinkError& error) {
    throw DeviceError(std::string("serve: ") + error.what());
  }
  // The port's notes go to `err` before the start line.
  for (const std::string& note : port->notes()) err << "note: " << note << "\n";
  serial::SerialServer server(*port, {&responder}, choice.options);
  // Declared after `server`, so it is unhooked before the server is destroyed.
  StopSignals signals(running_line, server);
  out << "ddhost serve: the simulated device, long address "
      << wire::HexAddress(responder.Address()) << ", on " << port->Where()
      << (choice.path == kPseudoTerminal ? " (a pseudo-terminal made for it)" : "") << std::endl;
  try {
    // A link failure while serving also becomes a DeviceError, and then no counters are printed.
    server.Run();
  } catch (const wire::LinkError& error) {
    throw DeviceError(std::string("serve: ") + error.what());
  }
  const serial::LineCounters& counters = server.counters();
  out << "ddhost serve: stopped; " << counters.answered << " requests answered, "
      << counters.damaged << " with a wrong check byte, " << counters.cut << " cut short, "
      << counters.not_addressed << " for other devices" << std::endl;
}

}  // namespace ddhost
