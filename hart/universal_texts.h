/*
 * Holds the compile-time text constants for the universal items: short entry labels shared by
 * lookup tables, and longer help texts for each item. Each constant is one string literal. It
 * starts with an unmarked segment and continues with segments that each open with a two-letter
 * code between bars, such as |fr|, |de| or |kt|. Every constant is an inline constexpr
 * std::string_view over a literal with static storage. Any number of translation units can include
 * the header, share one definition, and build nothing at run time. A local macro builds the
 * numbered status-byte help entries into an array and is undefined right after, so no call order
 * or shared state is involved.
 */
#pragma once

// Texts of the universal items: the entry texts that several lookup tables share, and the help
// texts (English, then French, German and Japanese parts).

#include <string_view>

namespace hart::texts {

// Entry texts shared by the lookup tables and the enumerations that copy from them.
inline constexpr std::string_view kVarnholt = "Varnholt|kt|.b.Varnholt.e.";
// Every segment marker is a code between two bars, exactly as in the other entries. The unmarked
// first segment is the English text, and the fr, de and kt segments follow in that order, the same
// order the help texts below use.
inline constexpr std::string_view kNotUsed =
    "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai";
// Carries all four segments in the same order as kNotUsed. The words within a segment are plain
// text, with no nested markers.
inline constexpr std::string_view kNone = "None|fr|Néant|de|Kein|kt|nasi";
// Same four-segment layout as the entries above. The kt segment is romanized text rather than
// Japanese script, like every kt segment in this header.
inline constexpr std::string_view kUnknown = "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn";
// The unmarked segment is the abbreviation "Spcl", while the fr, de and kt segments spell the word
// out in full. The segments need not match in length.
inline constexpr std::string_view kSpecial = "Spcl|fr|Spécial|de|Sonder|kt|supesyaru";

// Only a de segment follows the unmarked one, here and on the next line. The string has no fr or
// kt segment at all, unlike the shared entries above.
inline constexpr std::string_view kDeviceStatus = "Device status|de|Gerätestatus";
// The German segment begins with a lowercase word while the unmarked segment is capitalized. Each
// segment is kept exactly as written.
inline constexpr std::string_view kNoRefresh = "No Refresh|de|keine Aktualisierung";

// Help texts of the universal items.
inline constexpr std::string_view kTransferFunctionHelp =
    "Transfer Function- Defines the transformation function that will be applied from the Field "
    "Device Variable to the Analog Output, and Percent Range. The Transfer Function does not "
    "affect the Digital Value representation."
    "|fr|Fonction de transfert- Définit la fonction de transformation appliquée entre la variable "
    "de l'instrument et la sortie analogique ainsi que le pourcentage d'échelle. La fonction de "
    "transfert n'affecte pas la représentation numérique de la valeur."
    "|de|Übertragungsfunktion- Legt die Funktion fest, mit der die Feldgerätevariable auf den "
    "Analogausgang und den Prozentbereich abgebildet wird. Die Übertragungsfunktion wirkt sich "
    "nicht auf die Darstellung des Digitalwerts aus."
    "|kt|dennsou kannsuu- fwi-rudodebaisu hennsuukara anarogusyuturyoku oyobi pa-sennto "
    "rennzihe tekiyousareru hennkann kannsuuwo teigisimasu. dennsou kannsuuha dezitaruti no "
    "hyougenniha eikyousimasenn.";

// The segments are separate adjacent literals that the compiler joins into one. The bar markers
// must therefore sit inside the quotes. Each literal boundary falls after a space or a sentence
// end, so a space dropped at a boundary would fuse two words in the result.
inline constexpr std::string_view kPercentOfRangeHelp =
    "Percent of Range- Variable that tracks the Digital Value representation with respect to the "
    "range defined by the Lower Range Value and Upper Range Value, for normal operating modes. "
    "The units of this variable are always in percent."
    "|fr|Pourcentage d'échelle- Variable qui suit la représentation numérique de la valeur par "
    "rapport à l'échelle définie par la valeur basse et la valeur haute d'échelle, en "
    "fonctionnement normal. L'unité de cette variable est toujours le pourcentage."
    "|de|Prozent des Messbereichs- Variable, die den Digitalwert bezogen auf den durch "
    "Messanfang und Messende festgelegten Bereich im normalen Betrieb wiedergibt. Die Einheit "
    "dieser Variablen ist immer Prozent."
    "|kt|rennzi pa-sennto- tuuzyouno unntennmo-dode, kagenn rennzitito zyougenn rennzitide "
    "teigisareta rennzini taisuru dezitarutiwo arawasu hennsuu desu. kono hennsuuno tannihi "
    "tuneni pa-sennto desu.";

// Has fr and de segments but no kt segment, so the joined string ends with the German sentence. A
// kt part added later would need its marker at the start of a new literal.
inline constexpr std::string_view kResponseCodeHelp =
    "Command Specific Response Code- Data that is returned in the Field Device response, that "
    "indicates the relative success of the Command sent in the Host request. This information "
    "may relate to the Data of the Host request or to the command itself."
    "|fr|Code de réponse spécifique à la commande- Donnée renvoyée dans la réponse de "
    "l'instrument, qui indique dans quelle mesure la commande envoyée dans la requête de l'hôte "
    "a réussi. Cette information peut concerner les données de la requête de l'hôte ou la "
    "commande elle-même."
    "|de|Befehlsspezifischer Antwortcode- Daten in der Antwort des Feldgeräts, die angeben, wie "
    "erfolgreich der in der Anfrage des Hosts gesendete Befehl war. Diese Information kann sich "
    "auf die Daten der Anfrage des Hosts oder auf den Befehl selbst beziehen.";

// Each segment opens with the item's name in that language, then a hyphen and a space, then the
// description. The other help texts keep the same label-hyphen-description shape in every segment.
inline constexpr std::string_view kCommunicationStatusHelp =
    "Communications Error Summary- The Field Device has detected the following error condition "
    "while attempting to receive the Host request. Therefore the Command was not accepted, and "
    "the Host request caused no change to occur in the Field Device."
    "|fr|Résumé des erreurs de communication- L'instrument a détecté la condition d'erreur "
    "suivante en recevant la requête de l'hôte. La commande n'a donc pas été acceptée et la "
    "requête de l'hôte n'a rien modifié dans l'instrument."
    "|de|Übersicht Kommunikationsfehler- Das Feldgerät hat beim Empfang der Anfrage des Hosts "
    "den folgenden Fehlerzustand erkannt. Der Befehl wurde daher nicht angenommen, und die "
    "Anfrage des Hosts hat im Feldgerät nichts verändert."
    "|kt|tuusinn era-no gaiyou- fwi-rudodebaisuha hosutono rikuesutowo zyusinntyuuni tugino "
    "era-wo kennsyutusimasita. sonotame komanndoha uketukerarezu, hosutono rikuesutoniyoru "
    "fwi-rudodebaisuno hennkouha arimasenn.";

// The slashes in each segment are literal characters separating the listed areas. They are not
// markers, since only a code enclosed by two bars opens a new segment.
inline constexpr std::string_view kDeviceStatusHelp =
    "Field Device Status- Data indicating that the Field Device has detected condition(s) in the "
    "Field Device relating to: its hardware / the validity of a variable / its operating status "
    "/ an internal process."
    "|fr|État de l'instrument- Données indiquant que l'instrument a détecté en lui-même une ou "
    "plusieurs conditions concernant : son matériel / la validité d'une variable / son état de "
    "fonctionnement / un processus interne."
    "|de|Feldgerätestatus- Daten, die anzeigen, dass das Feldgerät in sich einen oder mehrere "
    "Zustände erkannt hat, die Folgendes betreffen: seine Hardware / die Gültigkeit einer "
    "Variablen / seinen Betriebszustand / einen internen Vorgang."
    "|kt|fwi-rudodebaisu sute-tasu- fwi-rudodebaisuga ha-dowhea / hennsuuno yuukousei / dousa "
    "zyoutai / naibu purosesu ni kannsuru zyoutaiwo kennsyutusitakotowo simesu de-ta desu.";

// Four segments, like most help texts here. The kt segment puts a bracketed aside in parentheses
// inside the sentence, much as the English one uses commas.
inline constexpr std::string_view kManufacturerHelp =
    "Manufacturer Identification Code- References a specific manufacturer, which is usually a "
    "company name, that is responsible for the manufacture of this Field Device."
    "|fr|Code d'identification du fabricant- Désigne un fabricant précis, en général un nom de "
    "société, responsable de la fabrication de cet instrument."
    "|de|Herstelleridentifikationscode- Bezeichnet einen bestimmten Hersteller, meist einen "
    "Firmennamen, der für die Herstellung dieses Feldgeräts verantwortlich ist."
    "|kt|me-ka- sikibetu ko-do- kono fwi-rudodebaisuno seizouni sekininnwo motu tokuteino me-ka- "
    "(tuuzyouha kaisyamei) wo simesimasu.";

// Same four-segment layout. The English, French and German descriptions each fit in one sentence,
// while the kt segment uses two.
inline constexpr std::string_view kModelHelp =
    "Model- References the type of Field Device, usually an advertised model number, that is "
    "unique to a single manufacturer."
    "|fr|Modèle- Désigne le type d'instrument, en général un numéro de modèle publié, propre à "
    "un seul fabricant."
    "|de|Modell- Bezeichnet den Typ des Feldgeräts, meist eine veröffentlichte Modellnummer, die "
    "nur bei einem Hersteller vorkommt."
    "|kt|moderu- fwi-rudodebaisuno taipu (tuuzyouha kouhyousareta moderu banngou) wo "
    "simesimasu. sorehahitotuno me-ka-no nakade yuiitu desu.";

// The German label adds the term in parentheses after the first mention. This only changes the
// text; the segment layout is the same as in the other entries.
inline constexpr std::string_view kRequestPreamblesHelp =
    "Number of Request Preambles- Number of Preambles required from the Host request by the "
    "Field Device."
    "|fr|Nombre de préambules de requête- Nombre de préambules que l'instrument exige dans la "
    "requête de l'hôte."
    "|de|Anzahl Anfrage-Einleitungszeichen- Anzahl der Einleitungszeichen (Präambeln), die das "
    "Feldgerät in der Anfrage des Hosts benötigt."
    "|kt|rikuesuto puriannburu suu- fwi-rudodebaisuga hosutono rikuesutoni youkyuusuru "
    "puriannburuno kazu desu.";

// Same four-segment layout as kFieldDeviceRevisionHelp on the next entry. The two differ only in
// which description revision they name.
inline constexpr std::string_view kUniversalRevisionHelp =
    "Universal Revision- Revision of the Universal Device Description, that the Field Device "
    "conforms to."
    "|fr|Indice universel- Révision de la description universelle d'appareil à laquelle "
    "l'instrument est conforme."
    "|de|Universal-Revision- Revision der universellen Gerätebeschreibung, der das Feldgerät "
    "entspricht."
    "|kt|yuniba-saru rebizyonn- fwi-rudodebaisuga zyunnkyosuru yuniba-saru debaisu "
    "dhisukuripusyonnno rebizyonn desu.";

// Four segments. The item label in each language is followed by "- ", like every other help text
// in this header.
inline constexpr std::string_view kFieldDeviceRevisionHelp =
    "Field Device Revision- Revision of the Field Device Specific Device Description, that the "
    "Field Device conforms to."
    "|fr|Indice de l'instrument- Révision de la description d'appareil spécifique à l'instrument "
    "à laquelle l'instrument est conforme."
    "|de|Feldgeräte-Revision- Revision der feldgerätespezifischen Gerätebeschreibung, der das "
    "Feldgerät entspricht."
    "|kt|fwi-rudodebaisu rebizyonn- fwi-rudodebaisuga zyunnkyosuru fwi-rudodebaisu koyuuno "
    "debaisu dhisukuripusyonnno rebizyonn desu.";

// Each segment names both software and firmware, so all four translations carry the same two
// terms.
inline constexpr std::string_view kSoftwareRevisionHelp =
    "Field Device Software Revision- This revision corresponds to the software or firmware, that "
    "is embedded in the Field Device."
    "|fr|Indice logiciel de l'instrument- Cette révision correspond au logiciel ou au "
    "micrologiciel intégré à l'instrument."
    "|de|Software-Revision des Feldgeräts- Diese Revision entspricht der im Feldgerät "
    "eingebetteten Software oder Firmware."
    "|kt|fwi-rudodebaisu sohutowhea rebizyonn- fwi-rudodebaisuni kumikomareta sohutowhea "
    "mataha fa-muwheano rebizyonn desu.";

// The French and German segments are one short sentence each, and each sits on a single literal
// line.
inline constexpr std::string_view kHardwareRevisionHelp =
    "Hardware Revision- Revision that corresponds to the electronics hardware of the Field "
    "Device."
    "|fr|Indice matériel- Révision correspondant à l'électronique de l'instrument."
    "|de|Hardware-Revision- Revision der Elektronik-Hardware des Feldgeräts."
    "|kt|ha-dowhea rebizyonn- fwi-rudodebaisuno dennsi ha-dowheano rebizyonn desu.";

// The kt segment wraps the protocol name in the same .b. and .e. markers that appear in kVarnholt,
// while the other segments write the name bare. Keep that form when editing a kt segment.
inline constexpr std::string_view kPhysicalSignalingCodeHelp =
    "Physical Signaling Code- The Physical Signaling Code describes the type of Physical Layer "
    "that has been implemented in the hardware that is responsible for the HART Communication "
    "port."
    "|fr|Code de signal physique- Le code de signal physique décrit le type de couche physique "
    "réalisé dans le matériel chargé du port de communication HART."
    "|de|Code physikalische Signalisierung- Der Code beschreibt die Art der physikalischen "
    "Schicht, die in der für die HART-Kommunikationsschnittstelle zuständigen Hardware umgesetzt "
    "ist."
    "|kt|fwizikaru sigunaru ko-do- .b.HART .e.tuusinn po-towo tanntousuru ha-dowheani "
    "zissousareta butturisouno syuruiwo simesimasu.";

// Has fr and de segments only, with no kt segment. It is one of the help texts whose string ends
// with the German part.
inline constexpr std::string_view kDeviceFlagsHelp =
    "Field Device Flags- Describes special features of the Field Device that affect the Data "
    "Link Layer."
    "|fr|Fanions de l'instrument- Décrit les particularités de l'instrument qui concernent la "
    "couche liaison de données."
    "|de|Feldgerätekennzeichen- Beschreibt besondere Merkmale des Feldgeräts, die die "
    "Sicherungsschicht betreffen.";

// Four segments. Every one of them keeps the second sentence saying that the host user cannot
// change the variable.
inline constexpr std::string_view kDeviceIdHelp =
    "Field Device Identification- Uniquely identifies the Field Device when combined with the "
    "Manufacturer Identification and Device Type. Therefore, this variable cannot be modified by "
    "the Host user."
    "|fr|Identification de l'instrument- Identifie l'instrument de manière unique en "
    "combinaison avec l'identification du fabricant et le type d'appareil. Cette variable ne "
    "peut donc pas être modifiée par l'utilisateur de l'hôte."
    "|de|Feldgerätekennung- Kennzeichnet das Feldgerät zusammen mit der Herstellerkennung und "
    "dem Gerätetyp eindeutig. Diese Variable kann daher vom Benutzer des Hosts nicht geändert "
    "werden."
    "|kt|fwi-rudodebaisu sikibetu- me-ka- sikibetuto debaisu taiputo kumiawasete "
    "fwi-rudodebaisuwo itiini sikibetusimasu. sonotame kono hennsuuha hosutono yu-za-ga "
    "hennkoudekimasenn.";

// Four segments. The "1)" sequences appear unchanged in every language and are plain text, not
// markers.
inline constexpr std::string_view kPollingAddressHelp =
    "Polling Address- Address used by the Host to identify a Field Device, and changeable by the "
    "User to control: the Multidrop Mode for Analog Output 1), and the Analog Output Fixed Mode "
    "of Analog Output 1)."
    "|fr|Adresse d'interrogation- Adresse utilisée par l'hôte pour identifier un instrument ; "
    "l'utilisateur peut la modifier pour commander le mode multipoint de la sortie analogique 1) "
    "et le mode fixe de la sortie analogique 1)."
    "|de|Abfrageadresse- Adresse, mit der der Host ein Feldgerät erkennt; der Benutzer kann sie "
    "ändern, um den Multidrop-Betrieb des Analogausgangs 1) und den Festwertbetrieb des "
    "Analogausgangs 1) zu steuern."
    "|kt|po-ringu adoresu- hosutoga fwi-rudodebaisuwo sikibetusurutameni tukau adoresu desu. "
    "yu-za-ha korewo hennkousite, anarogusyuturyoku 1) no marutidoroltupu mo-doto "
    "anarogusyuturyoku 1) no koteimo-dowo seigyodekimasu.";

// This is the longest of the help texts. All four segments keep the final sentence about its use
// as a link-layer address handle.
inline constexpr std::string_view kTagHelp =
    "Tag- Text that is associated with the Field Device installation. This text can be used by "
    "the user in any way. A recommended use is as a unique label to a plant that correlates to a "
    "Field Device label: a plant drawing, or on a Control System. This variable is also used as "
    "a type of data link layer address handle."
    "|fr|Repère- Texte associé à l'installation de l'instrument. L'utilisateur peut l'employer "
    "librement. Il est recommandé de l'utiliser comme repère unique dans l'installation, "
    "correspondant au repère de l'instrument sur un plan d'installation ou dans un système de "
    "conduite. Cette variable sert aussi d'identifiant d'adresse pour la couche liaison de "
    "données."
    "|de|Messstellenbezeichnung- Text, der der Einbaustelle des Feldgeräts zugeordnet ist. Der "
    "Benutzer kann diesen Text beliebig verwenden. Empfohlen wird eine in der Anlage eindeutige "
    "Bezeichnung, die der Bezeichnung des Feldgeräts in einem Anlagenplan oder Leitsystem "
    "entspricht. Diese Variable dient auch als eine Art Adresskennung der Sicherungsschicht."
    "|kt|tagu- fwi-rudodebaisuno setti basyoni musubitukerareta tekisuto desu. yu-za-ha kono "
    "tekisutowo ziyuuni tukaemasu. purannto zumennya seigyo sisutemuzyouno fwi-rudodebaisuno "
    "hyouzito taiousuru, purannto naide yuiituno hyouzitosite tukaukotowo osusumesimasu. kono "
    "hennsuuha de-ta rinnku souno adoresu tositemo tukawaremasu.";

// Shares its wording pattern with kDescriptorHelp and kDateHelp below. Editing one of these leaves
// the others as they are, because each is a separate constant.
inline constexpr std::string_view kMessageHelp =
    "Message- Text that is associated with the Field Device. This text can be used by the user "
    "in any way. There is no recommended use."
    "|fr|Message- Texte associé à l'instrument. L'utilisateur peut l'employer librement. Aucun "
    "usage n'est recommandé."
    "|de|Nachricht- Text, der dem Feldgerät zugeordnet ist. Der Benutzer kann diesen Text "
    "beliebig verwenden. Es gibt keine empfohlene Verwendung."
    "|kt|meltuse-zi- fwi-rudodebaisuni musubitukerareta tekisuto desu. yu-za-ha kono tekisutowo "
    "ziyuuni tukaemasu. suisyousareru youtoha arimasenn.";

// Differs from kMessageHelp only in the label and in the word "specific" in the last sentence. The
// translations reflect that difference too.
inline constexpr std::string_view kDescriptorHelp =
    "Descriptor- Text that is associated with the Field Device. This text can be used by the "
    "user in any way. There is no specific recommended use."
    "|fr|Descripteur- Texte associé à l'instrument. L'utilisateur peut l'employer librement. "
    "Aucun usage particulier n'est recommandé."
    "|de|Beschreibung- Text, der dem Feldgerät zugeordnet ist. Der Benutzer kann diesen Text "
    "beliebig verwenden. Es gibt keine besondere empfohlene Verwendung."
    "|kt|kizyutusi- fwi-rudodebaisuni musubitukerareta tekisuto desu. yu-za-ha kono tekisutowo "
    "ziyuuni tukaemasu. tokuni suisyousareru youtoha arimasenn.";

// Four segments with the same layout as kDescriptorHelp. Only the label and the stored-date
// description change.
inline constexpr std::string_view kDateHelp =
    "Date- Gregorian calendar date that is stored in the Field Device. This date can be used by "
    "the user in any way. There is no specific recommended use."
    "|fr|Date- Date du calendrier grégorien enregistrée dans l'instrument. L'utilisateur peut "
    "l'employer librement. Aucun usage particulier n'est recommandé."
    "|de|Datum- Im Feldgerät gespeichertes Datum des gregorianischen Kalenders. Der Benutzer "
    "kann dieses Datum beliebig verwenden. Es gibt keine besondere empfohlene Verwendung."
    "|kt|hiduke- fwi-rudodebaisuni kirokusareta seirekino hiduke desu. yu-za-ha kono hidukewo "
    "ziyuuni tukaemasu. tokuni suisyousareru youtoha arimasenn.";

// As in kPhysicalSignalingCodeHelp, the protocol name in the kt segment carries the .b. and .e.
// markers, while the English, French and German segments write it plainly.
inline constexpr std::string_view kWriteProtectHelp =
    "Write Protect Mode- Indicates whether variables can be written to the Field Device, or "
    "whether commands that cause actions, to be performed in the Field Device, can or cannot "
    "occur. Depending on the Field Device, this is a mode that is controllable by the user, "
    "either via the Field Device hardware or the HART Protocol."
    "|fr|Mode protection en écriture- Indique si des variables peuvent être écrites dans "
    "l'instrument et si des commandes déclenchant des actions dans l'instrument peuvent être "
    "exécutées. Selon l'instrument, l'utilisateur peut commander ce mode par le matériel de "
    "l'instrument ou par le protocole HART."
    "|de|Schreibschutzmodus- Gibt an, ob Variablen in das Feldgerät geschrieben werden können "
    "und ob Befehle, die Aktionen im Feldgerät auslösen, ausgeführt werden können. Je nach "
    "Feldgerät kann der Benutzer diesen Modus über die Hardware des Feldgeräts oder über das "
    "HART-Protokoll steuern."
    "|kt|kakikomikinnsi mo-do- fwi-rudodebaisuni hennsuuwo kakikomerukadouka, "
    "fwi-rudodebaisude dousawo okonau komanndoga zikkoudekirukadoukawo simesimasu. "
    "fwi-rudodebaisuniyoltute, yu-za-ha kono mo-dowo fwi-rudodebaisuno ha-dowhea mataha "
    ".b.HART .e.purotokorude seigyodekimasu.";

// Four segments. Each label names the private-label distributor role in its own language.
inline constexpr std::string_view kDistributorHelp =
    "Private Label Distributor- References the company that is responsible for the distribution "
    "of this Field Device to customers."
    "|fr|Distributeur sous marque propre- Désigne la société chargée de la distribution de cet "
    "instrument aux clients."
    "|de|Vertreiber unter eigener Marke- Bezeichnet die Firma, die für den Vertrieb dieses "
    "Feldgeräts an die Kunden verantwortlich ist."
    "|kt|puraibe-to rabenu dhisutoribyu-ta- kono fwi-rudodebaisuwo kokyakuni hannbaisuru "
    "sekininnwo motu kaisyawo simesimasu.";

// The German label is a single word, while the other segments use a multi-word label before the
// hyphen.
inline constexpr std::string_view kFinalAssemblyNumberHelp =
    "Final Assembly Number- Number that is used for identification purposes, and is associated "
    "with the overall Field Device."
    "|fr|Numéro d'ensemble final- Numéro servant à l'identification et associé à l'instrument "
    "dans son ensemble."
    "|de|Werknummer- Nummer zur Identifikation, die dem Feldgerät als Ganzem zugeordnet ist."
    "|kt|seizou banngou- sikibetuyouno banngoude, fwi-rudodebaisu zenntaini "
    "musubitukeraremasu.";

// The help of a device-specific status byte, with its byte number.
#define HART_STATUS_BYTE_HELP(n)                                                                    \
  "Field Device Specific Status Byte " #n                                                           \
  "- Data that has Field Device status information relating to: failures / warnings / status "      \
  "of process's."                                                                                   \
  "|fr|Octet d'état spécifique " #n                                                                 \
  " de l'instrument- Données d'état de l'instrument concernant : défaillances / avertissements " \
  "/ état des processus."                                                                          \
  "|de|Feldgerätespezifisches Statusbyte " #n                                                       \
  "- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Zustand der "       \
  "Prozesse."                                                                                       \
  "|kt|fwi-rudodebaisu koyuu sute-tasu baito " #n                                                   \
  "- kosyou / keikoku / purosesuno zyoutaini kannsuru fwi-rudodebaisuno sute-tasu zyouhou desu."

// Holds seventeen entries built by the macro above. Indices 0 to 5 hold bytes 1 to 6, and indices
// 6 to 16 hold bytes 15 to 25. The index equals byte minus one only up to 5 and byte minus nine
// after that; for example, kStatusByteHelp[6] is byte 15 and kStatusByteHelp[16] is byte 25. The
// macro's #n turns the argument into a string literal, so HART_STATUS_BYTE_HELP(15) inserts "15"
// after the label in all four segments. The array size is deduced from the initializers.
inline constexpr std::string_view kStatusByteHelp[] = {
    HART_STATUS_BYTE_HELP(1),  HART_STATUS_BYTE_HELP(2),  HART_STATUS_BYTE_HELP(3),
    HART_STATUS_BYTE_HELP(4),  HART_STATUS_BYTE_HELP(5),  HART_STATUS_BYTE_HELP(6),
    HART_STATUS_BYTE_HELP(15), HART_STATUS_BYTE_HELP(16), HART_STATUS_BYTE_HELP(17),
    HART_STATUS_BYTE_HELP(18), HART_STATUS_BYTE_HELP(19), HART_STATUS_BYTE_HELP(20),
    HART_STATUS_BYTE_HELP(21), HART_STATUS_BYTE_HELP(22), HART_STATUS_BYTE_HELP(23),
    HART_STATUS_BYTE_HELP(24), HART_STATUS_BYTE_HELP(25),
};

#undef HART_STATUS_BYTE_HELP

// The toolchain items' help texts.
inline constexpr std::string_view kDynamicRefreshHelp =
    "timer interval for refresh of dynamic parameters|de|Zeitintervall für die Aktualisierung "
    "dynamischer Parameter";
// Like kDynamicRefreshHelp, this has only an English and a de segment, and the English text starts
// with a lowercase word. Editing one of the two leaves the other unchanged.
inline constexpr std::string_view kStaticRefreshHelp =
    "timer interval for refresh of static parameters|de|Zeitintervall für die Aktualisierung "
    "statischer Parameter";
// The embedded \r\n pairs split each segment into three paragraphs, in both the English part and
// the German part. These line breaks sit inside a segment and are separate from the |de| marker,
// which is the only thing that starts the German text.
inline constexpr std::string_view kRefreshOnConnectHelp =
    "Sets the behavior for the connect.\r\n"
    "If refresh is switched off, data that was loaded from the device in a previous session is "
    "not loaded from the device again. Update of the data is then dependend only from the "
    "refresh intervalls.\r\n"
    "If refresh is switched on, all data will be loaded from the device."
    "|de|Legt das Verhalten während eines Verbindungsaufbaus fest.\r\n"
    "Wird die Aktualisierung ausgeschaltet, werden die zuletzt gelesenen Daten weiter verwendet. "
    "Die Aktualiserung der Daten ist dann abhängig von der Einstellung der "
    "Aktualisierungsintervalle.\r\n"
    "Wird die Aktualisierung eingeschaltet, werden alle benötigten Daten direkt vom Gerät neu "
    "geladen.";

}  // namespace hart::texts
