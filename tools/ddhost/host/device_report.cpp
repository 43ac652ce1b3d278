#include "tools/ddhost/host/device_report.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "refhost/recompute.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/base/host_words.h"
#include "tools/ddhost/host/value_changes.h"
#include "tools/ddhost/views/menu_tree.h"
#include "tools/ddhost/views/named_bits.h"
#include "tools/ddhost/views/value_text.h"
#include "tools/hartio/wire/device_identity.h"
#include "tools/shown_text/iso_time.h"
#include "tools/shown_text/shown_text.h"
#include "tools/simdevice/variable_names.h"

namespace ddhost {
namespace {

namespace variable = device::variable;

// What the plant names the device by, then who the device is, in the order a person reads them.
constexpr std::string_view kDesignation[] = {variable::kTag, variable::kDescriptor,
                                             variable::kMessage, variable::kDate};
static_assert(kDesignation[0] == variable::kTag && kDesignation[1] == variable::kDescriptor);
constexpr std::string_view kCodes[] = {variable::kManufacturerId, variable::kDeviceType};
constexpr std::string_view kRevisions[] = {variable::kUniversalRevision, variable::kDeviceRevision,
                                           variable::kSoftwareRevision, variable::kHardwareRevision,
                                           variable::kDeviceId};

class ReportMaker {
 public:
  ReportMaker(Session& session, Language language) : session_(session), language_(language) {
    for (const UnreadValue& value : session.unread()) not_read_.insert(value.name);
  }

  void Identity(DeviceReport& report) {
    for (const std::string_view name : kDesignation) report.identity.push_back(Row(name));
    report.tag = report.identity[0].value;
    report.descriptor = report.identity[1].value;
    for (const std::string_view name : kCodes) {
      ReportRow row = Row(name);
      // An enumeration's text names the code; the code itself is what a person looks up.
      const host::Variant value = session_.model().Value(std::string(name));
      if (value.IsNumeric() && not_read_.count(row.name) == 0) {
        row.value += " (" + PlainValue(value) + ")";
      }
      report.identity.push_back(std::move(row));
    }
    for (const std::string_view name : kRevisions) report.identity.push_back(Row(name));
    report.identity.push_back(
        {"", std::string(WordIn(language_, Word::LongAddress)), LongAddress(), ""});
  }

  void Status(DeviceReport& report) {
    report.summary = Row(variable::kHeaderStatus);
    std::vector<std::string> names{std::string(variable::kDeviceStatus)};
    for (std::size_t i = 0; i < variable::kTransmitterStatusBytes; ++i) {
      names.push_back(variable::TransmitterStatusByte(i));
    }
    for (const std::string& name : names) report.status.push_back(StatusByte(name));
  }

  void Parameters(DeviceReport& report) {
    const MenuTreeNode root =
        ReadMenuTree(session_.model(), kRootMenu, language_,
                     [this](const std::string& in_menu, const std::string& target) {
                       return session_.component().ConditionalEntry(in_menu, target);
                     });
    std::vector<ReportSection> sections;
    Walk(root, {}, {}, sections);
    report.sections = WithoutEmptyGroups(std::move(sections));
  }

  void NotRead(DeviceReport& report) {
    for (const UnreadValue& value : session_.unread()) {
      const ReportRow row = Row(value.name);
      report.not_read.push_back(row.label == value.name ? value.name
                                                        : row.label + " (" + value.name + ")");
    }
  }

 private:
  // A variable's row as the menus show its value: "(not read)" when the device did not give it.
  ReportRow Row(std::string_view name_view) {
    const std::string name(name_view);
    ReportRow row{name, name, "", ""};
    const auto found = std::dynamic_pointer_cast<refhost::RefVariable>(
        refhost::Current(session_.model(), host::ItemKind::Variable, name));
    if (found) row.label = LabelOr(found->label, name, language_);
    Fill(row, found.get());
    return row;
  }

  void Fill(ReportRow& row, const refhost::RefVariable* found) {
    if (not_read_.count(row.name) > 0) {
      row.value = kNotRead;
    } else if (found == nullptr) {
      row.value = "(no such variable)";
    } else if (IsSecret(row.name) && !found->value.IsEmpty()) {
      row.value = ShownValue(session_, row.name, found->value, language_);
    } else {
      ValueWithUnit shown = ShowValueWithUnit(*found, language_);
      row.value = std::move(shown.value);
      row.unit = std::move(shown.unit);
    }
  }

  // A status byte: its value, and each bit set with what it says (a bit the type does not name
  // as the dump shows it, "bits 64").
  ReportStatusByte StatusByte(const std::string& name) {
    ReportStatusByte byte{Row(name), {}, {}, false};
    byte.code = byte.row.value;
    const auto status = session_.model().Variable(name);
    if (!status || not_read_.count(name) > 0 || !status->value.IsNumeric()) return byte;
    const auto bits = static_cast<std::int64_t>(status->value.ToNumber());
    byte.code = std::to_string(bits);
    byte.clear = bits == 0;
    std::int64_t named = 0;
    for (const NamedBit& bit : NamedBits(*status, language_)) {
      named |= bit.bit;
      if (!bit.set) continue;
      const bool device_status = name == variable::kDeviceStatus;
      byte.set.push_back({bit.text, device_status ? DeviceStatusSeverity(bit.bit) : std::nullopt});
    }
    if ((bits & ~named) != 0) byte.set.push_back({"bits " + std::to_string(bits & ~named), {}});
    return byte;
  }

  std::string LongAddress() {
    if (const auto* remote = session_.remote_device()) {
      return wire::HexAddress(remote->identity().long_address);
    }
    refhost::Model& model = session_.model();
    const host::Variant manufacturer = model.Value(std::string(variable::kManufacturerId));
    const host::Variant type = model.Value(std::string(variable::kDeviceType));
    const host::Variant id = model.Value(std::string(variable::kDeviceId));
    if (!manufacturer.IsNumeric() || !type.IsNumeric() || !id.IsNumeric()) return "(no value)";
    return wire::HexAddress(wire::DeviceLongAddress(
        static_cast<std::uint8_t>(manufacturer.ToNumber()),
        static_cast<std::uint8_t>(type.ToNumber()), static_cast<std::uint32_t>(id.ToNumber())));
  }

  // The menus' parameters in the menus' order: a menu's run of variables up to a submenu is one
  // section, the submenu's follow, and the menu's next run is a section again. Invalid entries
  // are left out as the menus leave them out; methods are no parameters.
  void Walk(const MenuTreeNode& menu, std::vector<std::string> menus,
            std::vector<std::string> labels, std::vector<ReportSection>& sections) {
    menus.push_back(menu.entry.name);
    labels.push_back(menu.entry.label);
    sections.push_back({menus, labels, false, {}});
    std::size_t current = sections.size() - 1;
    for (const MenuTreeNode& node : menu.entries) {
      const MenuEntryView& entry = node.entry;
      if (entry.kind == MenuEntryView::Kind::Menu) {
        if (node.opened == MenuTreeNode::Opened::Yes) Walk(node, menus, labels, sections);
        continue;
      }
      if (entry.kind != MenuEntryView::Kind::Variable || entry.invalid) continue;
      if (current != sections.size() - 1) {
        sections.push_back({menus, labels, false, {}});
        current = sections.size() - 1;
      }
      ReportRow row{entry.name, entry.label, "", ""};
      Fill(row, entry.missing ? nullptr : session_.model().Variable(entry.name).get());
      sections[current].rows.push_back(std::move(row));
    }
  }

  // Leaves out a section without rows unless it heads the sections of a menu below it that
  // follow (the root menu needs no heading: the parameters are its own); then a section is
  // continued when its menu's heading stands above already.
  static std::vector<ReportSection> WithoutEmptyGroups(std::vector<ReportSection> sections) {
    std::vector<ReportSection> kept;
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
      const bool heads_next =
          it->menus.size() > 1 && !kept.empty() && kept.back().menus.size() > it->menus.size() &&
          std::equal(it->menus.begin(), it->menus.end(), kept.back().menus.begin());
      if (!it->rows.empty() || heads_next) kept.push_back(std::move(*it));
    }
    std::reverse(kept.begin(), kept.end());
    std::set<std::vector<std::string>> headed;
    for (ReportSection& section : kept) section.continued = !headed.insert(section.menus).second;
    return kept;
  }

  Session& session_;
  Language language_;
  std::set<std::string, std::less<>> not_read_;
};

}  // namespace

DeviceReport MakeDeviceReport(Session& session, const ReportOrigin& origin, Language language) {
  DeviceReport report;
  report.language = language;
  report.made_at = IsoTimeInZone(origin.seconds, origin.utc_offset_seconds);
  // Both come from the command line or a request: shown on one line, bounded.
  report.made_by = Printable(origin.made_by);
  report.connection = origin.connection.empty()
                          ? std::string(WordIn(language, Word::SimulatedDevice))
                          : Printable(origin.connection, kShownPathBytes);
  ReportMaker maker(session, language);
  maker.Identity(report);
  maker.Status(report);
  maker.Parameters(report);
  maker.NotRead(report);
  return report;
}

}  // namespace ddhost
