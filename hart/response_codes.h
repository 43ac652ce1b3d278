#pragma once

// The response codes of the device's commands. A code has the same text wherever it is used,
// except code 8, whose meaning differs between command 2 and command 48.

#include <cstdint>
#include <string_view>

#include "hart/command_record.h"

namespace hart {

// Response-code types as the host numbers them.
inline constexpr std::int32_t kSuccess = 0;
inline constexpr std::int32_t kWarning = 2;
inline constexpr std::int32_t kRefusedValue = 3;
inline constexpr std::int32_t kRefusedMode = 4;
inline constexpr std::int32_t kError = 6;

inline constexpr ResponseCodeRecord kNoSpecificError{
    0, kSuccess,
    "No specific error|fr|Pas d'erreur spécifique|de|Kein spez.Fehler|kt|tokuteino era-ha "
    "arimasenn"};
inline constexpr ResponseCodeRecord kInvalidSelection{
    2, kRefusedValue,
    "Invalid selection|fr|Mauvaise sélection|de|Ungültige Wahl|kt|mukouna senntakudesu"};
inline constexpr ResponseCodeRecord kValueTooHigh{
    3, kRefusedValue,
    "Value was too high|fr|Val trop haute|de|Wert war zu hoch|kt|suutiga takasugimasu"};
inline constexpr ResponseCodeRecord kValueTooLow{
    4, kRefusedValue,
    "Value was too low|fr|Val trop basse|de|Wert w.z.niedrig|kt|suutiga hikusugimasu"};
inline constexpr ResponseCodeRecord kTooFewDataBytes{
    5, kError,
    "Too few data bytes received|fr|Trop peu d'octets reçus|de|Zu wenig Datenbytes "
    "empfang|kt|tadasiku tuusinnsaremasenndesita"};
inline constexpr ResponseCodeRecord kDeviceSpecificError{
    6, kError,
    "Field device specific error|fr|Erreur spécifique "
    "instrument|de|Feldgeräte-spez.Fehler|kt|fwi-rudodebaisu era-"};
// The array-member commands' refusal of a value the device does not accept.
inline constexpr ResponseCodeRecord kInvalidValueSelection{6, kRefusedValue,
                                                           "INVALID VALUE SELECTION"};
inline constexpr ResponseCodeRecord kInWriteProtectMode{
    7, kRefusedMode,
    "In write protect mode|fr|En mode protection d'écriture|de|Schreibschutz "
    "aktiv|kt|kakikomikinnsi mo-do"};
// Command 2.
inline constexpr ResponseCodeRecord kUpdateFailure{
    8, kWarning,
    "Update fail|fr|La mise à jour a échoué|de|Fehlerbehebung|kt|altupude-toni siltupaisimasita"};
// Command 48.
inline constexpr ResponseCodeRecord kUpdateInProgress{
    8, kWarning,
    "Update In progress|fr|Mise à jour en cours|de|Aktualis.in Arbeit|kt|altupude-to "
    "ziltukoutyuudesu"};
inline constexpr ResponseCodeRecord kAccessRestricted{
    16, kRefusedMode,
    "Access restricted|fr|Accès limité|de|Zugriff eingeschr|kt|siyouseigennsareteimasu"};

}  // namespace hart
