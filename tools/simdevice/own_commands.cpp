/*
 * Answers a set of HART commands from the simulated device itself, without a command definition
 * from the host. Each command in kCommands pairs a request layout and a reply layout of typed
 * fields with its response codes and a handler. AnswerOwnCommand decodes the request bytes by the
 * request layout, refuses a short request, runs the handler against the CommandedDevice, and on
 * success encodes the handler's values by the reply layout with Append. Handlers read the device's
 * value store, its transmitter variables and its process settings. Writes pass CheckAccess and
 * CheckWrite first, with Refusal turning each check's outcome into a response code, and then go
 * through Write, which records the variable and flags the configuration as changed.
 */
#include "tools/simdevice/own_commands.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "tools/hartio/wire/commands.h"
#include "tools/hartio/wire/response_codes.h"
#include "tools/simdevice/loop_current.h"
#include "tools/simdevice/variable_names.h"

namespace device {
namespace {

// HART's "not a number" for a value that does not apply.
constexpr std::uint32_t kNotApplicable = 0x7FA00000;

// Names of the component's variables that these handlers read and write in the value store, used
// exactly as the store holds them.
constexpr std::string_view kUpperRange = "CURROUTPASSIGNEDVAL20MA";
constexpr std::string_view kLowerRange = "CURROUTPASSIGNEDVAL04MA";
constexpr std::string_view kDamping = "CURROUTPTIMECONST";
constexpr std::string_view kLoopCurrent = "CURROUTPNOMINALCURR";
constexpr std::string_view kTrimValue = "CURROUTPADJVAL";
// Fixing the loop current is what the current simulation does; it takes the same access.
constexpr std::string_view kCurrentSimulation = "CURROUTPSIMMODE";

// End points the trim commands compare the fixed current with: command 45 uses kTrimZero together
// with trim selection 1, and command 46 uses kTrimGain together with selection 2.
constexpr double kTrimZero = 4;
constexpr double kTrimGain = 20;

// ---- layouts ----

constexpr OwnField kNone[] = {{"", FieldKind::Byte}};
// kNone only gives the empty span an array to point into. With zero fields, FieldsOf yields
// nothing and DecodeOwnFields no values, so a command with this request layout takes a request of
// any length. As a reply layout it makes AnswerOwnCommand append no data bytes.
constexpr std::span<const OwnField> kEmpty(kNone, 0);

// Field order is wire order. DecodeOwnFields and Append walk the fields in this order, so a
// handler's values must match them index for index: here the unit code first, then the value.
constexpr OwnField kPrimaryVariable[] = {{"pv_units", FieldKind::UnitCode},
                                         {"pv", FieldKind::Float}};
// Nine fields, one loop current plus four unit/value pairs, matching the nine values
// ReadDynamicVariables builds. That comes to 4 + 4 × (1 + 4) = 24 bytes.
constexpr OwnField kDynamicVariables[] = {{"loop_current", FieldKind::Float},
                                          {"pv_units", FieldKind::UnitCode},
                                          {"pv", FieldKind::Float},
                                          {"sv_units", FieldKind::UnitCode},
                                          {"sv", FieldKind::Float},
                                          {"tv_units", FieldKind::UnitCode},
                                          {"tv", FieldKind::Float},
                                          {"qv_units", FieldKind::UnitCode},
                                          {"qv", FieldKind::Float}};
// The serial number takes three bytes, so the reply is 3 + 1 + 4 + 4 + 4 = 16 bytes.
constexpr OwnField kTransducerInfo[] = {{"transducer_serial_number", FieldKind::Unsigned24},
                                        {"limits_units", FieldKind::UnitCode},
                                        {"upper_transducer_limit", FieldKind::Float},
                                        {"lower_transducer_limit", FieldKind::Float},
                                        {"minimum_span", FieldKind::Float}};
// One byte per variable code. Command 33 has repeats 4, so FieldsOf repeats this layout once for
// each byte received, up to four times. The reply layout of three fields (six bytes) repeats in
// step with it.
constexpr OwnField kVariableRequest[] = {{"variable_code", FieldKind::VariableCode}};
constexpr OwnField kVariableReply[] = {{"variable_code", FieldKind::VariableCode},
                                       {"units", FieldKind::UnitCode},
                                       {"value", FieldKind::Float}};
constexpr OwnField kDampingValue[] = {{"damping", FieldKind::Float}};
// Nine bytes: one unit code, then the upper and the lower value, in that order as WriteRangeValues
// reads request[1] and request[2].
constexpr OwnField kRangeValues[] = {{"range_units", FieldKind::UnitCode},
                                     {"upper_range_value", FieldKind::Float},
                                     {"lower_range_value", FieldKind::Float}};
constexpr OwnField kFixedCurrent[] = {{"fixed_current", FieldKind::Float}};
constexpr OwnField kUnits[] = {{"pv_units", FieldKind::UnitCode}};
constexpr OwnField kMeasuredCurrent[] = {{"measured_current", FieldKind::Float}};
constexpr OwnField kAssignments[] = {{"pv_code", FieldKind::VariableCode},
                                     {"sv_code", FieldKind::VariableCode},
                                     {"tv_code", FieldKind::VariableCode},
                                     {"qv_code", FieldKind::VariableCode}};
constexpr OwnField kPreambles[] = {{"response_preambles", FieldKind::Byte}};
// A message number byte and two Time fields of four bytes each. The times are counted in units of
// 1/32 ms, as kTimeUnitsPerSecond converts them.
constexpr OwnField kBurstPeriod[] = {{"burst_message", FieldKind::Byte},
                                     {"update_period", FieldKind::Time},
                                     {"max_update_period", FieldKind::Time}};
// Nineteen fields, matching the 2 + 8 + 9 values ReadBurstConfiguration builds. The burst command
// is a two-byte field here, unlike the one-byte field of kBurstCommand.
constexpr OwnField kBurstConfiguration[] = {{"burst_mode", FieldKind::Byte},
                                            {"command_expansion", FieldKind::Byte},
                                            {"slot_0", FieldKind::VariableCode},
                                            {"slot_1", FieldKind::VariableCode},
                                            {"slot_2", FieldKind::VariableCode},
                                            {"slot_3", FieldKind::VariableCode},
                                            {"slot_4", FieldKind::VariableCode},
                                            {"slot_5", FieldKind::VariableCode},
                                            {"slot_6", FieldKind::VariableCode},
                                            {"slot_7", FieldKind::VariableCode},
                                            {"burst_message", FieldKind::Byte},
                                            {"most_burst_messages", FieldKind::Byte},
                                            {"burst_command", FieldKind::Unsigned16},
                                            {"update_period", FieldKind::Time},
                                            {"max_update_period", FieldKind::Time},
                                            {"trigger_mode", FieldKind::Byte},
                                            {"trigger_classification", FieldKind::Byte},
                                            {"trigger_units", FieldKind::UnitCode},
                                            {"trigger_level", FieldKind::Float}};
// One byte, so only command numbers up to 255 can be asked for. WriteBurstCommand accepts just
// those in kBurstCommands.
constexpr OwnField kBurstCommand[] = {{"burst_command", FieldKind::Byte}};
constexpr OwnField kBurstControl[] = {{"burst_mode", FieldKind::Byte}};

// ---- response codes ----

constexpr wire::ResponseCode kReadCodes[] = {wire::kSuccess};
// Each list names the codes its command may answer with. OwnCommand::ResponseText finds text only
// for a code in its own command's list and returns an empty view for any other. No handler
// consults these lists.
constexpr wire::ResponseCode kReadVariablesCodes[] = {wire::kSuccess, wire::kInvalidSelection,
                                                      wire::kTooFewDataBytes};
constexpr wire::ResponseCode kDampingCodes[] = {
    wire::kSuccess,         wire::kPassedParameterTooLarge, wire::kPassedParameterTooSmall,
    wire::kTooFewDataBytes, wire::kInWriteProtectMode,      wire::kAccessRestricted};
constexpr wire::ResponseCode kRangeCodes[] = {wire::kSuccess,
                                              wire::kInvalidSelection,
                                              wire::kTooFewDataBytes,
                                              wire::kDeviceSpecificCommandError,
                                              wire::kInWriteProtectMode,
                                              wire::kLowerRangeValueTooHigh,
                                              wire::kLowerRangeValueTooLow,
                                              wire::kUpperRangeValueTooHigh,
                                              wire::kUpperRangeValueTooLow,
                                              wire::kRangeValuesOutOfLimits,
                                              wire::kSpanTooSmall,
                                              wire::kAccessRestricted};
constexpr wire::ResponseCode kSetUpperCodes[] = {wire::kSuccess,
                                                 wire::kDeviceSpecificCommandError,
                                                 wire::kInWriteProtectMode,
                                                 wire::kAppliedProcessTooHigh,
                                                 wire::kAppliedProcessTooLow,
                                                 wire::kSpanTooSmall,
                                                 wire::kAccessRestricted};
constexpr wire::ResponseCode kSetLowerCodes[] = {wire::kSuccess,
                                                 wire::kDeviceSpecificCommandError,
                                                 wire::kInWriteProtectMode,
                                                 wire::kAppliedProcessTooHigh,
                                                 wire::kAppliedProcessTooLow,
                                                 wire::kUpperRangeValuePushedOverLimit,
                                                 wire::kAccessRestricted};
constexpr wire::ResponseCode kFixedCurrentCodes[] = {
    wire::kSuccess,         wire::kPassedParameterTooLarge, wire::kPassedParameterTooSmall,
    wire::kTooFewDataBytes, wire::kInWriteProtectMode,      wire::kInMultidropMode,
    wire::kAccessRestricted};
constexpr wire::ResponseCode kUnitsCodes[] = {wire::kSuccess,
                                              wire::kInvalidSelection,
                                              wire::kTooFewDataBytes,
                                              wire::kDeviceSpecificCommandError,
                                              wire::kInWriteProtectMode,
                                              wire::kAccessRestricted};
constexpr wire::ResponseCode kTrimCodes[] = {
    wire::kSuccess,         wire::kPassedParameterTooLarge, wire::kPassedParameterTooSmall,
    wire::kTooFewDataBytes, wire::kInWriteProtectMode,      wire::kNotInProperCurrentMode,
    wire::kInMultidropMode, wire::kAccessRestricted};
constexpr wire::ResponseCode kAssignmentCodes[] = {
    wire::kSuccess, wire::kInvalidSelection, wire::kTooFewDataBytes, wire::kInWriteProtectMode,
    wire::kAccessRestricted};
constexpr wire::ResponseCode kPreambleCodes[] = {
    wire::kSuccess,         wire::kPassedParameterTooLarge, wire::kPassedParameterTooSmall,
    wire::kTooFewDataBytes, wire::kInWriteProtectMode,      wire::kAccessRestricted};

constexpr wire::ResponseCode kBurstCodes[] = {wire::kSuccess,
                                              wire::kInvalidSelection,
                                              wire::kPassedParameterTooLarge,
                                              wire::kPassedParameterTooSmall,
                                              wire::kTooFewDataBytes,
                                              wire::kInWriteProtectMode,
                                              wire::kAccessRestricted};

// ---- helpers ----

OwnReply Refused(std::uint8_t code) {
  // Sets only the code and leaves the values empty. AnswerOwnCommand returns before encoding
  // whenever the code differs from kSuccess, so a refusal never carries data bytes.
  OwnReply reply;
  reply.code = code;
  return reply;
}

// Leaves the code at OwnReply's default. AnswerOwnCommand relies on that default equalling
// kSuccess.code before it encodes the values.
OwnReply Answered(std::vector<double> values) {
  OwnReply reply;
  reply.values = std::move(values);
  return reply;
}

// nullopt means the write may go ahead; every other outcome names the response code the command
// refuses with.
std::optional<std::uint8_t> Refusal(WriteCheck check) {
  switch (check) {
    case WriteCheck::Accepted:
      return std::nullopt;
    case WriteCheck::WriteProtected:
      return wire::kInWriteProtectMode.code;
    case WriteCheck::Locked:
      return wire::kAccessRestricted.code;
    case WriteCheck::TooHigh:
      return wire::kPassedParameterTooLarge.code;
    case WriteCheck::TooLow:
      return wire::kPassedParameterTooSmall.code;
    case WriteCheck::NotSelectable:
      return wire::kInvalidSelection.code;
  }
  // Reached only for a WriteCheck value outside the enumerators handled above.
  return wire::kDeviceSpecificCommandError.code;
}

// A setting of the device's own (no variable of the component holds it) is written as the
// device's parameters are: not while write protected, not while locked.
std::optional<std::uint8_t> SettingRefusal(CommandedDevice& host) {
  // Write protection is checked before the access state, so a device that is both write protected
  // and locked answers with write protect mode. An access state of 0 means locked.
  if (host.values().Whole(variable::kWriteProtect) == 1) return wire::kInWriteProtectMode.code;
  if (host.values().Whole(variable::kAccessState) == 0) return wire::kAccessRestricted.code;
  return std::nullopt;
}

// Performs no check of its own: callers run CheckAccess/CheckWrite before calling it, so that a
// refused command leaves the store unchanged.
void Write(OwnReply& reply, CommandedDevice& host, std::string_view variable, host::Variant value) {
  host.values().Set(variable, std::move(value));
  reply.written.emplace_back(variable);
  reply.configuration_changed = true;
}

// A write of one number that the reply echoes, refused as the device's write check says.
OwnReply WriteEchoed(CommandedDevice& host, std::string_view variable, double value) {
  // The check comes before any change, so a refusal writes nothing. On success the reply echoes
  // the value that was stored.
  if (const auto refusal = Refusal(host.CheckWrite(variable, host::Variant::Double(value)))) {
    return Refused(*refusal);
  }
  OwnReply reply = Answered({value});
  Write(reply, host, variable, host::Variant::Double(value));
  return reply;
}

// The code of the transmitter variable assigned as primary. The range and unit handlers treat 0,
// or a code that Find does not know, as having no primary variable.
std::int32_t Primary(CommandedDevice& host) {
  return host.values().Whole(variable::kPrimaryAssignment);
}

bool Multidrop(CommandedDevice& host) {
  // Any polling address other than 0 counts as multidrop.
  return host.values().Whole(variable::kPollingAddress) != 0;
}

// For a flow the component shows no 4 mA value: the range starts at the stored one, which the
// commands cannot move.
bool LowerRangeFixed(CommandedDevice& host) {
  // Fixed exactly when the store reports CURROUTPASSIGNEDVAL04MA as not valid. WriteRangeValues
  // and SetLowerRangeValue then keep the stored lower value.
  return !host.Valid(kLowerRange);
}

// ---- handlers ----

OwnReply ReadPrimaryVariable(CommandedDevice& host, const std::vector<double>&) {
  // Unit code first, then value, in the order of kPrimaryVariable.
  const TransmitterVariables& variables = host.variables();
  const std::int32_t primary = Primary(host);
  return Answered({static_cast<double>(variables.UnitCode(primary, host.values())),
                   variables.Value(primary, host.values())});
}

OwnReply ReadDynamicVariables(CommandedDevice& host, const std::vector<double>&) {
  const TransmitterVariables& variables = host.variables();
  const ValueStore& values = host.values();
  const ProcessSettings& settings = host.process().settings();
  // The loop current comes first. The secondary code comes from the transmitter variables, while
  // the tertiary and quaternary codes come from the process settings rather than the value store.
  std::vector<double> reply = {values.Number(kLoopCurrent)};
  for (const std::int32_t code : {Primary(host), variables.secondary(), settings.tertiary_variable,
                                  settings.quaternary_variable}) {
    reply.push_back(variables.UnitCode(code, values));
    reply.push_back(variables.Value(code, values));
  }
  return Answered(std::move(reply));
}

OwnReply ReadTransducerInfo(CommandedDevice& host, const std::vector<double>&) {
  const std::int32_t primary = Primary(host);
  const SensorLimits limits = host.variables().Limits(primary, host.values());
  // The device id fills the three-byte serial number field; Append clamps it into 0..16777215. The
  // limits are given in the primary variable's unit code.
  return Answered({host.values().Number(variable::kDeviceId),
                   static_cast<double>(host.variables().UnitCode(primary, host.values())),
                   limits.upper, limits.lower, limits.min_span});
}

OwnReply ReadTransmitterVariables(CommandedDevice& host, const std::vector<double>& request) {
  std::vector<double> reply;
  // Each code is truncated to an integer for the lookup but echoed as received. A single unknown
  // code refuses the whole command with invalid selection, and no partial reply is sent.
  for (const double code : request) {
    const auto whole = static_cast<std::int32_t>(code);
    if (host.variables().Find(whole) == nullptr) return Refused(wire::kInvalidSelection.code);
    reply.push_back(code);
    reply.push_back(host.variables().UnitCode(whole, host.values()));
    reply.push_back(host.variables().Value(whole, host.values()));
  }
  return Answered(std::move(reply));
}

OwnReply WriteDamping(CommandedDevice& host, const std::vector<double>& request) {
  // request[0] always exists here, because AnswerOwnCommand refuses a request with fewer values
  // than fields before any handler runs.
  return WriteEchoed(host, kDamping, request[0]);
}

OwnReply WriteRangeValues(CommandedDevice& host, const std::vector<double>& request) {
  const std::int32_t primary = Primary(host);
  const TransmitterVariables& variables = host.variables();
  ValueStore& values = host.values();
  // The order of the steps is: primary check, access, unit conversion, limits, span, fixed lower
  // value, write checks, and only then the writes. No value is stored unless every step passes.
  if (primary == 0 || variables.Find(primary) == nullptr)
    return Refused(wire::kDeviceSpecificCommandError.code);
  if (const auto refusal = Refusal(host.CheckAccess(kUpperRange))) return Refused(*refusal);
  const auto code = static_cast<std::uint8_t>(request[0]);
  double upper = request[1];
  double lower = request[2];
  // Values in another unit of the same quantity are taken in the device's unit.
  if (code != variables.UnitCode(primary, values)) {
    const std::optional<UnitSource> source = variables.UnitOf(primary, values);
    const std::optional<std::int32_t> given =
        source ? SelectorOf(source->quantity, code) : std::nullopt;
    if (!given) return Refused(wire::kInvalidSelection.code);
    const double own = values.Number(source->selector);
    upper = FromBase(source->quantity, own, ToBase(source->quantity, *given, upper));
    lower = FromBase(source->quantity, own, ToBase(source->quantity, *given, lower));
  }
  const SensorLimits limits = variables.Limits(primary, values);
  // Asked as "within" rather than "beyond": a NaN lies within no limits.
  const auto within = [&](double value) { return value >= limits.lower && value <= limits.upper; };
  // Both values outside the limits gives out of limits; otherwise the first failing bound is
  // named. With limits 0..100: upper 150 and lower -10 give out of limits, while upper 150 and
  // lower 10 give upper range value too high.
  if (!within(upper) && !within(lower)) return Refused(wire::kRangeValuesOutOfLimits.code);
  if (!(lower <= limits.upper)) return Refused(wire::kLowerRangeValueTooHigh.code);
  if (lower < limits.lower) return Refused(wire::kLowerRangeValueTooLow.code);
  if (!(upper <= limits.upper)) return Refused(wire::kUpperRangeValueTooHigh.code);
  if (upper < limits.lower) return Refused(wire::kUpperRangeValueTooLow.code);
  // The upper == lower test also refuses equal values when min_span is 0. fabs lets a reversed
  // range through if it is wide enough. With min_span 5, upper 20 and lower 18 are refused.
  if (upper == lower || std::fabs(upper - lower) < limits.min_span)
    return Refused(wire::kSpanTooSmall.code);
  const bool lower_fixed = LowerRangeFixed(host);
  const double stored_lower = values.Number(kLowerRange);
  // A fixed lower value must be sent back exactly. With 0 stored, a lower value of 2 gets lower
  // range value too high and -2 gets too low.
  if (lower_fixed && lower != stored_lower) {
    return Refused(lower > stored_lower ? wire::kLowerRangeValueTooHigh.code
                                        : wire::kLowerRangeValueTooLow.code);
  }
  if (const auto refusal = Refusal(host.CheckWrite(kUpperRange, host::Variant::Double(upper)))) {
    return Refused(*refusal);
  }
  if (!lower_fixed) {
    if (const auto refusal = Refusal(host.CheckWrite(kLowerRange, host::Variant::Double(lower)))) {
      return Refused(*refusal);
    }
  }
  // The reply echoes the request as sent, in the requested unit, while the store keeps the
  // converted values.
  OwnReply reply = Answered(request);
  Write(reply, host, kUpperRange, host::Variant::Double(upper));
  if (!lower_fixed) Write(reply, host, kLowerRange, host::Variant::Double(lower));
  return reply;
}

// Commands 36 and 37 take the primary variable as it is applied now.
std::optional<std::uint8_t> AppliedProcessRefusal(CommandedDevice& host, double& applied,
                                                  SensorLimits& limits) {
  // applied and limits are filled only after the primary check passes. Callers use them only when
  // nullopt comes back.
  const std::int32_t primary = Primary(host);
  if (primary == 0 || host.variables().Find(primary) == nullptr)
    return wire::kDeviceSpecificCommandError.code;
  applied = host.variables().Value(primary, host.values());
  limits = host.variables().Limits(primary, host.values());
  if (applied > limits.upper) return wire::kLowerRangeValueTooHigh.code;
  if (applied < limits.lower) return wire::kLowerRangeValueTooLow.code;
  return std::nullopt;
}

OwnReply SetUpperRangeValue(CommandedDevice& host, const std::vector<double>&) {
  // The applied primary value becomes the upper range value, and the span is measured against the
  // stored lower value. With lower 0 and min_span 5, an applied 3 is refused as span too small.
  // The reply carries no values, matching the empty reply layout.
  if (const auto refusal = Refusal(host.CheckAccess(kUpperRange))) return Refused(*refusal);
  double applied = 0;
  SensorLimits limits;
  if (const auto refusal = AppliedProcessRefusal(host, applied, limits)) return Refused(*refusal);
  const double lower = host.values().Number(kLowerRange);
  if (applied == lower || std::fabs(applied - lower) < limits.min_span) {
    return Refused(wire::kSpanTooSmall.code);
  }
  if (const auto refusal = Refusal(host.CheckWrite(kUpperRange, host::Variant::Double(applied)))) {
    return Refused(*refusal);
  }
  OwnReply reply;
  Write(reply, host, kUpperRange, host::Variant::Double(applied));
  return reply;
}

OwnReply SetLowerRangeValue(CommandedDevice& host, const std::vector<double>&) {
  if (const auto refusal = Refusal(host.CheckAccess(kLowerRange))) return Refused(*refusal);
  if (LowerRangeFixed(host)) return Refused(wire::kDeviceSpecificCommandError.code);
  double applied = 0;
  SensorLimits limits;
  if (const auto refusal = AppliedProcessRefusal(host, applied, limits)) return Refused(*refusal);
  // The span stays: the upper range value moves with the lower one.
  const double span = host.values().Number(kUpperRange) - host.values().Number(kLowerRange);
  const double upper = applied + span;
  if (upper > limits.upper || upper < limits.lower) return Refused(wire::kSpanTooSmall.code);
  // Both writes are checked before either is made, so a refusal of the second one leaves the first
  // value unchanged.
  for (const auto& [variable, value] : {std::pair{kLowerRange, applied}, {kUpperRange, upper}}) {
    if (const auto refusal = Refusal(host.CheckWrite(variable, host::Variant::Double(value)))) {
      return Refused(*refusal);
    }
  }
  OwnReply reply;
  Write(reply, host, kLowerRange, host::Variant::Double(applied));
  Write(reply, host, kUpperRange, host::Variant::Double(upper));
  return reply;
}

// A current of 0 leaves fixed current mode. Any other value must lie within the failsafe bounds of
// the span selected by CURROUTPSPAN. If the process has started, the outputs are published at
// once, so the loop current reflects the change. The reply echoes the request, 0 included.
OwnReply FixCurrent(CommandedDevice& host, const std::vector<double>& request) {
  const double current = request[0];
  if (Multidrop(host)) return Refused(wire::kUpperRangeValueTooHigh.code);
  if (const auto refusal = Refusal(host.CheckAccess(kCurrentSimulation))) return Refused(*refusal);
  DeviceProcess& process = host.process();
  if (current == 0) {
    process.fixed_current.reset();
  } else {
    const SpanLimits limits = LimitsOfSpan(host.values().Whole("CURROUTPSPAN"));
    if (current > limits.failsafe_high) return Refused(wire::kPassedParameterTooLarge.code);
    // Written as a negation so that a NaN current fails here and is never stored.
    if (!(current >= limits.failsafe_low)) return Refused(wire::kPassedParameterTooSmall.code);
    process.fixed_current = current;
  }
  if (process.started()) process.PublishOutputs(host.values());
  return Answered({current});
}

// Nothing to test: the command always succeeds and carries no values.
OwnReply SelfTest(CommandedDevice&, const std::vector<double>&) {
  return Answered({});
}

// Only flags the reset in the reply; the handler changes nothing itself.
OwnReply MasterReset(CommandedDevice&, const std::vector<double>&) {
  OwnReply reply;
  reply.master_reset = true;
  return reply;
}

// There are three paths. A unit without a source accepts only its present code and writes nothing.
// A request for the unit already selected is echoed without writing, so the configuration is not
// flagged as changed. Any other unit writes the new selector and converts both range values into
// it.
OwnReply WritePrimaryUnits(CommandedDevice& host, const std::vector<double>& request) {
  const auto code = static_cast<std::uint8_t>(request[0]);
  const std::int32_t primary = Primary(host);
  ValueStore& values = host.values();
  if (primary == 0 || host.variables().Find(primary) == nullptr)
    return Refused(wire::kDeviceSpecificCommandError.code);
  const std::optional<UnitSource> source = host.variables().UnitOf(primary, values);
  if (!source) {
    // A unit the device does not let anyone choose.
    if (code != host.variables().UnitCode(primary, values))
      return Refused(wire::kInvalidSelection.code);
    return Answered({request[0]});
  }
  if (const auto refusal = Refusal(host.CheckAccess(source->selector))) return Refused(*refusal);
  const double before = values.Number(source->selector);
  // before holds the selector's present value. It is turned into a unit code for this comparison
  // and used again below to convert the range values.
  if (UnitCode(source->quantity, before) == code) return Answered({request[0]});
  const std::optional<std::int32_t> selector = SelectorOf(source->quantity, code);
  if (!selector) return Refused(wire::kInvalidSelection.code);
  if (const auto refusal =
          Refusal(host.CheckWrite(source->selector, host::Variant::Long(*selector)))) {
    return Refused(*refusal);
  }
  OwnReply reply = Answered({request[0]});
  Write(reply, host, source->selector, host::Variant::Long(*selector));
  // The range stays where it was: its values are taken into the new unit.
  for (const std::string_view range : {kLowerRange, kUpperRange}) {
    const double value = values.Number(range);
    Write(reply, host, range,
          host::Variant::Double(
              FromBase(source->quantity, *selector, ToBase(source->quantity, before, value))));
  }
  return reply;
}

// Commands 45 and 46 do what the trim method does: they enter the current a meter shows at the
// end point the output holds, as CURROUTPADJVAL, with its range and access.
OwnReply Trim(CommandedDevice& host, double measured, double end_point, std::int32_t selection) {
  // The output counts as holding the end point in two cases. With a fixed current, that current
  // must equal the end point exactly, for example 4 for command 45. Without one, the trim
  // selection must equal the selection number. The measured value is then stored as CURROUTPADJVAL
  // and echoed.
  if (Multidrop(host)) return Refused(wire::kUpperRangeValueTooHigh.code);
  if (const auto refusal = Refusal(host.CheckAccess(kTrimValue))) return Refused(*refusal);
  const std::optional<double> fixed = host.process().fixed_current;
  const bool holding = (fixed && *fixed == end_point) ||
                       (!fixed && host.values().Whole(variable::kTrimSelection) == selection);
  if (!holding) return Refused(wire::kLowerRangeValueTooHigh.code);
  return WriteEchoed(host, kTrimValue, measured);
}

OwnReply TrimZero(CommandedDevice& host, const std::vector<double>& request) {
  return Trim(host, request[0], kTrimZero, 1);
}

OwnReply TrimGain(CommandedDevice& host, const std::vector<double>& request) {
  return Trim(host, request[0], kTrimGain, 2);
}

// Same order as kAssignments: primary, secondary, tertiary, quaternary.
OwnReply ReadAssignments(CommandedDevice& host, const std::vector<double>&) {
  const ProcessSettings& settings = host.process().settings();
  return Answered({static_cast<double>(Primary(host)),
                   static_cast<double>(host.variables().secondary()),
                   static_cast<double>(settings.tertiary_variable),
                   static_cast<double>(settings.quaternary_variable)});
}

// Access and the setting checks come first. The secondary code must equal the fixed one, and the
// other three codes must be known. The primary is checked and written only when it changes.
// Tertiary and quaternary go straight into the process settings, so they never appear in the
// written list.
OwnReply WriteAssignments(CommandedDevice& host, const std::vector<double>& request) {
  const auto primary = static_cast<std::int32_t>(request[0]);
  const auto secondary = static_cast<std::int32_t>(request[1]);
  const auto tertiary = static_cast<std::int32_t>(request[2]);
  const auto quaternary = static_cast<std::int32_t>(request[3]);
  const TransmitterVariables& variables = host.variables();
  if (const auto refusal = Refusal(host.CheckAccess(variable::kPrimaryAssignment)))
    return Refused(*refusal);
  if (const auto refusal = SettingRefusal(host)) return Refused(*refusal);
  // The secondary variable is the first totalizer, as the component fixes it.
  if (secondary != variables.secondary()) return Refused(wire::kInvalidSelection.code);
  for (const std::int32_t code : {primary, tertiary, quaternary}) {
    if (variables.Find(code) == nullptr) return Refused(wire::kInvalidSelection.code);
  }
  if (primary != Primary(host)) {
    if (const auto refusal =
            Refusal(host.CheckWrite(variable::kPrimaryAssignment, host::Variant::Long(primary)))) {
      return Refused(*refusal);
    }
  }
  OwnReply reply = Answered(request);
  if (primary != Primary(host))
    Write(reply, host, variable::kPrimaryAssignment, host::Variant::Long(primary));
  ProcessSettings& settings = host.process().settings();
  settings.tertiary_variable = tertiary;
  settings.quaternary_variable = quaternary;
  // Set even when no code changed.
  reply.configuration_changed = true;
  return reply;
}

// Accepts 5 to 20 inclusive. The count is stored in the process settings, not in the value store.
OwnReply WritePreambles(CommandedDevice& host, const std::vector<double>& request) {
  const double count = request[0];
  if (const auto refusal = SettingRefusal(host)) return Refused(*refusal);
  if (count > 20) return Refused(wire::kPassedParameterTooLarge.code);
  if (count < 5) return Refused(wire::kPassedParameterTooSmall.code);
  host.process().settings().response_preambles = static_cast<std::int32_t>(count);
  OwnReply reply = Answered({count});
  reply.configuration_changed = true;
  return reply;
}

// Burst mode. The device has one burst message (number 0); its period travels in 1/32 ms.
constexpr double kTimeUnitsPerSecond = 32000;
constexpr std::uint8_t kCommandExpansion = 31;
constexpr std::uint8_t kNotUsedCode = 250;
constexpr double kBurstCommands[] = {1, 2, 3};
constexpr std::uint8_t kHighestBurstControl = 4;  // HART 7 tells on which links; all mean "on"

// Only burst message 0 exists. Both times are turned into seconds and checked against
// kShortestBurstPeriod and kLongestBurstPeriod. A longest period below the period is refused:
// 64000 and 32000 give 2 s and 1 s, which is too small.
OwnReply WriteBurstPeriod(CommandedDevice& host, const std::vector<double>& request) {
  if (const auto refusal = SettingRefusal(host)) return Refused(*refusal);
  if (request[0] != 0) return Refused(wire::kInvalidSelection.code);
  const double period = request[1] / kTimeUnitsPerSecond;
  const double longest = request[2] / kTimeUnitsPerSecond;
  if (period > kLongestBurstPeriod || longest > kLongestBurstPeriod) {
    return Refused(wire::kPassedParameterTooLarge.code);
  }
  if (period < kShortestBurstPeriod || longest < period) {
    return Refused(wire::kPassedParameterTooSmall.code);
  }
  ProcessSettings& settings = host.process().settings();
  settings.burst_period = period;
  settings.burst_max_period = longest;
  OwnReply reply = Answered(request);
  reply.configuration_changed = true;
  return reply;
}

OwnReply ReadBurstConfiguration(CommandedDevice& host, const std::vector<double>&) {
  const ProcessSettings& settings = host.process().settings();
  // The burst mode and command expansion, eight unused slots, then the message number, the message
  // count, the command, the two periods rounded back into units (0.5 s gives 16000), and the
  // trigger fields.
  std::vector<double> values = {static_cast<double>(settings.burst_mode), kCommandExpansion};
  values.insert(values.end(), 8, kNotUsedCode);  // no device variables in slots
  values.insert(values.end(), {0, 1, static_cast<double>(settings.burst_command),
                               std::round(settings.burst_period * kTimeUnitsPerSecond),
                               std::round(settings.burst_max_period * kTimeUnitsPerSecond),
                               0,  // continuous
                               0, kNotUsedCode, NAN});
  return Answered(std::move(values));
}

OwnReply WriteBurstCommand(CommandedDevice& host, const std::vector<double>& request) {
  if (const auto refusal = SettingRefusal(host)) return Refused(*refusal);
  // The request value must equal 1, 2 or 3 exactly; any other number is refused as an invalid
  // selection.
  if (std::find(std::begin(kBurstCommands), std::end(kBurstCommands), request[0]) ==
      std::end(kBurstCommands)) {
    return Refused(wire::kInvalidSelection.code);
  }
  host.process().settings().burst_command = static_cast<std::int32_t>(request[0]);
  OwnReply reply = Answered(request);
  reply.configuration_changed = true;
  return reply;
}

OwnReply ControlBurstMode(CommandedDevice& host, const std::vector<double>& request) {
  if (const auto refusal = SettingRefusal(host)) return Refused(*refusal);
  // 0 turns burst mode off, 1 to 4 all store 1, and anything above 4 is refused.
  if (request[0] > kHighestBurstControl) return Refused(wire::kInvalidSelection.code);
  host.process().settings().burst_mode = request[0] > 0 ? 1 : 0;
  OwnReply reply = Answered(request);
  reply.configuration_changed = true;
  return reply;
}

// The table FindOwnCommand searches linearly by number. Only command 33 has repeats above 1.
constexpr OwnCommand kCommands[] = {
    {1, "read_primary_variable", kEmpty, kPrimaryVariable, 1, kReadCodes, ReadPrimaryVariable},
    {3, "read_dynamic_variables_and_current", kEmpty, kDynamicVariables, 1, kReadCodes,
     ReadDynamicVariables},
    {14, "read_pv_transducer_info", kEmpty, kTransducerInfo, 1, kReadCodes, ReadTransducerInfo},
    {33, "read_transmitter_variables", kVariableRequest, kVariableReply, 4, kReadVariablesCodes,
     ReadTransmitterVariables},
    {34, "write_damping_value", kDampingValue, kDampingValue, 1, kDampingCodes, WriteDamping},
    {35, "write_range_values", kRangeValues, kRangeValues, 1, kRangeCodes, WriteRangeValues},
    {36, "set_upper_range_value", kEmpty, kEmpty, 1, kSetUpperCodes, SetUpperRangeValue},
    {37, "set_lower_range_value", kEmpty, kEmpty, 1, kSetLowerCodes, SetLowerRangeValue},
    {40, "enter_exit_fixed_current_mode", kFixedCurrent, kFixedCurrent, 1, kFixedCurrentCodes,
     FixCurrent},
    {41, "perform_self_test", kEmpty, kEmpty, 1, kReadCodes, SelfTest},
    {42, "perform_master_reset", kEmpty, kEmpty, 1, kReadCodes, MasterReset},
    {44, "write_pv_units", kUnits, kUnits, 1, kUnitsCodes, WritePrimaryUnits},
    {45, "trim_loop_current_zero", kMeasuredCurrent, kMeasuredCurrent, 1, kTrimCodes, TrimZero},
    {46, "trim_loop_current_gain", kMeasuredCurrent, kMeasuredCurrent, 1, kTrimCodes, TrimGain},
    {50, "read_dynamic_variable_assignments", kEmpty, kAssignments, 1, kReadCodes, ReadAssignments},
    {51, "write_dynamic_variable_assignments", kAssignments, kAssignments, 1, kAssignmentCodes,
     WriteAssignments},
    {59, "write_number_of_response_preambles", kPreambles, kPreambles, 1, kPreambleCodes,
     WritePreambles},
    {wire::kWriteBurstPeriod, "write_burst_period", kBurstPeriod, kBurstPeriod, 1, kBurstCodes,
     WriteBurstPeriod},
    {wire::kReadBurstModeConfiguration, "read_burst_mode_configuration", kEmpty,
     kBurstConfiguration, 1, kReadCodes, ReadBurstConfiguration},
    {wire::kWriteBurstModeCommandNumber, "write_burst_mode_command_number", kBurstCommand,
     kBurstCommand, 1, kBurstCodes, WriteBurstCommand},
    {wire::kBurstModeControl, "burst_mode_control", kBurstControl, kBurstControl, 1, kBurstCodes,
     ControlBurstMode},
};

// Writes the value big-endian in its field's size. A float's NaN is written as kNotApplicable and
// any other value as its single-precision bits, so 1.0 gives 3F 80 00 00. Integer kinds take NaN
// as 0, are clamped to their range and truncated.
void Append(FieldKind kind, double value, std::vector<std::uint8_t>& out) {
  switch (kind) {
    case FieldKind::Float: {
      const std::uint32_t bits = std::isnan(value)
                                     ? kNotApplicable
                                     : std::bit_cast<std::uint32_t>(static_cast<float>(value));
      for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
      return;
    }
    case FieldKind::Unsigned24:
    case FieldKind::Unsigned16:
    case FieldKind::Time: {
      const std::size_t size = FieldSize(kind);
      // The largest value the field holds: three bytes give 2^24 - 1 = 16777215, so for example
      // 70000 in a two-byte field becomes FF FF.
      const double most = std::ldexp(1.0, static_cast<int>(size * 8)) - 1;
      const auto whole =
          static_cast<std::uint32_t>(std::clamp(std::isnan(value) ? 0.0 : value, 0.0, most));
      for (int shift = static_cast<int>(size * 8) - 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(whole >> shift));
      return;
    }
    default:
      // Byte, unit code and variable code fields take one byte, clamped to 0..255.
      out.push_back(
          static_cast<std::uint8_t>(std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 255.0)));
  }
}

}  // namespace

// Must agree with Append and DecodeOwnFields, which both take their byte counts from here.
std::size_t FieldSize(FieldKind kind) {
  switch (kind) {
    case FieldKind::Float:
      return 4;
    case FieldKind::Unsigned24:
      return 3;
    case FieldKind::Unsigned16:
      return 2;
    case FieldKind::Time:
      return 4;
    default:
      return 1;
  }
}

// Gives an empty view for a code missing from this command's list.
std::string_view OwnCommand::ResponseText(std::uint8_t code) const {
  for (const wire::ResponseCode& response : responses) {
    if (response.code == code) return response.text;
  }
  return {};
}

std::span<const OwnCommand> OwnCommands() {
  return kCommands;
}

const OwnCommand* FindOwnCommand(std::int32_t number) {
  for (const OwnCommand& command : kCommands) {
    if (command.number == number) return &command;
  }
  return nullptr;
}

// times is the number of whole layouts in the byte count, clamped to 1..repeats. For command 33, 3
// bytes give 3 copies, 6 bytes give 4, and 0 bytes give 1, which DecodeOwnFields then cannot fill.
std::vector<OwnField> FieldsOf(const OwnCommand& command, bool request, std::size_t bytes) {
  const std::span<const OwnField> layout = request ? command.request : command.reply;
  std::size_t size = 0;
  for (const OwnField& field : layout) size += FieldSize(field.kind);
  std::size_t times = 1;
  if (command.repeats > 1 && size > 0) {
    times = std::clamp<std::size_t>(bytes / size, 1, command.repeats);
  }
  std::vector<OwnField> fields;
  for (std::size_t i = 0; i < times; ++i) fields.insert(fields.end(), layout.begin(), layout.end());
  return fields;
}

// Reads each field big-endian and stops at the first one that is not fully present, so fewer
// values than fields marks a short request. Bytes beyond the last field are ignored, and integer
// fields are read as unsigned.
std::vector<double> DecodeOwnFields(std::span<const OwnField> fields,
                                    std::span<const std::uint8_t> bytes) {
  std::vector<double> values;
  std::size_t at = 0;
  for (const OwnField& field : fields) {
    const std::size_t size = FieldSize(field.kind);
    if (at + size > bytes.size()) break;
    std::uint32_t whole = 0;
    for (std::size_t i = 0; i < size; ++i) whole = whole << 8 | bytes[at + i];
    if (field.kind == FieldKind::Float) {
      values.push_back(whole == kNotApplicable ? NAN
                                               : static_cast<double>(std::bit_cast<float>(whole)));
    } else {
      values.push_back(whole);
    }
    at += size;
  }
  return values;
}

// The steps run in order: decode, refuse too few data bytes, run the handler, and encode only on
// success. Any refusal returns empty data.
OwnAnswer AnswerOwnCommand(const OwnCommand& command, CommandedDevice& host,
                           std::span<const std::uint8_t> request) {
  OwnAnswer answer;
  const std::vector<OwnField> fields = FieldsOf(command, true, request.size());
  const std::vector<double> values = DecodeOwnFields(fields, request);
  if (values.size() < fields.size()) {
    answer.reply = Refused(wire::kTooFewDataBytes.code);
    return answer;
  }
  answer.reply = command.handler(host, values);
  if (answer.reply.code != wire::kSuccess.code) return answer;
  // The reply's values follow its layout, repeated as the request's were.
  const std::span<const OwnField> layout = command.reply;
  // The reply layout is applied cyclically: two variables for command 33 give six values over a
  // three-field layout. An empty layout encodes no bytes even if the handler returned values.
  for (std::size_t i = 0; i < answer.reply.values.size() && !layout.empty(); ++i) {
    Append(layout[i % layout.size()].kind, answer.reply.values[i], answer.data);
  }
  return answer;
}

}  // namespace device
