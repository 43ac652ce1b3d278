/*
 * Explains raw bytes, either a run of HART-IP messages or a single HART frame, as aligned lines of
 * name, bytes and meaning. Explain decides which it has by checking for a plausible HART-IP
 * header. It walks the messages, and each pass-through body is explained as a frame through
 * ExplainFrame. A frame's data is read against the component's command definitions held in the
 * session model, trying each transaction until the bytes fit. Reading writes decoded index and
 * field values into that model and recomputes them, so explaining changes the session model's
 * variable values.
 */
#include "tools/ddhost/cli/explain.h"

#include <algorithm>
#include <cstdio>

#include "refhost/recompute.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/base/errors.h"
#include "tools/ddhost/cli/explain_own.h"
#include "tools/ddhost/views/value_text.h"
#include "tools/hartio/hartip/hartip_message.h"
#include "tools/hartio/hartip/server_core.h"
#include "tools/hartio/wire/field_codec.h"
#include "tools/hartio/wire/frame.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/shown_text/shown_text.h"
#include "tools/simdevice/command_fields.h"
#include "tools/simdevice/variable_names.h"

namespace ddhost {
namespace {

using wire::Frame;
using wire::FrameKind;

// Uppercase byte pairs separated by single spaces, e.g. {0x0A, 0xFF} gives "0A FF"; an empty span
// gives an empty string.
std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X", byte);
    if (!text.empty()) text += ' ';
    text += pair;
  }
  return text;
}

std::string Hex(std::uint8_t byte) {
  return Hex(std::span<const std::uint8_t>(&byte, 1));
}

// The explanation's lines: titles, and fields whose bytes all start in one column.
class Lines {
 public:
  // Titles print flush left and take no part in setting the bytes column.
  void Title(const std::string& title) { lines_.push_back({title, "", "", true}); }
  // One field: its name (indented by depth), its bytes, what they mean.
  void Field(int depth, const std::string& name, const std::string& bytes,
             const std::string& meaning = "") {
    lines_.push_back(
        {std::string(static_cast<std::size_t>(2 * depth), ' ') + name, bytes, meaning, false});
  }
  // The column is the longest field name plus 2. For example, "  delimiter" (11 characters) sets
  // column 13, so every field's bytes start at column 13 and each meaning follows two spaces after
  // them.
  std::string Text() const {
    std::size_t column = 0;
    for (const Line& line : lines_) {
      if (!line.title) column = std::max(column, line.name.size() + 2);
    }
    std::string text;
    for (const Line& line : lines_) {
      if (line.title) {
        text += line.name + "\n";
        continue;
      }
      text += line.name + std::string(column - line.name.size(), ' ') + line.bytes;
      if (!line.meaning.empty()) text += "  " + line.meaning;
      text += "\n";
    }
    return text;
  }

 private:
  struct Line {
    std::string name;
    std::string bytes;
    std::string meaning;
    bool title = false;
  };
  std::vector<Line> lines_;
};

// Where each field's bytes lie in the data: consecutive masked fields share one byte.
std::vector<std::pair<std::size_t, std::size_t>> FieldSpans(std::span<const wire::Field> fields) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::size_t at = 0;
  std::uint32_t used = 0;
  bool in_group = false;
  for (const wire::Field& field : fields) {
    // A masked field shares the previous byte when it continues a run of masked fields and its low
    // 8 mask bits do not overlap the bits already used. For example, masks F0 then 0F both map to
    // (0,1), and a following F0 overlaps, so it starts byte 1.
    if (!field.constant && field.mask != 0) {
      const auto mask = static_cast<std::uint32_t>(field.mask) & 0xFF;
      if (in_group && mask != 0 && (used & mask) == 0) {
        spans.emplace_back(at - 1, 1);
        used |= mask;
        continue;
      }
      spans.emplace_back(at, 1);
      at += 1;
      used = mask;
      in_group = true;
      continue;
    }
    // Any unmasked or constant field ends the masked run and takes its own size, measured by
    // FieldsSize on that field alone.
    in_group = false;
    const std::size_t size = wire::FieldsSize(std::span<const wire::Field>(&field, 1));
    spans.emplace_back(at, size);
    at += size;
  }
  return spans;
}

// A transaction's data items read from the data: the index item first, the definition read
// again for the parameter it selects.
struct Reading {
  device::TransactionFields transaction;  // as defined for the index the data carry
  std::vector<wire::Field> fields;
  std::vector<host::Variant> values;
  bool fits = false;  // every item resolved, constants matched, the data exactly used
};

// Decodes the data, and when an index item decodes to a value the model lacks, stores it and reads
// the command again, since the definition depends on that index. There are at most two rounds.
Reading Read(refhost::Model& model, const std::string& command, std::int32_t transaction_number,
             bool request, std::span<const std::uint8_t> data) {
  Reading reading;
  device::CommandDefinition definition = device::ReadCommand(model, command);
  for (int round = 0; round < 2; ++round) {
    const device::TransactionFields* transaction = definition.Transaction(transaction_number);
    // An unknown transaction number returns the empty reading, whose fits is false.
    if (transaction == nullptr) return reading;
    reading.transaction = *transaction;
    reading.fields = request ? transaction->request : transaction->reply;
    wire::DecodeFields(reading.fields, data, reading.values);
    bool changed = false;
    for (std::size_t i = 0; i < reading.fields.size(); ++i) {
      const wire::Field& field = reading.fields[i];
      if (field.index && !reading.values[i].IsEmpty() &&
          model.Value(field.variable) != reading.values[i]) {
        model.SetValue(field.variable, reading.values[i]);
        changed = true;
      }
    }
    // Stop once no index value changed: the definition in hand already matches the data.
    if (!changed) break;
    definition = device::ReadCommand(model, command);
  }
  // Decodes once more with the final fields. The fit requires DecodeFields to report no problem
  // and the fields to use exactly data.size() bytes.
  reading.fits = !wire::DecodeFields(reading.fields, data, reading.values) &&
                 wire::FieldsSize(reading.fields) == data.size();
  // Stops at the first failure. A constant must equal its low byte, e.g. a field value of 0x103
  // expects 3, and every other item must name a variable.
  for (std::size_t i = 0; reading.fits && i < reading.fields.size(); ++i) {
    const wire::Field& field = reading.fields[i];
    if (field.constant) {
      reading.fits = reading.values[i].ToNumber() == (field.value & 0xFF);
    } else {
      reading.fits = !field.variable.empty();
    }
  }
  return reading;
}

// Whether a reply's echoed sub-index is the one its transaction's request carries; true for a
// reply without one.
bool SubIndexAgrees(const Reading& reading) {
  // Finds the reply item named varSubIdx and compares it with the request's first constant. It
  // returns true when no such item exists, or when the request has no constant.
  for (std::size_t i = 0; i < reading.fields.size() && i < reading.values.size(); ++i) {
    if (reading.fields[i].variable != "varSubIdx") continue;
    for (const wire::Field& field : reading.transaction.request) {
      if (field.constant) return reading.values[i].ToNumber() == (field.value & 0xFF);
    }
  }
  return true;
}

// Stores the value in the model and recomputes that variable, so ShowValue reflects the decoded
// value. The value stays set afterwards. Falls back to PlainValue when the model has no such
// variable.
std::string Shown(refhost::Model& model, const std::string& variable, const host::Variant& value,
                  Language language) {
  model.SetValue(variable, value);
  refhost::Recompute(model, host::ItemKind::Variable, variable);
  auto item = std::dynamic_pointer_cast<refhost::RefVariable>(
      model.item_list().Lookup(host::ItemKind::Variable, variable));
  return item ? ShowValue(*item, language) : PlainValue(value);
}

// The parameter an index item selects: the value item of the transaction as the component defines
// it for that index.
std::string IndexTarget(const device::TransactionFields& transaction) {
  // Searches the reply first, then the request, and takes the first item that is not a constant,
  // an info item, the response code or the device status.
  for (const auto* fields : {&transaction.reply, &transaction.request}) {
    for (const wire::Field& field : *fields) {
      if (field.constant || field.info || field.variable == device::variable::kResponseCode ||
          field.variable == device::variable::kDeviceStatus) {
        continue;
      }
      // An item without a variable means this index selects nothing on the device.
      return field.variable.empty() ? " -> no parameter of the device" : " -> " + field.variable;
    }
  }
  return "";
}

// A frame of a command the component does not define: the device's own, or bytes not read.
void ExplainOwn(Session& session, const wire::Frame& frame, bool request, Language language,
                Lines& lines) {
  const std::span<const std::uint8_t> data = frame.data;
  if (const auto own = ExplainOwnData(session, frame.command, request, data, language)) {
    for (const ExplainedField& field : *own) {
      // A field reported with size 0 prints "(missing)" instead of bytes.
      lines.Field(2, field.name,
                  field.size == 0 ? "(missing)" : Hex(data.subspan(field.at, field.size)),
                  field.meaning);
    }
    return;
  }
  lines.Field(2, "(data)", Hex(data),
              "the device has no command " + std::to_string(frame.command) + ": bytes not read");
}

// Frames do not say which transaction they belong to: the first the bytes fit (a reply by the
// sub-index it echoes, which names the transaction's request constant).
Reading ChooseTransaction(refhost::Model& model, const std::string& name,
                          const device::CommandDefinition& definition, bool request,
                          std::span<const std::uint8_t> data) {
  // Tries the transactions in definition order, and each try may change index values in the model.
  // When none fits, it returns the first candidate that resolved any fields.
  Reading reading;
  for (const device::TransactionFields& transaction : definition.transactions) {
    Reading candidate = Read(model, name, transaction.number, request, data);
    if (candidate.fits && (request || SubIndexAgrees(candidate))) return candidate;
    if (reading.fields.empty()) reading = std::move(candidate);
  }
  return reading;
}

// What one field's value means: a response code by the command's list, an index by what it
// selects, any other value as the host shows it.
std::string FieldMeaning(refhost::Model& model, const device::CommandDefinition& definition,
                         const Reading& reading, const wire::Field& field,
                         const host::Variant& value, Language language) {
  std::string meaning;
  if (field.variable == device::variable::kResponseCode) {
    // The code is looked up in the command's own response code list; a code missing from it is
    // marked as not listed.
    const auto code = static_cast<std::int32_t>(value.ToNumber());
    const device::ResponseCodeInfo* info = definition.ResponseCode(code);
    meaning = std::to_string(code) + (info ? " " + InLanguage(info->description, language)
                                           : " (not listed by the command)");
  } else if (field.index) {
    meaning = PlainValue(value) + IndexTarget(reading.transaction);
  } else {
    meaning = Shown(model, field.variable, value, language);
  }
  // Info items other than indexes get the "(info)" suffix after their meaning.
  if (field.info && !field.index) meaning += " (info)";
  return meaning;
}

void ExplainData(Session& session, const wire::Frame& frame, Language language, Lines& lines) {
  refhost::Model& model = session.model();
  const bool request = frame.kind == wire::FrameKind::MasterToDevice;
  const std::span<const std::uint8_t> data = frame.data;
  lines.Field(1, "data", data.empty() ? "(none)" : Hex(data));
  // A reply whose first byte has the communication error bit carries only status, so just the
  // status bytes are shown and the rest is not read.
  if (!request && !data.empty() && (data[0] & wire::kCommunicationErrorBit) != 0) {
    lines.Field(2, "status", Hex(data.first(std::min(wire::kStatusBytes, data.size()))),
                "communication error: the device could not read the request");
    return;
  }
  const std::optional<std::string> name = device::CommandName(model, frame.command);
  // Commands the component does not name are handed to ExplainOwn, which knows the device's own
  // commands.
  if (!name) return ExplainOwn(session, frame, request, language, lines);
  const device::CommandDefinition definition = device::ReadCommand(model, *name);
  Reading reading = ChooseTransaction(model, *name, definition, request, data);
  // A refusal carries the two status bytes alone.
  const bool refusal =
      !request && data.size() == wire::kStatusBytes && reading.fields.size() > wire::kStatusBytes;
  // Trimming the fields to the two status items keeps the missing data items from being reported
  // as missing.
  if (refusal) reading.fields.resize(wire::kStatusBytes);
  const auto spans = FieldSpans(reading.fields);
  std::size_t used = 0;
  for (std::size_t i = 0; i < reading.fields.size(); ++i) {
    const wire::Field& field = reading.fields[i];
    const auto [at, size] = spans[i];
    // Stops at the first item that runs past the data; later items would be missing too.
    if (at + size > data.size()) {
      lines.Field(2, field.constant ? "constant" : field.variable, "(missing)",
                  "the data ends before this item");
      break;
    }
    // Masked items can share a byte, so the furthest byte reached is tracked rather than a sum of
    // sizes.
    used = std::max(used, at + size);
    const std::string bytes = Hex(data.subspan(at, size));
    // An empty Variant stands in when fewer values than fields were decoded.
    const host::Variant& value = reading.values.size() > i ? reading.values[i] : host::Variant();
    if (field.constant) {
      const bool matches = value.ToNumber() == (field.value & 0xFF);
      lines.Field(2, "constant", bytes,
                  matches ? std::to_string(field.value & 0xFF)
                          : "expected " + std::to_string(field.value & 0xFF));
    } else if (field.variable.empty()) {
      lines.Field(2, "(value)", bytes, "the index selects no parameter of the device");
    } else {
      lines.Field(2, field.variable, bytes,
                  FieldMeaning(model, definition, reading, field, value, language));
    }
  }
  // Bytes beyond the furthest defined item are listed together as extra.
  if (used < data.size()) {
    lines.Field(2, "(extra)", Hex(data.subspan(used)), "bytes the command does not define");
  }
}

// The first byte gives the master and burst flags. A short address takes its polling address from
// the first byte's address bits. A long one gives the manufacturer from those bits, the device
// type from byte 1 and a 24-bit id from bytes 2 to 4, e.g. 01 02 03 gives 66051.
std::string AddressMeaning(const wire::Frame& frame) {
  const std::uint8_t first = frame.address[0];
  std::string who = (first & wire::kPrimaryMaster) ? "primary master" : "secondary master";
  if (first & wire::kBurstMode) who += ", burst mode";
  if (!frame.long_address) {
    return who + "; polling address " + std::to_string(first & wire::kAddressBitsOfFirstByte);
  }
  if (wire::IsBroadcast(frame.address)) return who + "; broadcast address";
  const std::uint32_t id = (static_cast<std::uint32_t>(frame.address[2]) << 16) |
                           (static_cast<std::uint32_t>(frame.address[3]) << 8) | frame.address[4];
  return who + "; manufacturer " + std::to_string(first & wire::kAddressBitsOfFirstByte) +
         ", device type " + std::to_string(frame.address[1]) + ", device id " + std::to_string(id);
}

// Names the address length and the frame kind; an unlisted kind falls back to the address length
// alone.
std::string KindMeaning(const wire::Frame& frame) {
  const std::string address = frame.long_address ? "long address" : "short address";
  switch (frame.kind) {
    case wire::FrameKind::MasterToDevice:
      return address + ", request (STX)";
    case wire::FrameKind::DeviceToMaster:
      return address + ", reply (ACK)";
    case wire::FrameKind::Burst:
      return address + ", burst (BACK)";
  }
  return address;
}

// Shows preambles first. Any frame error other than a wrong check byte or trailing bytes ends the
// explanation after one line covering the rest. Otherwise the fields are shown in wire order.
void ExplainFrame(Session& session, std::span<const std::uint8_t> bytes, Language language,
                  Lines& lines) {
  const wire::DecodedFrame decoded = wire::DecodeFrame(bytes);
  lines.Title("HART frame, " + std::to_string(bytes.size()) + " bytes");
  if (decoded.preambles > 0) {
    lines.Field(1, "preambles", Hex(bytes.first(decoded.preambles)),
                std::to_string(decoded.preambles));
  }
  switch (decoded.error) {
    case wire::FrameError::None:
    case wire::FrameError::WrongCheckByte:
    case wire::FrameError::TrailingBytes:
      break;
    default:
      lines.Field(1, "(frame)", Hex(bytes.subspan(decoded.preambles)),
                  std::string(wire::Describe(decoded.error)));
      return;
  }
  const wire::Frame& frame = decoded.frame;
  const std::span<const std::uint8_t> rest = bytes.subspan(decoded.preambles);
  // A short address is one byte; a long address is kLongAddressSize bytes after the delimiter.
  const std::size_t address_size = frame.long_address ? wire::kLongAddressSize : 1;
  lines.Field(1, "delimiter", Hex(rest[0]), KindMeaning(frame));
  lines.Field(1, "address", Hex(rest.subspan(1, address_size)), AddressMeaning(frame));
  if (!frame.expansion.empty()) lines.Field(1, "expansion", Hex(frame.expansion));
  const std::optional<std::string> name = device::CommandName(session.model(), frame.command);
  const std::string own = OwnCommandName(frame.command);
  // The model's command name is preferred, then the device's own name, then a note that the device
  // has no such command.
  lines.Field(
      1, "command", Hex(frame.command),
      std::to_string(frame.command) + (name          ? " " + *name
                                       : own.empty() ? std::string(" (not a command of the device)")
                                                     : " " + own));
  // The byte count is shown as the data size cast to one byte, next to the size in decimal.
  lines.Field(1, "byte count", Hex(static_cast<std::uint8_t>(frame.data.size())),
              std::to_string(frame.data.size()));
  ExplainData(session, frame, language, lines);
  lines.Field(1, "check byte", Hex(decoded.check_byte),
              decoded.error == wire::FrameError::WrongCheckByte
                  ? "wrong: the bytes give " + Hex(decoded.expected_check)
                  : "correct");
  // Bytes after the frame are shown whatever else is wrong with it.
  if (rest.size() > decoded.length) {
    lines.Field(1, "(after the frame)", Hex(rest.subspan(decoded.length)), "not part of the frame");
  }
}

// Requests carry no meaningful status, so they get no meaning; unknown status codes also get none
// and show as the number alone.
std::string StatusMeaning(const hartip::Header& header) {
  if (header.type == hartip::MessageType::Request) return "";
  switch (header.status) {
    case hartip::status::kSuccess:
      return "success";
    case hartip::status::kInvalidSelection:
      return "invalid selection";
    case hartip::status::kTooFewDataBytes:
      return "too few data bytes";
    case hartip::status::kSetToNearestValue:
      return "set to the nearest possible value";
    case hartip::status::kVersionNotSupported:
      return "version not supported (the response carries the server's)";
    case hartip::status::kAllSessionsInUse:
      return "all sessions in use";
    case hartip::status::kNotImplemented:
      return "not implemented (a message the server does not serve)";
    default:
      return "";
  }
}

// Accepts bytes whose header reads, whose version matches, and whose byte count is at least the
// header size and no more than the bytes given.
bool LooksLikeMessage(std::span<const std::uint8_t> bytes) {
  const std::optional<hartip::Header> header = hartip::ReadHeader(bytes);
  return header && header->version == hartip::kVersion &&
         header->byte_count >= hartip::kHeaderSize && header->byte_count <= bytes.size();
}

void ExplainMessage(Session& session, std::span<const std::uint8_t> bytes, Language language,
                    Lines& lines) {
  // Callers pass only bytes that LooksLikeMessage accepted, so the header reads and byte_count
  // lies within the span.
  const hartip::Header header = *hartip::ReadHeader(bytes);
  // The body covers only the bytes the header counts, so later bytes are left for the next
  // message.
  const std::span<const std::uint8_t> body =
      bytes.subspan(hartip::kHeaderSize, header.byte_count - hartip::kHeaderSize);
  lines.Title("HART-IP message, " + std::to_string(header.byte_count) + " bytes");
  lines.Field(1, "version", Hex(bytes[0]), std::to_string(header.version));
  lines.Field(1, "message type", Hex(bytes[1]), std::string(hartip::Describe(header.type)));
  lines.Field(1, "message id", Hex(bytes[2]), std::string(hartip::Describe(header.id)));
  lines.Field(1, "status", Hex(bytes[3]),
              std::to_string(header.status) +
                  (StatusMeaning(header).empty() ? "" : " " + StatusMeaning(header)));
  // Bytes 4 and 5 are the sequence number and bytes 6 and 7 the byte count, each shown as raw
  // bytes next to the decoded number.
  lines.Field(1, "sequence number", Hex(bytes.subspan(4, 2)), std::to_string(header.sequence));
  lines.Field(1, "byte count", Hex(bytes.subspan(6, 2)), std::to_string(header.byte_count));
  if (body.empty()) {
    lines.Field(1, "body", "(none)");
    return;
  }
  // A session initiate body of exactly 5 bytes is read as the host type (byte 0) and the
  // inactivity timer (bytes 1 to 4).
  if (header.id == hartip::MessageId::SessionInitiate && body.size() == 5) {
    const hartip::SessionParameters parameters = *hartip::DecodeSessionParameters(body);
    lines.Field(1, "host type", Hex(body[0]),
                parameters.host_type == hartip::kPrimaryHost     ? "primary host"
                : parameters.host_type == hartip::kSecondaryHost ? "secondary host"
                                                                 : "unknown host type");
    lines.Field(1, "inactivity timer", Hex(body.subspan(1)),
                std::to_string(parameters.inactivity_ms) + " ms");
    return;
  }
  // A pass-through body is one HART frame, explained in full under the message's lines.
  if (header.id == hartip::MessageId::PassThrough) {
    lines.Field(1, "body", std::to_string(body.size()) + " bytes", "one HART frame, below");
    ExplainFrame(session, body, language, lines);
    return;
  }
  lines.Field(1, "body", Hex(body), "not read");
}

// Returns -1 for a non-hexadecimal character, which ParseHex treats as an error.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Each argument may start with 0x and may use spaces, colons or dashes as separators, so "0x0A:FF"
// gives 0A FF. Each argument must add an even number of digits, so "A" "B" is refused.
std::vector<std::uint8_t> ParseHex(const std::vector<std::string>& arguments) {
  std::string digits;
  for (const std::string& argument : arguments) {
    std::string_view text = argument;
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    for (char c : text) {
      if (c == ' ' || c == ':' || c == '-') continue;
      if (HexDigit(c) < 0) {
        throw UsageError("explain: " + Quoted(argument) + " is not hexadecimal");
      }
      // Checked before appending, so at most 2 * kMaxExplainedBytes digits are ever kept.
      if (digits.size() == 2 * kMaxExplainedBytes) {
        throw UsageError("explain: more than " + std::to_string(kMaxExplainedBytes) +
                         " bytes given, the most it reads");
      }
      digits += c;
    }
    if (digits.size() % 2 != 0) {
      throw UsageError("explain: " + Quoted(argument) + " has an odd number of hexadecimal digits");
    }
  }
  // Arguments made only of prefixes or separators leave no digits and count as no bytes given.
  if (digits.empty()) throw UsageError("explain: no bytes given");
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1])));
  }
  return bytes;
}

// Bytes that do not start with a plausible HART-IP message are explained as a single frame.
// Otherwise each consecutive message is explained, and a tail that is not a whole message is noted
// as a title line.
std::string Explain(Session& session, std::span<const std::uint8_t> bytes, Language language) {
  Lines lines;
  if (!LooksLikeMessage(bytes)) {
    ExplainFrame(session, bytes, language, lines);
    return lines.Text();
  }
  while (!bytes.empty()) {
    if (!LooksLikeMessage(bytes)) {
      lines.Title("(after the messages) " + Hex(bytes) + "  not a whole HART-IP message");
      break;
    }
    const std::size_t length = hartip::ReadHeader(bytes)->byte_count;
    ExplainMessage(session, bytes.first(length), language, lines);
    // Advances by the byte count, which LooksLikeMessage keeps at least kHeaderSize, so each pass
    // consumes bytes and the loop ends.
    bytes = bytes.subspan(length);
  }
  return lines.Text();
}

}  // namespace ddhost
