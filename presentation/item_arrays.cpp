/*
 * Defines, as constant data, the eight item arrays the host registers, and hands them out through
 * ItemArrays in registration order. The first five records carry only a name taken from
 * parameter_tables.h and the address_table mark, so their elements span stays empty here. The
 * other three list their elements in this file. The dynamic_variables elements name no item of
 * their own; each points at an ElementLookup into transmitter_variables, so the collection each
 * one stands for is settled anew every time the array is computed.
 */
#include "presentation/item_array_record.h"

#include "presentation/parameter_tables.h"

namespace presentation {
namespace {

using host::ItemKind;

// Help shared by the transmitter_variables and dynamic_variables records. The
// loop_warning_variables and address-table records leave help as none, so their help is not set at
// all.
constexpr std::string_view kFieldDeviceVariableHelp =
    "Field Device Variable- Digital measurement that changes with respect to time without user "
    "intervention.|fr|Variable d'instrument- Mesure numérique qui varie dans le temps sans "
    "intervention de l'utilisateur.|de|Feldgeräte Variable- digitaler Meßwert der ohne Zutun des "
    "Bedieners zeitweise seinen Wert ändern kann.|kt|fwi-rudodebaisu bariaburu - dezitarutiha "
    "zikannni ookikukannkeisi yu-za-no kannsyouniha eikyousaremasenn.";

// The device-variable codes of the measured-value collections.
constexpr ElementRecord kTransmitterVariables[] = {
    {.index = 0, .item = "off_collection", .kind = ItemKind::Collection},
    {.index = 2, .item = "massflow_collection", .kind = ItemKind::Collection},
    {.index = 5, .item = "volumeflow_collection", .kind = ItemKind::Collection},
    {.index = 6, .item = "stdvolumeflow_collection", .kind = ItemKind::Collection},
    {.index = 7, .item = "density_collection", .kind = ItemKind::Collection},
    {.index = 8, .item = "stddensity_collection", .kind = ItemKind::Collection},
    {.index = 9, .item = "temperature_collection", .kind = ItemKind::Collection},
    {.index = 11, .item = "testpoint_collection", .kind = ItemKind::Collection},
    {.index = 84, .item = "servicecoriolisoscfrequency_collection", .kind = ItemKind::Collection},
    {.index = 85, .item = "servicecoriolisexcitercurrent_collection", .kind = ItemKind::Collection},
    {.index = 100, .item = "totsum1_collection", .kind = ItemKind::Collection},
};

// The primary variable follows the current output's assignment; the secondary one is always
// the first totalizer.
constexpr ElementLookup kPrimaryVariable{
    .array = "transmitter_variables",
    .index_variable = "CURROUTPASSIGN",
    .position = R"(11\\53\\0501\\vh530501.ddl:1552, 30)",
};
// With a constant index of 100, this lookup reaches the transmitter_variables element with index
// 100, totsum1_collection, whatever the variables hold. The primary lookup above reads
// CURROUTPASSIGN instead. A value of 7 there reaches density_collection, while a value such as 3,
// which no element carries, finds nothing.
constexpr ElementLookup kSecondaryVariable{
    .array = "transmitter_variables",
    .index = 100,
    .position = R"(11\\53\\0501\\vh530501.ddl:1553, 30)",
};

// Both elements set lookup, so their item and kind stay at the defaults and are not used. Only
// index, description and help come from here; the item itself comes from transmitter_variables at
// computation time.
constexpr ElementRecord kDynamicVariables[] = {
    {.index = 1,
     .description = "PV|fr|VP|de|PV|kt|.b.PV.e.",
     .help =
         "Primary Variable- Digital representation that tracks the Analog Output(if it exists) "
         "Number 1, under normal operating modes.|fr|Variable primaire- Représentation numérique "
         "qui, dans les modes de fonctionnement normaux, suit la sortie analogique numéro 1 (si "
         "elle existe).|de|Hauptvariable- digitaler Meßwert der den analogen Ausgang Nr.1 steuert "
         "(falls vorhanden), bei normaler Betriebsart.|kt|itizi hennsuu - no-maru opere-thinngu "
         "mo-dodeno anarogusyuturyoku(sonnzaisurubaai).b.No.1.e.no dezitaruhyouzidesu.",
     .lookup = &kPrimaryVariable},
    {.index = 2,
     .description = "|en|Tot.1",
     .help = "Secondary Variable- Digital representation that tracks the Analog Output(if it "
             "exists) Number 2, under normal operating modes.|fr|Variable secondaire- "
             "Représentation numérique qui, dans les modes de fonctionnement normaux, suit la "
             "sortie analogique numéro 2 (si elle existe).|de|Zweite Variable- digitaler Meßwert "
             "der den analogen Ausgang Nr.2 steuert (falls vorhanden), bei normaler "
             "Betriebsart.|kt|nizi hennsuu - no-maru opere-thinngu mo-dodeno "
             "anarogusyuturyoku(sonnzaisurubaai).b.No.2.e.no dezitaruhyouzidesu.",
     .lookup = &kSecondaryVariable},
};

// Plain variables at indices 0 to 4, with empty description and help. Unlike the sparse
// transmitter codes above, these indices are contiguous.
constexpr ElementRecord kLoopWarningVariables[] = {
    {.index = 0, .item = "CURROUTPASSIGN"},
    {.index = 1, .item = "CURROUTPASSIGNEDVAL04MA"},
    {.index = 2, .item = "CURROUTPASSIGNEDVAL20MA"},
    {.index = 3, .item = "CURROUTPTIMECONST"},
    {.index = 4, .item = "CURROUTPSIMMODE"},
};

// The item arrays, in registration order.
constexpr ItemArrayRecord kRecords[] = {
    {.name = kParameters1SubIndex1.array, .address_table = true},
    {.name = kParameters1SubIndex2.array, .address_table = true},
    {.name = kParameters1SubIndex3.array, .address_table = true},
    {.name = kParameters1SubIndex4.array, .address_table = true},
    {.name = kParameters2SubIndex1.array, .address_table = true},
    {.name = "transmitter_variables",
     .help = kFieldDeviceVariableHelp,
     .elements = kTransmitterVariables},
    {.name = "dynamic_variables", .help = kFieldDeviceVariableHelp, .elements = kDynamicVariables},
    {.name = "loop_warning_variables", .elements = kLoopWarningVariables},
};

}  // namespace

// The span views the static constexpr array directly, so it stays valid for the whole program and
// keeps registration order.
std::span<const ItemArrayRecord> ItemArrays() {
  return kRecords;
}

}  // namespace presentation
