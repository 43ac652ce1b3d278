#pragma once

// What a report of the device holds, as data, in one language: who the device is, what its status
// says, and every parameter of its menus with its value and unit, grouped and ordered as the menus
// group them. Values and units are the texts that `ddhost menu` and the web page show; the
// document made of it (tools/ddhost/report/) adds nothing of the device.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/ddhost/base/language.h"
#include "tools/ddhost/host/session.h"
#include "tools/ddhost/views/status_severity.h"

namespace ddhost {

// Who made the report, when, and of which device.
struct ReportOrigin {
  std::string made_by;                  // as given: the report shows it escaped
  std::int64_t seconds = 0;             // the moment, since 1970-01-01 UTC
  std::int32_t utc_offset_seconds = 0;  // of the zone the moment is written in
  std::string connection;               // the device's URL; empty for the simulated device
};

// One line of a table: a variable (or a fact of the host, which has no name) and what it holds.
struct ReportRow {
  std::string name;
  std::string label;  // in the report's language
  std::string value;  // "****" for an access code, "(not read)" for what the device did not give
  std::string unit;   // empty where the value has none
};

// The parameters of one menu, up to its first submenu or from one submenu to the next; a menu
// whose parameters go on after a submenu has a section for each run of them.
struct ReportSection {
  std::vector<std::string> menus;   // from the root menu down to this one, by name
  std::vector<std::string> labels;  // the same menus' labels
  bool continued = false;           // a later run of a menu's parameters
  std::vector<ReportRow> rows;      // none for a menu that holds only submenus with parameters
};

struct ReportStatusBit {
  std::string text;
  std::optional<Severity> severity;  // the device status' bits have one
};

// One status byte: the device status of every reply, or a byte of the device's own status.
struct ReportStatusByte {
  ReportRow row;                     // its value as the dump shows it ("0 (none set)")
  std::string code;                  // the value alone ("129"), or "(not read)"
  std::vector<ReportStatusBit> set;  // the bits set now: what each says
  bool clear = false;                // read, and no bit set at all
};

struct DeviceReport {
  Language language = Language::English;
  std::string made_at;  // ISO 8601 with the zone's offset
  std::string made_by;
  std::string connection;  // where the device was: its URL, or the words for the simulated one
  std::string tag;         // as shown, for headers and titles
  std::string descriptor;  // as shown
  // Tag, descriptor, message and date; manufacturer, device type, revisions, device id and long
  // address.
  std::vector<ReportRow> identity;
  ReportRow summary;  // what the host's summary of the status says ("System OK")
  std::vector<ReportStatusByte> status;
  std::vector<ReportSection> sections;
  std::vector<std::string> not_read;  // labels of the values the device did not give
};

// The report of the session's device as the host holds it now, walking the menus from the root
// menu.
DeviceReport MakeDeviceReport(Session& session, const ReportOrigin& origin, Language language);

}  // namespace ddhost
