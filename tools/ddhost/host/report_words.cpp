/*
 * Gives the report's fixed words by passing pipe-separated multilingual strings to InLanguage.
 * kWords is indexed by the value of ReportWord, so its entries must follow the enum's order; the
 * static_assert checks only the count. SeverityWord does the same for the three severities, with
 * malfunction as the fallthrough.
 */
#include "tools/ddhost/host/report_words.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace ddhost {
namespace {

// Multilingual texts as the component writes its own (|de|, |fr|, |it|, |kt| after the English);
// the Japanese is romanised as the component romanises it.
constexpr std::array<std::string_view, 25> kWords = {
    "Device configuration report|de|Gerätekonfigurationsbericht|fr|Rapport de configuration de "
    "l'appareil|it|Rapporto di configurazione del dispositivo|kt|kiki settei houkokusyo",
    "Identity|de|Identität|fr|Identité|it|Identità|kt|kiki zyouhou",
    "Device status|de|Gerätestatus|fr|État de l'appareil|it|Stato del dispositivo|kt|kiki "
    "sute-tasu",
    "Parameters|de|Parameter|fr|Paramètres|it|Parametri|kt|parame-ta",
    "Parameter|de|Parameter|fr|Paramètre|it|Parametro|kt|parame-ta",
    "Value|de|Wert|fr|Valeur|it|Valore|kt|atai",
    "Unit|de|Einheit|fr|Unité|it|Unità|kt|tanni",
    "Meaning|de|Bedeutung|fr|Signification|it|Significato|kt|imi",
    "(continued)|de|(Fortsetzung)|fr|(suite)|it|(continua)|kt|(tuduki)",
    "Long address|de|Langadresse|fr|Adresse longue|it|Indirizzo lungo|kt|ronngu adoresu",
    "Connection|de|Verbindung|fr|Connexion|it|Connessione|kt|setuzoku",
    "simulated device|de|simuliertes Gerät|fr|appareil simulé|it|dispositivo simulato|kt|"
    "simyure-syonn kiki",
    "Made at|de|Erstellt am|fr|Établi le|it|Redatto il|kt|sakusei nitizi",
    "Made by|de|Erstellt von|fr|Établi par|it|Redatto da|kt|sakuseisya",
    "Checked by|de|Geprüft von|fr|Vérifié par|it|Verificato da|kt|kakuninnsya",
    "Name|de|Name|fr|Nom|it|Nome|kt|simei",
    "Date|de|Datum|fr|Date|it|Data|kt|hiduke",
    "Signature|de|Unterschrift|fr|Signature|it|Firma|kt|syomei",
    "Approval|de|Freigabe|fr|Approbation|it|Approvazione|kt|syounin",
    "Page|de|Seite|fr|Page|it|Pagina|kt|pe-zi",
    "of|de|von|fr|sur|it|di|kt|/",
    "no bit set|de|kein Bit gesetzt|fr|aucun bit activé|it|nessun bit attivo|kt|bitto nasi",
    "The other status bytes have no bit set.|de|Die übrigen Statusbytes haben kein Bit "
    "gesetzt.|fr|Les autres octets d'état n'ont aucun bit activé.|it|Gli altri byte di stato "
    "non hanno bit attivi.|kt|hokano sute-tasu baito ha bitto nasi.",
    "Values not read from the device|de|Nicht vom Gerät gelesene Werte|fr|Valeurs non lues de "
    "l'appareil|it|Valori non letti dal dispositivo|kt|kiki kara yomenakatta atai",
    "The menus show no parameter.|de|Die Menüs zeigen keinen Parameter.|fr|Les menus n'affichent "
    "aucun paramètre.|it|I menu non mostrano alcun parametro.|kt|menyu- ni parame-ta nasi.",
};
// Adding an enumerator without a row fails to compile, but swapping two rows does not. For
// example, ReportWord::Page is 19 and picks the row starting "Page|de|Seite".
static_assert(kWords.size() == static_cast<std::size_t>(ReportWord::NoParameters) + 1);

}  // namespace

std::string Word(ReportWord word, Language language) {
  // The enumerator's underlying value is the row number.
  return InLanguage(kWords[static_cast<std::size_t>(word)], language);
}

std::string SeverityWord(Severity severity, Language language) {
  switch (severity) {
    case Severity::Notice:
      return InLanguage("notice|de|Hinweis|fr|Remarque|it|Nota|kt|tuuti", language);
    case Severity::Warning:
      return InLanguage("warning|de|Warnung|fr|Avertissement|it|Avviso|kt|keikoku", language);
    case Severity::Malfunction:
      // Malfunction breaks out to the return below, which also serves any value outside the enum.
      break;
  }
  return InLanguage("malfunction|de|Störung|fr|Défaillance|it|Guasto|kt|kosyou", language);
}

}  // namespace ddhost
