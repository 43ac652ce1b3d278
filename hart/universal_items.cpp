// The variables outside the device's parameter catalogue: HART's universal items and their lookup
// tables, the status bytes, the flags and values that methods set, the placeholders of
// command 15, the HART communication parameters and the items the toolchain adds.

#include <array>

#include "hart/item_runs.h"
#include "hart/manufacturer_codes.h"
#include "hart/status_bits.h"
#include "hart/universal_texts.h"
#include "variables/catalogue/shared_entries.h"
#include "variables/validity_rules.h"

namespace variables::catalogue {
namespace {

using host::TypeCode;
namespace texts = hart::texts;

// Step orders (letters as in variable_record.h). These items start with help and label and have
// no validity step: their validity is the host's.
constexpr Steps kLookupTableSteps = "TC";
constexpr Steps kStatusSteps = "HCT";
constexpr Steps kUniversalSteps = "HLACT";
constexpr Steps kUnhandledUniversalSteps = "HLCT";
constexpr Steps kLabelledSteps = "LCT";
constexpr Steps kHelpedSteps = "LHCT";
constexpr Steps kReadOnlyLabelledSteps = "LCAT";
constexpr Steps kPlaceholderSteps = "CLAT";
constexpr Steps kLateHandlingSteps = "LACT";

constexpr TypeSpec Enumerated(std::int32_t limit, std::span<const EnumEntry> entries,
                              std::int16_t size = 1) {
  return TypeSpec{.code = TypeCode::Enumerated, .size = size, .limit = limit, .entries = entries};
}
constexpr TypeSpec Bits(std::int32_t highest_bit, std::span<const BitEntry> bits) {
  return TypeSpec{.code = TypeCode::BitEnumerated, .size = 1, .limit = highest_bit, .bits = bits};
}
constexpr TypeSpec Unsigned(std::int16_t size, std::optional<double> min = {},
                            std::optional<double> max = {}) {
  return TypeSpec{.code = TypeCode::Unsigned, .size = size, .min = min, .max = max};
}
constexpr TypeSpec Float(std::string_view display_format = {}) {
  return TypeSpec{.code = TypeCode::Float, .display_format = display_format};
}
constexpr TypeSpec Integer() {
  return TypeSpec{.code = TypeCode::Integer, .size = 1};
}
constexpr TypeSpec Text(TypeCode code, std::int16_t size) {
  return TypeSpec{.code = code, .size = size};
}
// An enumeration whose descriptions are copied from the lookup variable's entries.
constexpr TypeSpec Copied(std::int32_t limit, std::string_view lookup,
                          std::span<const std::int32_t> values) {
  return TypeSpec{.code = TypeCode::Enumerated,
                  .size = 1,
                  .limit = limit,
                  .copied = {.lookup = lookup, .values = values}};
}
constexpr TypeSpec CopiedBits(std::int32_t highest_bit, std::string_view lookup,
                              std::span<const std::int32_t> bits) {
  return TypeSpec{.code = TypeCode::BitEnumerated,
                  .size = 1,
                  .limit = highest_bit,
                  .copied = {.lookup = lookup, .values = bits, .as_bits = true}};
}

// Lookup tables.
constexpr EnumEntry kWriteProtectCodes[] = {
    {0, "No|fr|Non|de|Nein|kt|.b.No.e.",
     "Not Write Protected|fr|Non protégé en écriture|de|Nicht schreibgesch.|kt|kakikomikinnsini "
     "naltuteimasenn"},
    {1, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.",
     "Write Protected|fr|Protégé en écriture|de|Schreibgeschützt|kt|kakikomikinnsi desu"},
    {250, texts::kNotUsed},
    {251, texts::kNone},
    {252, texts::kUnknown},
    {253, texts::kSpecial},
};

constexpr EnumEntry kFlagAssignments[] = {
    {1, "Multisnsr dev|fr|App multicapteur|de|Mehrsensorengerät|kt|marutisennsa- debaisu",
     "Multi Sensor Field Device|fr|Instrument multicapteur|de|Mehrfachsensor "
     "Feldgerät|kt|marutisennsa- fwi-rudodebaisu"},
    {2,
     "Command #39, EEPROM cntrl, required|fr|Cde 39, EEPROM req|de|Befehl #39, EEPROM "
     "Steuerung benöt.|kt|komanndo #39, .b.EEPROM .e.konntoro-ru, rikuesuto"},
    {4,
     "Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums.|kt|purotokoru buriltuzi "
     "debaisu"},
};

constexpr EnumEntry kPhysicalSignalingCodes[] = {
    {0, "Bell 202 current|fr|Courant Bell 202|de|Bell 202 Strom|kt|.b.Bell 202 .e.dennryuu"},
    {1, "Bell 202 voltage|fr|Tension Bell 202|de|Bell 202 Spannung|kt|.b.Bell 202 .e.dennatu"},
    {2, "RS-485|fr|RS 485|kt|.b.RS-485.e."},
    {3, "RS-232|fr|RS 232|de|RS-232|kt|.b.RS-232.e.",
     "Standards designation.|fr|Désignation standard.|de|Standard Schnittstelle.|kt|hyouzyunn "
     "meisyou"},
    {6, texts::kSpecial},
};

// Universal items.
constexpr EnumEntry kTransferFunctions[] = {
    {0, "Linear|fr|Linéaire|de|Linear|kt|rinia"},
    {1, "Sq root|fr|Racine carrée|de|Radiziert|kt|sukuwhea ru-to"},
    {253, texts::kSpecial},
};
constexpr EnumEntry kResponseCodes[] = {{0, "Success|fr|Succès|de|Erfolg|kt|seikou"}};
constexpr EnumEntry kManufacturers[] = {{17, texts::kVarnholt}};
constexpr EnumEntry kDeviceTypes[] = {{83, "|en|TAVORIN40"}};

constexpr std::int32_t kPhysicalSignalingValues[] = {0, 1, 2};
constexpr std::int32_t kWriteProtectValues[] = {0, 1, 250, 251, 252, 253};
constexpr std::int32_t kDeviceFlagBits[] = {1, 2, 4};
// The distributors: manufacturer codes 1 to 74, 100 and 250 to 253.
constexpr auto kDistributorValues = [] {
  std::array<std::int32_t, 79> values{};
  std::size_t i = 0;
  for (std::int32_t v = 1; v <= 74; ++v) values[i++] = v;
  for (const std::int32_t v : {100, 250, 251, 252, 253}) values[i++] = v;
  return values;
}();

// Placeholders, communication parameters and toolchain items.
constexpr EnumEntry kAlarmSelectCodes[] = {
    {0, "|en|HIGH"},   {1, "|en|LOW"},       {239, "|en|HOLD LAST OUTPUT"}, {250, "|en|NOT USED"},
    {251, "|en|NONE"}, {252, "|en|UNKNOWN"}, {253, "|en|SPECIAL"},
};
constexpr EnumEntry kDummyUnits[] = {{251, "|en|None"}};
constexpr EnumEntry kPatchRevisions[] = {{0, "P1"}};
constexpr EnumEntry kHeaderStates[] = {
    {0, "System OK"},
    {1, "Errors, see menu Diagnosis|de|Fehler, siehe Menü Diagnose"},
};
constexpr EnumEntry kDynamicRefreshTimes[] = {
    {0, texts::kNoRefresh},
    {5, "after 5 sec|de|nach 5 Sek."},
    {10, "after 10 sec|de|nach 10 Sek."},
    {20, "after 20 sec|de|nach 20 Sek."},
    {30, "after 30 sec|de|nach 30 Sek."},
    {60, "after 60 sec|de|nach 60 Sek."},
};
constexpr EnumEntry kStaticRefreshTimes[] = {
    {0, texts::kNoRefresh},
    {120, "after 2 min|de|nach 2 Min."},
    {300, "after 5 min|de|nach 5 Min."},
    {600, "after 10 min|de|nach 10 Min."},
    {1200, "after 20 min|de|nach 20 Min."},
    {1800, "after 30 min|de|nach 30 Min."},
    {3600, "after 60 min|de|nach 60 Min."},
};
// The text of 0 ends with a blank, unlike the refresh times'.
constexpr EnumEntry kRefreshOnConnect[] = {
    {1, "Refresh Data Set|de|Datensatz Aktualisieren"},
    {0, "No Refresh|de|keine Aktualisierung "},
};
constexpr EnumEntry kInterfaceVersions[] = {
    {252, "unknown"},
    {0, "Quandrel IDL"},
    {1, "FDT 1.2"},
};

// A device-specific status byte: read only, its bits with their status classes.
constexpr VariableRecord StatusByte(std::string_view name, Steps steps, std::string_view label,
                                    std::string_view help, std::span<const BitEntry> bits,
                                    std::int32_t highest_bit = 128) {
  return VariableRecord{
      .name = name,
      .steps = steps,
      .label = label,
      .help = help,
      .classes = {kIdentification, kStatus, kDynamic},
      .handling = HandlingRule::Read,
      .validity = kLeavesValidity,
      .type = Bits(highest_bit, bits),
  };
}

// A flag that a method sets.
constexpr VariableRecord MethodFlag(std::string_view name, std::string_view label) {
  return VariableRecord{
      .name = name,
      .steps = kLabelledSteps,
      .label = label,
      .classes = {kHostOnly},
      .validity = kLeavesValidity,
      .type = Unsigned(1),
  };
}

using hart::kCommunicationStatusBits;
using hart::kDeviceStatusBits;
using hart::kStatusByte0Bits;
using hart::kStatusByte10Bits;
using hart::kStatusByte11Bits;
using hart::kStatusByte12Bits;
using hart::kStatusByte13Bits;
using hart::kStatusByte14Bits;
using hart::kStatusByte15Bits;
using hart::kStatusByte16Bits;
using hart::kStatusByte17Bits;
using hart::kStatusByte18Bits;
using hart::kStatusByte19Bits;
using hart::kStatusByte1Bits;
using hart::kStatusByte20Bits;
using hart::kStatusByte21Bits;
using hart::kStatusByte22Bits;
using hart::kStatusByte23Bits;
using hart::kStatusByte24Bits;
using hart::kStatusByte2Bits;
using hart::kStatusByte3Bits;
using hart::kStatusByte4Bits;
using hart::kStatusByte5Bits;
using hart::kStatusByte6Bits;
using hart::kStatusByte7Bits;
using hart::kStatusByte8Bits;
using hart::kStatusByte9Bits;

constexpr VariableRecord kUniversalItems[] = {
    {.name = "company_identification_code",
     .steps = kLookupTableSteps,
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Enumerated(253, hart::kManufacturerCodes)},
    {.name = "write_protect_code",
     .steps = kLookupTableSteps,
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Enumerated(253, kWriteProtectCodes)},
    {.name = "flag_assignment",
     .steps = kLookupTableSteps,
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Enumerated(4, kFlagAssignments)},
    {.name = "physical_signaling_codes",
     .steps = kLookupTableSteps,
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Enumerated(6, kPhysicalSignalingCodes)},
    {.name = "transfer_function",
     .steps = "ALCHT",
     .label = "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu",
     .help = texts::kTransferFunctionHelp,
     .classes = {kTransferFunctionClass},
     .handling = HandlingRule::Read,
     .validity = kLeavesValidity,
     .type = Enumerated(253, kTransferFunctions)},
    {.name = "flow_percent_range",
     .steps = "CLHUT",
     .label = "PV % rnge|fr|% échelle VP|de|PV % Meßspanne|kt|.b.PV %.e.rennzi",
     .help = texts::kPercentOfRangeHelp,
     .classes = {kDynamic, kDeviceParameter},
     .unit = UnitText("%|kt|%"),
     .validity = kLeavesValidity,
     .type = {.code = TypeCode::Float, .display_format = ".2f", .edit_format = ".2f"}},
    {.name = "response_code",
     .steps = kStatusSteps,
     .help = texts::kResponseCodeHelp,
     .classes = {kUniversal, kStatus},
     .validity = kLeavesValidity,
     .type = Enumerated(0, kResponseCodes)},
    {.name = "comm_status",
     .steps = kStatusSteps,
     .help = texts::kCommunicationStatusHelp,
     .classes = {kUniversal, kDynamic, kStatus},
     .validity = kLeavesValidity,
     .type = Bits(64, kCommunicationStatusBits)},
    {.name = "device_status",
     .steps = "LHACTX",
     .label = texts::kDeviceStatus,
     .help = texts::kDeviceStatusHelp,
     .classes = {kUniversal, kDynamic, kStatus},
     .handling = HandlingRule::Read,
     .validity = kLeavesValidity,
     // The host updates the header status after every read of the device status.
     .post_read_actions = {"header_status_update"},
     .type = Bits(128, kDeviceStatusBits)},
    {.name = "manufacturer_id",
     .steps = kUniversalSteps,
     .label = "Manufacturer|fr|Fabricant|de|Hersteller|kt|me-ka-",
     .help = texts::kManufacturerHelp,
     .classes = {kUniversal},
     .validity = kLeavesValidity,
     .type = Enumerated(17, kManufacturers)},
    {.name = "device_type",
     .steps = kUniversalSteps,
     .label = "Model|fr|Type d'instrument|de|Gerätetyp|kt|moderu",
     .help = texts::kModelHelp,
     .classes = {kUniversal},
     .validity = kLeavesValidity,
     .type = Enumerated(83, kDeviceTypes)},
    {.name = "request_preambles",
     .steps = kUniversalSteps,
     .label = "Num req preams|fr|Nbr préamb requis|de|Anz.ben.Einleit.|kt|puriannburusuu",
     .help = texts::kRequestPreamblesHelp,
     .classes = {kUniversal},
     .validity = kLeavesValidity,
     .type = Unsigned(1, 2, 20)},
    {.name = "universal_revision",
     .steps = kUniversalSteps,
     .label = "Universal rev|fr|Indice universel|de|Universal Rev.|kt|yuniba-saru rebizyonn",
     .help = texts::kUniversalRevisionHelp,
     .classes = {kUniversal},
     .validity = kLeavesValidity,
     .type = Unsigned(1, {}, 253)},
    {.name = "transmitter_revision",
     .steps = kUniversalSteps,
     .label = "Fld dev rev|fr|Indice instrument|de|Feldgeräte Rev.|kt|fwi-rudodebaisu rebizyonn",
     .help = texts::kFieldDeviceRevisionHelp,
     .classes = {kUniversal},
     .validity = kLeavesValidity,
     .type = Unsigned(1, 5, 5)},
    {.name = "software_revision",
     .steps = kUniversalSteps,
     .label = "Software rev|fr|Indice logiciel|de|Software Rev.|kt|sohutowhea rebizyonn",
     .help = texts::kSoftwareRevisionHelp,
     .classes = {kIdentification},
     .validity = kLeavesValidity,
     .type = Unsigned(1, {}, 253)},
    {.name = "hardware_revision",
     .steps = kUniversalSteps,
     .label = "Hardware rev|fr|Indice matériel|de|Hardware Rev.|kt|ha-dowhea rebizyonn",
     .help = texts::kHardwareRevisionHelp,
     .classes = {kIdentification},
     .validity = kLeavesValidity,
     .type = Unsigned(1)},
    {.name = "physical_signaling_code",
     .steps = kUniversalSteps,
     .label = "Physicl signl code|fr|Code signal phys|de|Code phys.Sign.|kt|fwizikaru sigunaru "
              "ko-do",
     .help = texts::kPhysicalSignalingCodeHelp,
     .classes = {kIdentification},
     .validity = kLeavesValidity,
     .type = Copied(2, "physical_signaling_codes", kPhysicalSignalingValues)},
    {.name = "device_flags",
     .steps = kUniversalSteps,
     .label = "Dev flags|fr|Fanions instrument|de|Gerätekennzeichen|kt|debaisu sirusi",
     .help = texts::kDeviceFlagsHelp,
     .classes = {kUniversal},
     .validity = kLeavesValidity,
     .type = CopiedBits(4, "flag_assignment", kDeviceFlagBits)},
    {.name = "device_id",
     .steps = kUniversalSteps,
     .label = "Dev id|fr|Id instrument|de|Gerätebezeichnung|kt|debaisu .b.ID.e.",
     .help = texts::kDeviceIdHelp,
     .classes = {kUniversal},
     .validity = kLeavesValidity,
     .type = Unsigned(3)},
    {.name = "polling_address",
     .steps = kUniversalSteps,
     .label = "Poll addr|fr|Adresse|de|Aufrufadresse|kt|po-ru adoresu",
     .help = texts::kPollingAddressHelp,
     .classes = {kUniversal},
     .handling = HandlingRule::Write,
     .validity = kLeavesValidity,
     .type = Unsigned(1, {}, 15)},
    {.name = "tag",
     .steps = kUnhandledUniversalSteps,
     .label = "|en|TAG NAME|de|MESSSTELLENBEZNG|fr|NOM REPERE|it|NOME TAG",
     .help = texts::kTagHelp,
     .classes = {kIdentification},
     .validity = kLeavesValidity,
     .type = Text(TypeCode::PackedAscii, 8)},
    {.name = "message",
     .steps = kUnhandledUniversalSteps,
     .label = "Message|fr|Message|de|Nachricht|kt|meltuse-zi",
     .help = texts::kMessageHelp,
     .classes = {kIdentification},
     .validity = kLeavesValidity,
     .type = Text(TypeCode::PackedAscii, 32)},
    {.name = "descriptor",
     .steps = kUnhandledUniversalSteps,
     .label = "|en|TAG DESCRIPTION|de|MESSST.BESCHREIB|fr|DESCRIPTION REP.|it|DESCRIZIONE TAG",
     .help = texts::kDescriptorHelp,
     .classes = {kIdentification},
     .validity = kLeavesValidity,
     .type = Text(TypeCode::PackedAscii, 16)},
    {.name = "date",
     .steps = kUnhandledUniversalSteps,
     .label = "Date|fr|Date|de|Datum|kt|hiduke",
     .help = texts::kDateHelp,
     .classes = {kIdentification},
     .validity = kLeavesValidity,
     .type = Text(TypeCode::Date, 3)},
    {.name = "write_protect",
     .steps = kUniversalSteps,
     .label = "Write protect|fr|Protect en écrit|de|Schreibgeschützt|kt|kakikomikinnsi",
     .help = texts::kWriteProtectHelp,
     .classes = {kIdentification},
     .validity = kLeavesValidity,
     .type = Copied(253, "write_protect_code", kWriteProtectValues)},
    {.name = "private_label_distributor",
     .steps = kUniversalSteps,
     .label = "Distributor|fr|Distributeur|de|Vertreiber|kt|dhisutoribyu-ta-",
     .help = texts::kDistributorHelp,
     .classes = {kIdentification},
     .validity = kLeavesValidity,
     .type = Copied(253, "company_identification_code", kDistributorValues)},
    {.name = "final_assembly_number",
     .steps = kUnhandledUniversalSteps,
     .label = "Final asmbly num|fr|Numéro ens final|de|Werknummer|kt|seizoubanngou",
     .help = texts::kFinalAssemblyNumberHelp,
     .classes = {kIdentification},
     .validity = kLeavesValidity,
     .type = {.code = TypeCode::Unsigned, .size = 3, .edit_format = "8u", .max = 16777215}},
    StatusByte("xmtr_specific_status_0", kUniversalSteps, "|en|STATUS 0", texts::kStatusByteHelp[0],
               kStatusByte0Bits),
    StatusByte("xmtr_specific_status_1", kUniversalSteps, "|en|STATUS 1", texts::kStatusByteHelp[1],
               kStatusByte1Bits),
    StatusByte("xmtr_specific_status_2", kUniversalSteps, "|en|STATUS 2", texts::kStatusByteHelp[2],
               kStatusByte2Bits),
    StatusByte("xmtr_specific_status_3", kUniversalSteps, "|en|STATUS 3", texts::kStatusByteHelp[3],
               kStatusByte3Bits),
    StatusByte("xmtr_specific_status_4", kUniversalSteps, "|en|STATUS 4", texts::kStatusByteHelp[4],
               kStatusByte4Bits),
    StatusByte("xmtr_specific_status_5", kUniversalSteps, "|en|STATUS 5", texts::kStatusByteHelp[5],
               kStatusByte5Bits),
    StatusByte("xmtr_specific_status_6", kUniversalSteps, "|en|STATUS 6", texts::kStatusByteHelp[6],
               kStatusByte6Bits),
    StatusByte("xmtr_specific_status_7", kUniversalSteps, "|en|STATUS 7", texts::kStatusByteHelp[7],
               kStatusByte7Bits),
    StatusByte("xmtr_specific_status_8", kUniversalSteps, "|en|STATUS 8", texts::kStatusByteHelp[8],
               kStatusByte8Bits),
    StatusByte("xmtr_specific_status_9", kUniversalSteps, "|en|STATUS 9", texts::kStatusByteHelp[9],
               kStatusByte9Bits),
    StatusByte("xmtr_specific_status_10", kUniversalSteps, "|en|STATUS 10",
               texts::kStatusByteHelp[10], kStatusByte10Bits),
    StatusByte("xmtr_specific_status_11", kUniversalSteps, "|en|STATUS 11",
               texts::kStatusByteHelp[11], kStatusByte11Bits),
    StatusByte("xmtr_specific_status_12", kUniversalSteps, "|en|STATUS 12",
               texts::kStatusByteHelp[12], kStatusByte12Bits),
    StatusByte("xmtr_specific_status_13", kUniversalSteps, "|en|STATUS 13",
               texts::kStatusByteHelp[13], kStatusByte13Bits),
    StatusByte("xmtr_specific_status_14", kUniversalSteps, "|en|STATUS 14",
               texts::kStatusByteHelp[14], kStatusByte14Bits),
    StatusByte("xmtr_specific_status_15", kUniversalSteps, "|en|STATUS 15",
               texts::kStatusByteHelp[15], kStatusByte15Bits),
    StatusByte("xmtr_specific_status_16", kUniversalSteps, "|en|STATUS 16",
               texts::kStatusByteHelp[16], kStatusByte16Bits),
    StatusByte("xmtr_specific_status_17", kReadOnlyLabelledSteps, "|en|STATUS 17", {},
               kStatusByte17Bits),
    StatusByte("xmtr_specific_status_18", kReadOnlyLabelledSteps, "|en|STATUS 18", {},
               kStatusByte18Bits),
    StatusByte("xmtr_specific_status_19", kReadOnlyLabelledSteps, "|en|STATUS 19", {},
               kStatusByte19Bits),
    StatusByte("xmtr_specific_status_20", kLateHandlingSteps, "|en|STATUS 20", {},
               kStatusByte20Bits),
    StatusByte("xmtr_specific_status_21", kLateHandlingSteps, "|en|STATUS 21", {},
               kStatusByte21Bits),
    StatusByte("xmtr_specific_status_22", kLateHandlingSteps, "|en|STATUS 22", {},
               kStatusByte22Bits),
    StatusByte("xmtr_specific_status_23", kLateHandlingSteps, "|en|STATUS 23", {},
               kStatusByte23Bits),
    StatusByte("xmtr_specific_status_24", kLateHandlingSteps, "|en|STATUS 24", {},
               kStatusByte24Bits, 16),
    {.name = "service1",
     .steps = "VCAT",
     .classes = {kHostOnly},
     .validity = ValidWhen(validity::kPulseMode),
     .type = Float(".4f")},
    MethodFlag("is_CurrSymmetry", "|en|is_CurrSymmetry"),
    MethodFlag("is_FreqSymmetry", "|en|is_FreqSymmetry"),
    MethodFlag("is_RelSymmetry", "|en|is_RelSymmetry"),
    MethodFlag("is_PulseAssign", "|en|is_PulseAssign"),
    MethodFlag("is_FreqAssign", "|en|is_FreqAssign"),
    {.name = "ALARMSELECTCODEDUMMY",
     .steps = "VCLAT",
     .label = "|en|ALARM SELECT CODE (dummy)",
     .classes = {kDeviceParameter},
     .handling = HandlingRule::Unlocked,
     .validity = kAlwaysValid,
     .type = Enumerated(253, kAlarmSelectCodes)},
    {.name = "LOWERRANGEVALDUMMY",
     .steps = kPlaceholderSteps,
     .label = "|en|LOW RANGE VALUE (dummy)",
     .classes = {kIdentification},
     .validity = kLeavesValidity,
     .type = Float()},
    {.name = "UPPERRANGEVALDUMMY",
     .steps = kPlaceholderSteps,
     .label = "|en|UP RANGE VALUE (dummy)",
     .classes = {kIdentification},
     .validity = kLeavesValidity,
     .type = Float()},
};

constexpr VariableRecord kOffValue[] = {
    {.name = "OFFVALUE",
     .steps = kPlaceholderSteps,
     .label = "|en|OffValue",
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Float()},
};

constexpr VariableRecord kDummyUnit[] = {
    {.name = "dummy_unit",
     .steps = kLabelledSteps,
     .label = "|en|Dummy unit",
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Enumerated(251, kDummyUnits)},
};

// Transported like the catalogue parameters, and filled in their order.
constexpr VariableRecord kCommHartParameters[] = {
    {.name = "COMMHARTBUSADDRESS",
     .label = "|en|FIELDBUS ADDRESS|de|BUS-ADRESSE|fr|ADRESSE BUS|it|INDIRIZZO BUS",
     .classes = {kDeviceParameter},
     .handling = HandlingRule::Unlocked,
     .unit = UnitText("|en|"),
     .validity = kAlwaysValid,
     .type = {.code = TypeCode::Float,
              .display_format = "2.0f",
              .edit_format = "2.0f",
              .min = 0,
              .max = 15}},
    {.name = "COMMHARTPROTOCOL",
     .label = "|en|HART PROTOCOL|de|HART PROTOCOL|fr|HART PROTOCOL|it|HART PROTOCOL",
     .classes = {kDeviceParameter},
     .validity = kAlwaysValid,
     .type = Enumerated(1, kOffOn)},
    {.name = "COMMHARTMANUFACTID",
     .label = "|en|MANUFACT ID|de|HERSTELLER ID",
     .classes = {kDeviceParameter},
     .validity = kAlwaysValid,
     .type = Text(TypeCode::Ascii, 16)},
    {.name = "COMMHARTDEVICEID",
     .label = "|en|DEVICE ID|de|GERÄTE ID",
     .classes = {kDeviceParameter},
     .validity = kAlwaysValid,
     .type = Text(TypeCode::Ascii, 16)},
};

constexpr VariableRecord kToolchainItems[] = {
    {.name = "__ZAV__PatchRev",
     .steps = "LTCA",
     .label = "Patch Rev.",
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Enumerated(0, kPatchRevisions)},
    {.name = "header_status",
     .steps = "LCTA",
     .label = texts::kDeviceStatus,
     .classes = {kHostOnly},
     .handling = HandlingRule::HeaderStatus,
     .validity = kLeavesValidity,
     .type = Enumerated(1, kHeaderStates)},
    {.name = "header_state",
     .steps = kLabelledSteps,
     .label = texts::kDeviceStatus,
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Integer()},
    {.name = "__ZAV__LASTCOMMUNICATIONSTATUS",
     .steps = kLabelledSteps,
     .label = "Last Communication Status",
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Integer()},
    {.name = "__ZAV__DynAvailTime",
     .steps = kHelpedSteps,
     .label = "Dynamic Parameter Refresh|de|Aktualisierung dynamischer Parameter",
     .help = texts::kDynamicRefreshHelp,
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Enumerated(60, kDynamicRefreshTimes)},
    {.name = "__ZAV__StaticAvailTime",
     .steps = kHelpedSteps,
     .label = "Static Parameter Refresh|de|Aktualisierung statischer Parameter",
     .help = texts::kStaticRefreshHelp,
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Enumerated(3600, kStaticRefreshTimes, 2)},
    {.name = "__ZAV__RefreshOnConnect",
     .steps = kHelpedSteps,
     .label = "Refresh on Connect|de|Aktualisierung beim Verbindungsaufbau",
     .help = texts::kRefreshOnConnectHelp,
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Enumerated(1, kRefreshOnConnect)},
    {.name = "__ZAV__InterfaceVersion",
     .steps = kLabelledSteps,
     .label = "Interface Version",
     .classes = {kHostOnly},
     .validity = kLeavesValidity,
     .type = Enumerated(252, kInterfaceVersions)},
};

}  // namespace

std::span<const VariableRecord> UniversalItems() {
  return kUniversalItems;
}
std::span<const VariableRecord> OffValue() {
  return kOffValue;
}
std::span<const VariableRecord> DummyUnit() {
  return kDummyUnit;
}
std::span<const VariableRecord> CommHartParameters() {
  return kCommHartParameters;
}
std::span<const VariableRecord> ToolchainItems() {
  return kToolchainItems;
}

}  // namespace variables::catalogue
