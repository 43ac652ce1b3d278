#pragma once

// The HART commands the simulated device answers beside those the component defines: universal
// commands 1, 3 and 14 and the common-practice commands a host uses with a flowmeter (burst mode
// among them: 103, 105, 108 and 109, in HART 7's layouts), with the
// byte layouts and response codes of the HART standard (revision 5). Each command's layout is
// data (the device encodes and decodes by it, `ddhost explain` shows it); what it does is code.
// docs/simulated-device.md describes every command.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/variant.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/simdevice/device_process.h"
#include "tools/simdevice/transmitter_variables.h"
#include "tools/simdevice/value_store.h"

namespace device {

enum class FieldKind : std::uint8_t {
  Byte,          // a whole number of one byte
  UnitCode,      // a HART unit code, one byte
  VariableCode,  // a transmitter variable code, one byte
  Float,         // IEEE 754 single precision, big-endian; 7F A0 00 00 for "not applicable"
  Unsigned24,    // three bytes, big-endian
  Unsigned16,    // two bytes, big-endian
  Time,          // four bytes, big-endian, in units of 1/32 ms
};

std::size_t FieldSize(FieldKind kind);

struct OwnField {
  std::string_view name;
  FieldKind kind;
};

// What the device's checks say to a write of one of its values by a command.
enum class WriteCheck : std::uint8_t {
  Accepted,
  WriteProtected,  // write_protect is set
  Locked,          // the access state does not let the variable be written
  TooHigh,
  TooLow,
  NotSelectable,  // not an entry of the enumeration
};

// The device as its own commands see it: what they read, check and act on.
class CommandedDevice {
 public:
  virtual ~CommandedDevice() = default;
  virtual ValueStore& values() = 0;
  virtual const TransmitterVariables& variables() const = 0;
  virtual DeviceProcess& process() = 0;
  // Write protection and the variable's handling at the device's access state.
  virtual WriteCheck CheckAccess(std::string_view variable) = 0;
  // CheckAccess, then the variable's range and entries as the component gives them now.
  virtual WriteCheck CheckWrite(std::string_view variable, const host::Variant& value) = 0;
  // Whether the component calls the variable valid at the device's values.
  virtual bool Valid(std::string_view variable) = 0;
};

struct OwnReply {
  std::uint8_t code = 0;
  std::vector<double> values;        // the reply's fields, in order (repeated for command 33)
  std::vector<std::string> written;  // the device's variables the command changed
  bool configuration_changed = false;
  bool master_reset = false;  // the device starts again once the reply is out
};

using OwnHandler = OwnReply (*)(CommandedDevice& host, const std::vector<double>& request);

struct OwnCommand {
  std::uint8_t number;
  std::string_view name;
  std::span<const OwnField> request;
  std::span<const OwnField> reply;
  // The request's fields (and the reply's with them) may repeat up to this many times; 1 for a
  // fixed layout.
  std::uint8_t repeats;
  std::span<const wire::ResponseCode> responses;
  OwnHandler handler;

  // The command's text for a response code; empty when the command does not list it.
  std::string_view ResponseText(std::uint8_t code) const;
};

std::span<const OwnCommand> OwnCommands();
const OwnCommand* FindOwnCommand(std::int32_t number);

// Answers a request: the response code, and after an accepted one the reply's data (without the
// two status bytes). Requests longer than the layout are taken, as HART asks of a device; the
// extra bytes are not read.
struct OwnAnswer {
  OwnReply reply;
  std::vector<std::uint8_t> data;
};
OwnAnswer AnswerOwnCommand(const OwnCommand& command, CommandedDevice& host,
                           std::span<const std::uint8_t> request);

// The fields a request or reply of that many bytes holds (command 33 repeats its fields).
std::vector<OwnField> FieldsOf(const OwnCommand& command, bool request, std::size_t bytes);
// Decodes the fields in order; NaN for the "not applicable" float.
std::vector<double> DecodeOwnFields(std::span<const OwnField> fields,
                                    std::span<const std::uint8_t> bytes);

}  // namespace device
