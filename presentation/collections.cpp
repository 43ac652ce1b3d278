/*
 * Holds the 12 collection records as compile-time constants and hands them out through
 * Collections(), for ComputeCollection to turn into host collections. Ten measured-value
 * collections share the same four members, unit, digital value, analog value and percent of range,
 * differing only in the digital value's variable and description. The totalizer collection has
 * just the unit and value, and DTMData holds the tag and polling address with empty texts.
 */
#include "presentation/collection_record.h"

namespace presentation {
namespace {

// The texts of the members that every measured-value collection shares.
constexpr std::string_view kUnitDescription = "Unit|fr|Unité phys|de|Phys.Einheit|kt|tanni";
// Like every text here, sections are joined by '|', each after the first led by its tag, and the
// first has no tag; the digital value descriptions and most labels begin with '|', leaving that
// first section empty.
constexpr std::string_view kUnitHelp =
    "Field Device Variable Unit- Engineering unit to be displayed with the Digital Value "
    "representation, Minimum Span, Upper Range Value, Lower Range Value, Lower Sensor Limit, and "
    "Upper Sensor Limit.|fr|Unité de variable d'instrument- Unité physique à afficher avec la "
    "représentation numérique, l'étendue de mesure réglée minimum, la valeur haute d'échelle, la "
    "valeur basse d'échelle, le maxi de gamme et le mini de gamme.|de|Einheit Variable Feldgerät- "
    "Physikal.Einheit angezeigt mit dem digitalen Wert für min.Meßspanne, Meßende, Meßanfang, "
    "untere Meßbereichsgrenze und obere Meßbereichsgrenze.|kt|fwi-rudodebaisu bariaburu tanni - "
    "tanniha dezitaruti, saisyousupann, .b.Upper .e.rennziti, .b.Lower .e.rennziti, .b.Lower "
    ".e.sennsa-rimiltuto, .b.Upper .e.sennsa-rimiltutono hyouzini siyousaremasu.";
constexpr std::string_view kAnalogValueDescription = "AO|fr|AO|de|Analogausgang|kt|.b.AO.e.";
constexpr std::string_view kAnalogValueHelp =
    "Analog Output Value- Value that tracks the Digital Value representation, under normal "
    "operating modes.|fr|Valeur de sortie analogique- Valeur qui suit la représentation numérique "
    "dans les modes de fonctionnement normaux.|de|Wert Analogausgang- Wert der direkt der "
    "digitalen Variable folgt, unter normalen Betriebsbedingungen.|kt|.b.AO "
    "(.e.anarogusyuturyokuti) - no-maru opere-thinngu mo-dodeno dezitarutide hyouzisimasu.";
constexpr std::string_view kPercentRangeDescription = "% rnge|fr|% éch|de|% Meßspanne|kt|% rennzi";
constexpr std::string_view kPercentRangeHelp =
    "Percent of Range- Variable that tracks the Digital Value representation with respect to the "
    "range defined by the Lower Range Value and Upper Range Value, for normal operating modes. The "
    "units of this variable are always in percent.|fr|Pourcentage d'échelle- Variable qui, dans "
    "les modes de fonctionnement normaux, suit la représentation numérique sur l'étendue de mesure "
    "définie par les valeurs haute et basse de l'échelle. Cette variable est toujours exprimée en "
    "pourcentage.|de|Prozent Meßspanne- Variable, die den dig. Wert darstellt mit Bezug zur "
    "Meßspanne, die durch Meßanfang und Meßende bestimmt ist. Für normale Betriebsbedinungen. Die "
    "Einheit ist immer Prozent.|kt|%rennzi - no-maru opere-thinngu mo-dodeno .b.Lower/Upper "
    ".e.rennzitiniyoru dezitaruti hyouzidesu. tanniha tuneni pa-senntodesu.";
constexpr std::string_view kDigitalValueHelp =
    "Field Device Variable Value- Digital value that changes magnitude with respect to time with "
    "no user intervention.|fr|Valeur de variable d'instrument- Valeur numérique qui varie dans le "
    "temps sans l'intervention de l'utilisateur.|de|Wert Variable Feldgerät- digitaler Wert, der "
    "sich ohne Zutun des Anwenders zeitweise verändert.|kt|fwi-rudodebaisu bariaburu - "
    "dezitarutiha zikannni ookikukannkeisi yu-za-no kannsyouniha eikyousaremasenn.";

// Whatever the quantity, its unit travels in dummy_unit and the current output stands for its
// analog value and percent of range.
constexpr MemberRecord kDigitalUnits{"DIGITAL_UNITS", "dummy_unit", kUnitDescription, kUnitHelp};
// These three records are copied into every measured-value collection, so changing one here
// changes every collection that lists it.
constexpr MemberRecord kAnalogValue{"ANALOG_VALUE", "CURROUTPNOMINALCURR", kAnalogValueDescription,
                                    kAnalogValueHelp};
constexpr MemberRecord kPercentRange{"PERCENT_RANGE", "flow_percent_range",
                                     kPercentRangeDescription, kPercentRangeHelp};

// Builds the one member that differs between measured-value collections: only the variable and
// description vary, while the name and help stay fixed.
constexpr MemberRecord DigitalValue(std::string_view variable, std::string_view description) {
  return {"DIGITAL_VALUE", variable, description, kDigitalValueHelp};
}

// Each array is one collection's member list in list order: unit, digital value, analog value,
// percent of range.
constexpr MemberRecord kOffMembers[] = {kDigitalUnits, DigitalValue("OFFVALUE", "|en|OffValue"),
                                        kAnalogValue, kPercentRange};
constexpr MemberRecord kMassflowMembers[] = {
    kDigitalUnits,
    DigitalValue("MEASVARMASSFLOW",
                 "|en|MASS FLOW|de|MASSEFLUSS|fr|DEBIT MASSIQUE|it|PORTATA MASSICA"),
    kAnalogValue, kPercentRange};
constexpr MemberRecord kVolumeflowMembers[] = {
    kDigitalUnits,
    DigitalValue("MEASVARVOLFLOW",
                 "|en|VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE|it|PORTATA VOLUMETR"),
    kAnalogValue, kPercentRange};
constexpr MemberRecord kStdvolumeflowMembers[] = {
    kDigitalUnits,
    DigitalValue(
        "MEASVARSTDVOLFLOW",
        "|en|COR. VOLUME FLOW|de|NORMVOLUMENFLUSS|fr|DEBIT VOLUME STD|it|PORTATA VOL.STD."),
    kAnalogValue, kPercentRange};
constexpr MemberRecord kDensityMembers[] = {
    kDigitalUnits, DigitalValue("MEASVARDENSITY", "|en|DENSITY|de|DICHTE|fr|DENSITE|it|DENSITA"),
    kAnalogValue, kPercentRange};
constexpr MemberRecord kStddensityMembers[] = {
    kDigitalUnits,
    DigitalValue("MEASVARSTDDENSITY",
                 "|en|REF. DENSITY|de|NORMDICHTE|fr|DENSITE NORMEE|it|DENSITA RIFERIM."),
    kAnalogValue, kPercentRange};
constexpr MemberRecord kTemperatureMembers[] = {
    kDigitalUnits,
    DigitalValue("MEASVARTEMPERATURE",
                 "|en|TEMPERATURE|de|TEMPERATUR|fr|TEMPERATURE|it|TEMPERATURA"),
    kAnalogValue, kPercentRange};
constexpr MemberRecord kTestpointMembers[] = {kDigitalUnits,
                                              DigitalValue("MEASVARDISPTESTPOINT", "|en|TESTPOINT"),
                                              kAnalogValue, kPercentRange};
constexpr MemberRecord kServicecoriolisoscfrequencyMembers[] = {
    kDigitalUnits,
    DigitalValue("SERVICECORIOLISOSCFREQUENCY",
                 "|en|OSCILL. FREQ.|de|SCHWINGFREQUENZ|fr|OSCILL. FREQ.|it|OSCILL. FREQ."),
    kAnalogValue, kPercentRange};
constexpr MemberRecord kServicecoriolisexcitercurrentMembers[] = {
    kDigitalUnits,
    DigitalValue("SERVICECORIOLISEXCITERCURRENT",
                 "|en|EXCITER CURR.|de|ERREGERSTROM|fr|EXCITER CURR.|it|EXCITER CURR."),
    kAnalogValue, kPercentRange};
// The totalizer has only the unit and its value, with no analog value or percent of range.
constexpr MemberRecord kTotsum1Members[] = {
    kDigitalUnits, DigitalValue("TOTSUM1", "|en|SUM|de|SUMME|fr|SUM|it|SOMMA")};
// These members carry empty description and help, which ComputeCollection still sets as empty
// strings. DTMData, further down, is the one record without a label, so its label is never set.
constexpr MemberRecord kDtmDataMembers[] = {{"TAG", "tag", "", ""},
                                            {"ADDRESSNr", "polling_address", "", ""}};

// The collections, in registration order.
constexpr CollectionRecord kRecords[] = {
    {.name = "off_collection", .label = "|en|OFF_Collection", .members = kOffMembers},
    {.name = "massflow_collection",
     .label = "Mass flo|fr|Débit masse|de|Massefluß|kt|situryou ryuuryou",
     .members = kMassflowMembers},
    {.name = "volumeflow_collection",
     .label = "Vol flo|fr|Débit volumique|de|Volumenfluß|kt|taiseki ryuuryou",
     .members = kVolumeflowMembers},
    {.name = "stdvolumeflow_collection",
     .label = "|en|stdvolumeflow_collection",
     .members = kStdvolumeflowMembers},
    {.name = "density_collection",
     .label = "Dens|fr|Masse volumique|de|Dichte|kt|mitudo",
     .members = kDensityMembers},
    {.name = "stddensity_collection",
     .label = "|en|stddensity_collection",
     .members = kStddensityMembers},
    {.name = "temperature_collection",
     .label = "Temp|fr|Temp|de|Temperatur|kt|onndo",
     .members = kTemperatureMembers},
    {.name = "testpoint_collection",
     .label = "|en|TESTPOINT_Collection",
     .members = kTestpointMembers},
    {.name = "servicecoriolisoscfrequency_collection",
     .label = "|en|Servicecoriolisoscfrequency_Collection",
     .members = kServicecoriolisoscfrequencyMembers},
    {.name = "servicecoriolisexcitercurrent_collection",
     .label = "|en|Servicecoriolisexcitercurrent_Collection",
     .members = kServicecoriolisexcitercurrentMembers},
    {.name = "totsum1_collection", .label = "|en|Totsum1_collection", .members = kTotsum1Members},
    {.name = "DTMData", .members = kDtmDataMembers},
};

}  // namespace

// Returns a view of the static table, valid for the program's lifetime and in registration order.
std::span<const CollectionRecord> Collections() {
  return kRecords;
}

}  // namespace presentation
