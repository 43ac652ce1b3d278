/*
 * Defines, as constant data, the 48 menus registered with the host, in the order Menus hands them
 * out, together with the entry arrays each record spans. Most entries name a variable, method or
 * submenu by its registered name. The two root menus also show members reached through ElementPath
 * values into dynamic_variables, and one menu shows collection members. Entries wrapped in When
 * carry a condition from validity_rules.h. ComputeMenu evaluates it on every computation and drops
 * the entry while it fails, so a menu's length can change from one computation to the next.
 */
#include "presentation/menu_record.h"
#include "variables/validity_rules.h"

namespace presentation {
namespace {

namespace validity = variables::validity;
using variables::Identified;

// The group selection is offered once the device has identified every block of its table.
constexpr variables::Condition kIoBlocksIdentified =
    Identified(variables::kPulseFrequencyOutputBlock) && Identified(variables::kRelayOutputBlock) &&
    Identified(variables::kStatusInputBlock);

// The online and offline current output menus and the current output simulation menu.
constexpr std::string_view kCurrentOutputLabel =
    "|en|CURRENT OUTPUT|de|STROMAUSGANG|fr|SORTIE COURANT|it|USCITA CORRENTE";

// The values of the first two dynamic variables (the current output's assignment and the first
// totalizer), shown in both parameter trees; each use names its own position.
constexpr ElementPath kOfflineRootPrimaryValue{
    .array = "dynamic_variables",
    .index = 1,
    .use = {.member = "DIGITAL_VALUE",
            .expect = Expect::MenuTarget,
            .position = R"(11\\53\\0501\\vh530501.ddl:7234, 28)"}};
// Element 2 of dynamic_variables uses a constant index of 100 in its lookup, so this member always
// belongs to totsum1_collection. It differs from kRootSecondaryValue only in its position, so
// messages tell the offline tree from the online one.
constexpr ElementPath kOfflineRootSecondaryValue{
    .array = "dynamic_variables",
    .index = 2,
    .use = {.member = "DIGITAL_VALUE",
            .expect = Expect::MenuTarget,
            .position = R"(11\\53\\0501\\vh530501.ddl:7235, 28)"}};
// Element 1 of dynamic_variables takes its index from the current CURROUTPASSIGN value. With
// CURROUTPASSIGN at 2, the member is sought in massflow_collection. With a value that matches no
// transmitter code, the lookup fails, and the entry is still shown with an empty reference.
constexpr ElementPath kRootPrimaryValue{
    .array = "dynamic_variables",
    .index = 1,
    .use = {.member = "DIGITAL_VALUE",
            .expect = Expect::MenuTarget,
            .position = R"(11\\53\\0501\\vh530501.ddl:7252, 28)"}};
// The online counterpart of kOfflineRootSecondaryValue. It has the same array, index and member;
// only the position differs.
constexpr ElementPath kRootSecondaryValue{
    .array = "dynamic_variables",
    .index = 2,
    .use = {.member = "DIGITAL_VALUE",
            .expect = Expect::MenuTarget,
            .position = R"(11\\53\\0501\\vh530501.ddl:7253, 28)"}};

// Only request_preambles sets a flag; polling_address keeps every host default.
constexpr MenuEntry kFlowRootHart[] = {
    Variable("polling_address"),
    Variable("request_preambles", kDisplayValue),
};

// All 25 status variables, 0 through 24, each shown with its value and read-only. The operator| on
// EntryFlags ORs field by field, so kDisplayValue | kReadOnly sets both flags. This menu is
// reached from hot_key's first entry.
constexpr MenuEntry kFlowRootStatus[] = {
    Variable("xmtr_specific_status_0", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_1", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_2", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_3", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_4", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_5", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_6", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_7", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_8", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_9", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_10", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_11", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_12", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_13", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_14", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_15", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_16", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_17", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_18", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_19", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_20", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_21", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_22", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_23", kDisplayValue | kReadOnly),
    Variable("xmtr_specific_status_24", kDisplayValue | kReadOnly),
};

// These entries show their values but set no read-only flag, so the host's default decides whether
// they can be edited.
constexpr MenuEntry kFlowRootDeviceRevisions[] = {
    Variable("universal_revision", kDisplayValue),
    Variable("transmitter_revision", kDisplayValue),
    Variable("software_revision", kDisplayValue),
};

// Forty variables. COMMHARTBUSADDRESS is the only one with a flag, read-only; the rest keep host
// defaults. The SYSUNIT, trailing PROCPARA and SYSPARA runs repeat the leading entries of their
// block menus in the same order.
constexpr MenuEntry kUploadVariables[] = {
    Variable("HMIASSIGNLINE"),
    Variable("SYSUNITMASSFLOW"),
    Variable("SYSUNITMASS"),
    Variable("SYSUNITVOLFLOW"),
    Variable("SYSUNITVOL"),
    Variable("SYSUNITSTDVOLFLOW"),
    Variable("SYSUNITSTDVOL"),
    Variable("SYSUNITSTDDENSITY"),
    Variable("SYSUNITNOMINALDIAMETER"),
    Variable("HMILANGUAGE"),
    Variable("HMIASSIGNLINE2"),
    Variable("HMIHUNDREDPERCENTMASSFLOW"),
    Variable("HMIHUNDREDPERCENTVOLFLOW"),
    Variable("HMIHUNDREDPERCVALSTDVOLFL"),
    Variable("HMIFORMAT"),
    Variable("HMIDAMPING"),
    Variable("HMILCDCONTRAST"),
    Variable("HMILCDBACKLIGHT"),
    Variable("TOTMODE1"),
    Variable("TOTALLFAILSAFEMODE"),
    Variable("CURROUTPSPAN"),
    Variable("CURROUTPASSIGNEDVAL20MA"),
    Variable("CURROUTPTIMECONST"),
    Variable("CURROUTPFAILSAFEMODE"),
    Variable("CURROUTPSIMMODE"),
    Variable("CURROUTPSIMVAL"),
    Variable("tag"),
    Variable("descriptor"),
    Variable("COMMHARTBUSADDRESS", kReadOnly),
    Variable("PROCPARALOWFLOWCUTONVAL"),
    Variable("PROCPARALOWFLOWCUTHYST"),
    Variable("PROCPARAEPD"),
    Variable("PROCPARAEPDEMPTYADJUST"),
    Variable("PROCPARAEPDRESPONSETIME"),
    Variable("PROCPARAFIXREFDENSITY"),
    Variable("SYSPARAINSTALLEDDIRECTION"),
    Variable("SYSPARAMEASURINGMODE"),
    Variable("SYSPARAPOSITIVEZERORETURN"),
    Variable("SYSPARAFLOWDAMPING"),
    Variable("SUPERVISIONALARMDELAY"),
};

// Mixes a submenu with variables. The output and input assignment variables appear here with no
// condition, unlike the group-selection menu, which hides the matching submenus while the hardware
// is not fitted.
constexpr MenuEntry kHotKey[] = {
    SubMenu("flow_root_status"),
    Variable("HMIASSIGNLINE"),
    Variable("PULSEFREQOUTPOPERATIONMODE"),
    Variable("STATERELOUTPASSIGN"),
    Variable("STATEINPASSIGN"),
    Variable("write_protect", kDisplayValue | kReadOnly),
};

// The first entry is present only while all three I/O blocks are identified. Otherwise the menu
// starts at DeviceData_Menu and has six entries. The list matches kRootMenu except for the two
// ElementPath objects, which carry their own positions.
constexpr MenuEntry kOfflineRootMenu[] = {
    When(kIoBlocksIdentified, SubMenu("MainMenuTavorin40_Menu")),
    SubMenu("DeviceData_Menu"),
    SubMenu("flow_root_hart"),
    ElementMember(kOfflineRootPrimaryValue, kDisplayValue | kReadOnly),
    ElementMember(kOfflineRootSecondaryValue, kDisplayValue | kReadOnly),
    Variable("CURROUTPNOMINALCURR", kDisplayValue | kReadOnly),
    Variable("FREQOUTPNOMINALVAL", kDisplayValue | kReadOnly),
};

// Same layout and condition as kOfflineRootMenu. The third and fourth entries use the online
// paths, so lookup messages point to the online positions.
constexpr MenuEntry kRootMenu[] = {
    When(kIoBlocksIdentified, SubMenu("MainMenuTavorin40_Menu")),
    SubMenu("DeviceData_Menu"),
    SubMenu("flow_root_hart"),
    ElementMember(kRootPrimaryValue, kDisplayValue | kReadOnly),
    ElementMember(kRootSecondaryValue, kDisplayValue | kReadOnly),
    Variable("CURROUTPNOMINALCURR", kDisplayValue | kReadOnly),
    Variable("FREQOUTPNOMINALVAL", kDisplayValue | kReadOnly),
};

// The first entry is a method, so the host receives a method reference there. Tag, descriptor,
// message and date show values and keep the host's default editability. The identity and
// protection entries are also read-only.
constexpr MenuEntry kDeviceDataMenu[] = {
    Method("reset_config_change_flag"),
    Variable("private_label_distributor", kDisplayValue | kReadOnly),
    Variable("tag", kDisplayValue),
    Variable("descriptor", kDisplayValue),
    Variable("message", kDisplayValue),
    Variable("date", kDisplayValue),
    Variable("device_id", kDisplayValue | kReadOnly),
    Variable("write_protect", kDisplayValue | kReadOnly),
    Variable("final_assembly_number", kDisplayValue | kReadOnly),
};

// A single entry: the variable that assigns the first display line.
constexpr MenuEntry kAssignMenu[] = {
    Variable("HMIASSIGNLINE"),
};

// No flags on any entry, so every display and edit choice is left to the host.
constexpr MenuEntry kMeasVarBlock5Menu[] = {
    Variable("MEASVARMASSFLOW"),
    Variable("MEASVARVOLFLOW"),
    Variable("MEASVARSTDVOLFLOW"),
    Variable("MEASVARSTDDENSITY"),
    Variable("MEASVARDISPFLOWDIRECTION"),
    Variable("SERVICECORIOLISOSCFREQUENCY"),
    Variable("SERVICECORIOLISEXCITERCURRENT"),
};

// Nine assignment variables. The two-per-line layout is only formatting: entries appear in reading
// order, left before right. kCyctransfrEssMenu lists the same nine with the ESS suffix in the same
// order.
constexpr MenuEntry kCyctransfrIssMenu[] = {
    Variable("MEASVARVOLFLOWCYCASSIGN"),      Variable("MEASVARMASSFLOWCYCASSIGN"),
    Variable("MEASVARSTDVOLFLOWCYCASSIGN"),   Variable("MEASVARDENSITYCYCASSIGN"),
    Variable("MEASVARSTDDENSITYCYCASSIGN"),   Variable("MEASVARTEMPERATURECYCASSIGN"),
    Variable("MEASVARRHEOFLOWCYCASSIGN"),     Variable("MEASVARFLOWINDEXCYCASSIGN"),
    Variable("MEASVARDYNVISCOSITYCYCASSIGN"),
};

// The ESS counterpart of kCyctransfrIssMenu, position by position.
constexpr MenuEntry kCyctransfrEssMenu[] = {
    Variable("MEASVARVOLFLOWCYCASSIGNESS"),      Variable("MEASVARMASSFLOWCYCASSIGNESS"),
    Variable("MEASVARSTDVOLFLOWCYCASSIGNESS"),   Variable("MEASVARDENSITYCYCASSIGNESS"),
    Variable("MEASVARSTDDENSITYCYCASSIGNESS"),   Variable("MEASVARTEMPERATURECYCASSIGNESS"),
    Variable("MEASVARRHEOFLOWCYCASSIGNESS"),     Variable("MEASVARFLOWINDEXCYCASSIGNESS"),
    Variable("MEASVARDYNVISCOSITYCYCASSIGNESS"),
};

// Eight unit variables, in the same order as the SYSUNIT run in kUploadVariables. Entries are read
// left to right, line by line.
constexpr MenuEntry kSysUnitBlock5Menu[] = {
    Variable("SYSUNITMASSFLOW"),   Variable("SYSUNITMASS"),
    Variable("SYSUNITVOLFLOW"),    Variable("SYSUNITVOL"),
    Variable("SYSUNITSTDVOLFLOW"), Variable("SYSUNITSTDVOL"),
    Variable("SYSUNITSTDDENSITY"), Variable("SYSUNITNOMINALDIAMETER"),
};

// Language and access-code variables. The three access-code entries also appear in menu_Lock,
// where a private code is added and the language is left out.
constexpr MenuEntry kHmiBlock5Menu[] = {
    Variable("HMILANGUAGE"),
    Variable("HMIACCESSCODE"),
    Variable("HMISTATELOCKING"),
    Variable("HMIACCESSCODECOUNTER"),
};

// Ten display settings. The first eight match the HMI run of kUploadVariables from HMIASSIGNLINE2
// onward.
constexpr MenuEntry kHmiBlock10Menu[] = {
    Variable("HMIASSIGNLINE2"),
    Variable("HMIHUNDREDPERCENTMASSFLOW"),
    Variable("HMIHUNDREDPERCENTVOLFLOW"),
    Variable("HMIHUNDREDPERCVALSTDVOLFL"),
    Variable("HMIFORMAT"),
    Variable("HMIDAMPING"),
    Variable("HMILCDCONTRAST"),
    Variable("HMILCDBACKLIGHT"),
    Variable("HMITST"),
    Variable("HMIDISPLAYTYPE"),
};

// Totalizer 1 entries. kTotBlock51Menu repeats this layout entry by entry for totalizer 2, so a
// change to one list usually needs the same change in the other.
constexpr MenuEntry kTotBlock5Menu[] = {
    Variable("TOTSUM1"),
    Variable("TOTOVERFLOW1"),
    Variable("TOTSUMTOT1"),
    Variable("TOTMODE1"),
    Variable("TOTRST1"),
    Variable("TOTSUMINVENT1"),
    Variable("TOTOVERFLOWINVENT1"),
    Variable("TOTSUMINVENTTOT1"),
};

// Totalizer 2 counterpart of kTotBlock5Menu, with the same eight positions.
constexpr MenuEntry kTotBlock51Menu[] = {
    Variable("TOTSUM2"),
    Variable("TOTOVERFLOW2"),
    Variable("TOTSUMTOT2"),
    Variable("TOTMODE2"),
    Variable("TOTRST2"),
    Variable("TOTSUMINVENT2"),
    Variable("TOTOVERFLOWINVENT2"),
    Variable("TOTSUMINVENTTOT2"),
};

// Totalizer handling common to all totalizers. The group-selection menu offers this submenu only
// while kAnyTotalizerAssigned holds.
constexpr MenuEntry kTotBlock52Menu[] = {
    Variable("TOTALLRST"),
    Variable("TOTALLFAILSAFEMODE"),
};

// The assignment entry is present only with service access. Without it the menu shows the
// remaining eleven entries, starting at CURROUTPSPAN. Every entry keeps the host's default flags.
constexpr MenuEntry kCurrOutpBlock7Menu[] = {
    When(validity::kServiceAccess, Variable("CURROUTPASSIGN")),
    Variable("CURROUTPSPAN"),
    Variable("CURROUTPASSIGNEDVAL04MA"),
    Variable("CURROUTPASSIGNEDVAL20MA"),
    Variable("CURROUTPTIMECONST"),
    Variable("CURROUTPFAILSAFEMODE"),
    Variable("CURROUTPNOMINALCURR"),
    Variable("CURROUTPSIMMODE"),
    Variable("CURROUTPSIMVAL"),
    Variable("CURROUTPADJSEL"),
    Variable("CURROUTPADJVAL"),
    Variable("CURROUTPMEASURINGMODE"),
};

// The same twelve variables as kCurrCurrOutpBlock7Menu in the same order. The assignment entry and
// the simulation and adjustment entries are marked read-only here, and the assignment keeps the
// same service-access condition.
constexpr MenuEntry kCurrOutpBlock7MenuOffline[] = {
    When(validity::kServiceAccess, Variable("CURROUTPASSIGN", kReadOnly)),
    Variable("CURROUTPSPAN"),
    Variable("CURROUTPASSIGNEDVAL04MA"),
    Variable("CURROUTPASSIGNEDVAL20MA"),
    Variable("CURROUTPTIMECONST"),
    Variable("CURROUTPFAILSAFEMODE"),
    Variable("CURROUTPNOMINALCURR"),
    Variable("CURROUTPSIMMODE", kReadOnly),
    Variable("CURROUTPSIMVAL", kReadOnly),
    Variable("CURROUTPADJSEL", kReadOnly),
    Variable("CURROUTPADJVAL", kReadOnly),
    Variable("CURROUTPMEASURINGMODE"),
};

// Eighteen pulse and frequency output variables. The group-selection menu offers this submenu only
// while kPulseFrequencyOutputFitted holds.
constexpr MenuEntry kPulseFreqOutpBlock7Menu[] = {
    Variable("PULSEFREQOUTPOPERATIONMODE"),
    Variable("FREQOUTPENDFREQ"),
    Variable("FREQOUTPENDVAL"),
    Variable("FREQOUTPSIGNAL"),
    Variable("FREQOUTPTIMECONST"),
    Variable("FREQOUTPFAILSAFEMODE"),
    Variable("FREQOUTPFAILSAFEVAL"),
    Variable("FREQOUTPNOMINALVAL"),
    Variable("FREQOUTPSIMMODE"),
    Variable("FREQOUTPSIMVAL"),
    Variable("PULSEOUTPVAL"),
    Variable("PULSEOUTPWIDTH"),
    Variable("PULSEOUTPSIGNAL"),
    Variable("PULSEOUTPFAILSAFEMODE"),
    Variable("FREQOUTPMEASURINGMODE"),
    Variable("PULSEOUTPMEASURINGMODE"),
    Variable("PULSEOUTPSIMMODE"),
    Variable("PULSEOUTPSIMVAL"),
};

// Relay output variables. The submenu is offered only while kRelayOutputFitted holds; entries are
// read left to right, line by line.
constexpr MenuEntry kStateRelOutpBlock6Menu[] = {
    Variable("STATERELOUTPASSIGN"),       Variable("STATERELOUTPVALON"),
    Variable("STATERELOUTPVALOFF"),       Variable("STATERELOUTPTIMECONST"),
    Variable("STATERELOUTPNOMINALSTATE"), Variable("STATERELOUTPSIMMODE"),
    Variable("STATERELOUTPSIMVAL"),
};

// Status input variables. The submenu is offered only while kStatusInputFitted holds.
constexpr MenuEntry kStateInpBlock6Menu[] = {
    Variable("STATEINPASSIGN"), Variable("STATEINPACTIVELEVEL"), Variable("STATEINPMINPULSEWIDTH"),
    Variable("STATEINPSIM"),    Variable("STATEINPSIMVAL"),
};

// COMMHARTBUSADDRESS keeps the host default here, while kUploadVariables marks the same variable
// read-only.
constexpr MenuEntry kCommBlock5Menu[] = {
    Variable("tag"),
    Variable("descriptor"),
    Variable("COMMHARTBUSADDRESS"),
    Variable("COMMHARTMANUFACTID"),
    Variable("COMMHARTDEVICEID"),
};

// Thirteen process parameters. The first six match the PROCPARA run of kUploadVariables in the
// same order.
constexpr MenuEntry kProcParaBlock5Menu[] = {
    Variable("PROCPARALOWFLOWCUTONVAL"),
    Variable("PROCPARALOWFLOWCUTHYST"),
    Variable("PROCPARAEPD"),
    Variable("PROCPARAEPDEMPTYADJUST"),
    Variable("PROCPARAEPDRESPONSETIME"),
    Variable("PROCPARAFIXREFDENSITY"),
    Variable("PROCPARAZEROPOINTADJ"),
    Variable("PROCPARAZEROPOINT"),
    Variable("PROCPARADENSITYSETVAL"),
    Variable("PROCPARAMEASUREFLUID"),
    Variable("PROCPARADENSITYADJ"),
    Variable("PROCPARARESTOREORIG"),
    Variable("PROCPARASTOREORIG"),
};

// The same four system parameters that close the SYSPARA run of kUploadVariables, in the same
// order.
constexpr MenuEntry kSysParaBlock5Menu[] = {
    Variable("SYSPARAINSTALLEDDIRECTION"),
    Variable("SYSPARAMEASURINGMODE"),
    Variable("SYSPARAPOSITIVEZERORETURN"),
    Variable("SYSPARAFLOWDAMPING"),
};

// Sensor parameters, one per line, with no flags. The ORIG coefficients follow the working ones at
// the end.
constexpr MenuEntry kSensParaBlock5Menu[] = {
    Variable("SENSCORIOLISPARACALFACTOR"),
    Variable("SENSCORIOLISPARAZEROPOINT"),
    Variable("SENSCORIOLISPARANOMINALDIAMETERMM"),
    Variable("SENSCORIOLISPARANOMINALDIAMETERINCH"),
    Variable("SENSCORIOLISPARASENSORTYPE"),
    Variable("SENSCORIOLISPARAKM"),
    Variable("SENSCORIOLISPARAEPSILON"),
    Variable("SENSCORIOLISPARADI"),
    Variable("SENSCORIOLISPARARELOW"),
    Variable("SENSCORIOLISPARAREHIGH"),
    Variable("SENSCORIOLISPARANR"),
    Variable("SENSCORIOLISPARAA0"),
    Variable("SENSCORIOLISPARAA1"),
    Variable("SENSCORIOLISPARAA3"),
    Variable("SENSCORIOLISPARAA4"),
    Variable("SENSCORIOLISPARAK1"),
    Variable("SENSCORIOLISPARAC0"),
    Variable("SENSCORIOLISPARAC1"),
    Variable("SENSCORIOLISPARAC2"),
    Variable("SENSCORIOLISPARAC3"),
    Variable("SENSCORIOLISPARAFMIN"),
    Variable("SENSCORIOLISPARAFMAX"),
    Variable("SENSCORIOLISPARAFSTEP"),
    Variable("SENSCORIOLISPARAMAXIEXCITE"),
    Variable("SENSCORIOLISPARAXEXCITESET"),
    Variable("SENSCORIOLISPARAKSENS"),
    Variable("SENSCORIOLISPARAUOSCSET"),
    Variable("SENSCORIOLISPARAWSET"),
    Variable("SENSCORIOLISPARATESTSIGAMPLITUDE"),
    Variable("SENSCORIOLISPARATESTSIGFREQUENCY"),
    Variable("SENSCORIOLISPARAREGULATORFREQGAIN"),
    Variable("SENSCORIOLISPARAREGULATORFREQTIMECONST"),
    Variable("SENSCORIOLISPARAREGULATORAMPLGAIN"),
    Variable("SENSCORIOLISPARAREGULATORAMPLTIMECONST"),
    Variable("SENSCORIOLISPARASYMREGGAIN"),
    Variable("SENSCORIOLISPARAMINTEMPMEAS"),
    Variable("SENSCORIOLISPARAMAXTEMPMEAS"),
    Variable("SENSCORIOLISPARAC0ORIG"),
    Variable("SENSCORIOLISPARAC1ORIG"),
    Variable("SENSCORIOLISPARAC2ORIG"),
    Variable("SENSCORIOLISPARAC3ORIG"),
};

// Amplifier parameters. The two-column layout is only formatting: entries run left then right on
// each line.
constexpr MenuEntry kAmpParaBlock5Menu[] = {
    Variable("AMPCORIOLISPARADSPMODETOT"),      Variable("AMPCORIOLISPARADSPMODE"),
    Variable("AMPCORIOLISPARAFUNCTIONS"),       Variable("AMPCORIOLISPARACALFACTOR"),
    Variable("AMPCORIOLISPARAGAINDIFFSIGNAL"),  Variable("AMPCORIOLISPARAGAINOSCISIGNAL"),
    Variable("AMPCORIOLISPARAGAINTESTSIGNAL"),  Variable("AMPCORIOLISPARAH1CLK"),
    Variable("AMPCORIOLISPARAH1CLKPERMCL"),     Variable("AMPCORIOLISPARAUICONST"),
    Variable("AMPCORIOLISPARAVCACALCH1"),       Variable("AMPCORIOLISPARAVCAOFFCH1"),
    Variable("AMPCORIOLISPARAVCACALCH2"),       Variable("AMPCORIOLISPARAVCAOFFCH2"),
    Variable("AMPCORIOLISPARAVCAGAINMAX"),      Variable("AMPCORIOLISPARAVCAGAINMIN"),
    Variable("AMPCORIOLISPARAAMPDAMPCAL"),      Variable("AMPCORIOLISPARADSPSAPS"),
    Variable("AMPCORIOLISPARAKADCCH0"),         Variable("AMPCORIOLISPARAKADCCH1"),
    Variable("AMPCORIOLISPARAKADCCH2"),         Variable("AMPCORIOLISPARAKADCCH3"),
    Variable("AMPCORIOLISPARAKDACCH0"),         Variable("AMPCORIOLISPARAKDACCH1"),
    Variable("AMPCORIOLISPARAKDACCH2"),         Variable("AMPCORIOLISPARAKDACCH3"),
    Variable("AMPCORIOLISPARATEMPRREFMR"),      Variable("AMPCORIOLISPARATEMPRREFTR"),
    Variable("AMPCORIOLISPARAZEROADJNUM"),      Variable("AMPCORIOLISPARADECSYSCONTROL"),
    Variable("AMPCORIOLISPARATESTVALUE"),       Variable("AMPCORIOLISPARASTARTDSPACTION"),
    Variable("AMPCORIOLISPARADSPSOFTVERSION"),  Variable("AMPCORIOLISPARAH8SOFTVERSION"),
    Variable("AMPCORIOLISPARACPLDSOFTVERSION"), Variable("AMPCORIOLISPARAHARDWAREVERSION"),
    Variable("AMPCORIOLISPARABATCHQUANTITY"),
};

// Bandwidth, then characteristic, then order, each for BP1, LP1 and LP3 to LP6. Entries are read
// left then right on each line.
constexpr MenuEntry kFilterParaBlock5Menu[] = {
    Variable("FILTERCORIOLISPARABANDWIDTHBP1"), Variable("FILTERCORIOLISPARABANDWIDTHLP1"),
    Variable("FILTERCORIOLISPARABANDWIDTHLP3"), Variable("FILTERCORIOLISPARABANDWIDTHLP4"),
    Variable("FILTERCORIOLISPARABANDWIDTHLP5"), Variable("FILTERCORIOLISPARABANDWIDTHLP6"),
    Variable("FILTERCORIOLISPARACHARBP1"),      Variable("FILTERCORIOLISPARACHARLP1"),
    Variable("FILTERCORIOLISPARACHARLP3"),      Variable("FILTERCORIOLISPARACHARLP4"),
    Variable("FILTERCORIOLISPARACHARLP5"),      Variable("FILTERCORIOLISPARACHARLP6"),
    Variable("FILTERCORIOLISPARAORDERBP1"),     Variable("FILTERCORIOLISPARAORDERLP1"),
    Variable("FILTERCORIOLISPARAORDERLP3"),     Variable("FILTERCORIOLISPARAORDERLP4"),
    Variable("FILTERCORIOLISPARAORDERLP5"),     Variable("FILTERCORIOLISPARAORDERLP6"),
};

// Supervision variables, one per line, with no flags set.
constexpr MenuEntry kSupervisionBlock5Menu[] = {
    Variable("SUPERVISIONPRESENTSYSCONDSTRING"),
    Variable("SUPERVISIONPREVIOUSSYSCONDSTRING"),
    Variable("SUPERVISIONASSIGNSYSERROR"),
    Variable("SUPERVISIONCATEGORYSYSERROR"),
    Variable("SUPERVISIONASSIGNPROCERROR"),
    Variable("SUPERVISIONCATEGORYPROCERROR"),
    Variable("SUPERVISIONALARMDELAY"),
    Variable("SUPERVISIONRST"),
    Variable("SUPERVISIONRSTFCTBLOCKFAILURE"),
    Variable("SUPERVISIONOPERATIONHOURS"),
    Variable("SUPERVISIONOPERATIONHOURSSINCERESET"),
};

// The same three simulation variables that open menu_Simulation, in the same order.
constexpr MenuEntry kSupervisionBlock16Menu[] = {
    Variable("SUPERVISIONSIMFAILSAFEMODE"),
    Variable("SUPERVISIONSIMMEASVAR"),
    Variable("SUPERVISIONSIMVAL"),
};

// Sensor version variables, read left then right on each line.
constexpr MenuEntry kVersionInfoBlock5Menu[] = {
    Variable("VERSIONINFODEVICENAME"),   Variable("VERSIONINFODEVICEFAMILY"),
    Variable("VERSIONINFODEVICETYPE"),   Variable("VERSIONINFODEVICEPRODID"),
    Variable("VERSIONINFOSENSTYPE"),     Variable("VERSIONINFOSENSHWREV"),
    Variable("VERSIONINFOSENSHWID"),     Variable("VERSIONINFOSENSPRODID"),
    Variable("VERSIONINFOSENSDATSWREV"),
};

// Amplifier and I/O version variables, read left then right on each line.
constexpr MenuEntry kVersionInfoBlock17Menu[] = {
    Variable("VERSIONINFOAMPHWREV"),    Variable("VERSIONINFOAMPHWID"),
    Variable("VERSIONINFOAMPSWREV"),    Variable("VERSIONINFOAMPSWID"),
    Variable("VERSIONINFOAMPPRODID"),   Variable("VERSIONINFOAMPLANGUAGEGROUP"),
    Variable("VERSIONINFOINPOUTPTYPE"), Variable("VERSIONINFOINPOUTPHWREV"),
    Variable("VERSIONINFOINPOUTPHWID"), Variable("VERSIONINFOIOSWREV"),
    Variable("VERSIONINFOINPOUTPSWID"), Variable("VERSIONINFOINPOUTPPRODID"),
};

// Service variables. The group-selection menu offers this submenu only while
// kServiceOrAdministratorAccess holds.
constexpr MenuEntry kServiceBlock5Menu[] = {
    Variable("SERVICECORIOLISOSCFREQUENCY"),   Variable("SERVICECORIOLISEXCITERCURRENT"),
    Variable("SERVICECORIOLISTUBEDAMPING"),    Variable("SERVICECORIOLISTESTPOINTSELECT"),
    Variable("SERVICECORIOLISTESTPOINTVALUE"), Variable("SERVICECORIOLISMONITORINGMODE"),
    Variable("SERVICECORIOLISOSCAMPLITUDE"),   Variable("SERVICECORIOLISOGAINAMPLIFIER"),
    Variable("SERVICECORIOLISGASMODE"),        Variable("SERVICECORIOLISGASTYPE"),
    Variable("SERVICECORIOLISPARAK3"),         Variable("SERVICECORIOLISPARAK2"),
};

// Five cyclic service variables. kCyctrantpEssMenu lists the ESS-suffixed variables in the same
// order.
constexpr MenuEntry kCyctrantpIssMenu[] = {
    Variable("SERVICECORIOLISOSCFREQCYC"),      Variable("SERVICECORIOLISEXCCURRCYC"),
    Variable("SERVICECORIOLISTUBEDAMPCYC"),     Variable("SERVICECORIOLISCARRTUBEDAMPCYC"),
    Variable("SERVICECORIOLISTESTPOINTVALCYC"),
};

// The ESS counterpart of kCyctrantpIssMenu, position by position.
constexpr MenuEntry kCyctrantpEssMenu[] = {
    Variable("SERVICECORIOLISOSCFREQCYCESS"),      Variable("SERVICECORIOLISEXCCURRCYCESS"),
    Variable("SERVICECORIOLISTUBEDAMPCYCESS"),     Variable("SERVICECORIOLISCARRTUBEDAMPCYCESS"),
    Variable("SERVICECORIOLISTESTPOINTVALCYCESS"),
};

// Twenty submenu entries, each named by the exact name of a record in kRecords. Five are
// conditional and evaluated on every computation, so with none of the conditions holding the menu
// shows fifteen entries.
constexpr MenuEntry kMainMenuTavorin40Menu[] = {
    SubMenu("assign_Menu"),
    SubMenu("measVarBlock5_Menu"),
    SubMenu("sysUnitBlock5_Menu"),
    SubMenu("hmiBlock5_Menu"),
    SubMenu("hmiBlock10_Menu"),
    SubMenu("totBlock5_Menu"),
    When(validity::kAnyTotalizerAssigned, SubMenu("totBlock52_Menu")),
    SubMenu("currOutpBlock7_Menu"),
    When(validity::kPulseFrequencyOutputFitted, SubMenu("pulseFreqOutpBlock7_Menu")),
    When(validity::kRelayOutputFitted, SubMenu("stateRelOutpBlock6_Menu")),
    When(validity::kStatusInputFitted, SubMenu("stateInpBlock6_Menu")),
    SubMenu("commBlock5_Menu"),
    SubMenu("procParaBlock5_Menu"),
    SubMenu("sysParaBlock5_Menu"),
    SubMenu("sensParaBlock5_Menu"),
    SubMenu("supervisionBlock5_Menu"),
    SubMenu("supervisionBlock16_Menu"),
    SubMenu("versionInfoBlock5_Menu"),
    SubMenu("versionInfoBlock17_Menu"),
    When(validity::kServiceOrAdministratorAccess, SubMenu("serviceBlock5_Menu")),
};

// Four variables with host-default flags.
constexpr MenuEntry kMenuObserveTrend[] = {
    Variable("MEASVARMASSFLOW"),
    Variable("MEASVARVOLFLOW"),
    Variable("CURROUTPNOMINALCURR"),
    Variable("TOTSUM1"),
};

// The four identity texts. This menu is reached through menu_Print_Offline.
constexpr MenuEntry kUploadMenuDtm[] = {
    Variable("tag"),
    Variable("descriptor"),
    Variable("message"),
    Variable("date"),
};

// The first two entries are members of the DTMData collection. ComputeMenu resolves them through
// CollectionMemberReference when the menu is computed; the remaining entries are plain variables.
constexpr MenuEntry kZavConnectionMenu[] = {
    CollectionMember("DTMData", "TAG"),  CollectionMember("DTMData", "ADDRESSNr", kReadOnly),
    Variable("__ZAV__DynAvailTime"),     Variable("__ZAV__StaticAvailTime"),
    Variable("__ZAV__RefreshOnConnect"),
};

// A method first, then device_status and the status variables 0 to 14 and 19 to 24. Unlike
// flow_root_status, 15 to 18 are left out, and no entry sets flags.
constexpr MenuEntry kMenuDiagnosis[] = {
    Method("__ZAV__ResetCCFMethod"),     Variable("device_status"),
    Variable("xmtr_specific_status_0"),  Variable("xmtr_specific_status_1"),
    Variable("xmtr_specific_status_2"),  Variable("xmtr_specific_status_3"),
    Variable("xmtr_specific_status_4"),  Variable("xmtr_specific_status_5"),
    Variable("xmtr_specific_status_6"),  Variable("xmtr_specific_status_7"),
    Variable("xmtr_specific_status_8"),  Variable("xmtr_specific_status_9"),
    Variable("xmtr_specific_status_10"), Variable("xmtr_specific_status_11"),
    Variable("xmtr_specific_status_12"), Variable("xmtr_specific_status_13"),
    Variable("xmtr_specific_status_14"), Variable("xmtr_specific_status_19"),
    Variable("xmtr_specific_status_20"), Variable("xmtr_specific_status_21"),
    Variable("xmtr_specific_status_22"), Variable("xmtr_specific_status_23"),
    Variable("xmtr_specific_status_24"),
};

// Seven variables, all with host-default flags.
constexpr MenuEntry kMenuHeader[] = {
    Variable("device_type"),    Variable("software_revision"),   Variable("tag"),
    Variable("MEASVARVOLFLOW"), Variable("CURROUTPNOMINALCURR"), Variable("header_status"),
    Variable("write_protect"),
};

// The group-selection menu appears here with no condition, unlike the root menus, which show it
// only once the I/O blocks are identified.
constexpr MenuEntry kMenuPrintOnline[] = {
    SubMenu("MainMenuTavorin40_Menu"),
    SubMenu("DeviceData_Menu"),
};

// A single submenu entry pointing at UPLOAD_MENU_DTM.
constexpr MenuEntry kMenuPrintOffline[] = {
    SubMenu("UPLOAD_MENU_DTM"),
};

// A single entry: the supervision reset variable.
constexpr MenuEntry kMenuReset[] = {
    Variable("SUPERVISIONRST"),
};

// HMIPRIVATECODE is the only entry not also found in kHmiBlock5Menu.
constexpr MenuEntry kMenuLock[] = {
    Variable("HMIACCESSCODE"),
    Variable("HMIPRIVATECODE"),
    Variable("HMISTATELOCKING"),
    Variable("HMIACCESSCODECOUNTER"),
};

// The output simulation submenu is present only while kCurrentOutputAssigned holds. Without it,
// only the three system simulation variables remain.
constexpr MenuEntry kMenuSimulation[] = {
    Variable("SUPERVISIONSIMFAILSAFEMODE"),
    Variable("SUPERVISIONSIMMEASVAR"),
    Variable("SUPERVISIONSIMVAL"),
    When(validity::kCurrentOutputAssigned, SubMenu("menu_Simulation_Output_CH_1")),
};

// This menu shares kCurrentOutputLabel with both current output menus.
constexpr MenuEntry kMenuSimulationOutputCh1[] = {
    Variable("CURROUTPSIMMODE"),
    Variable("CURROUTPSIMVAL"),
};

// The menus, in registration order.
constexpr MenuRecord kRecords[] = {
    {.name = "flow_root_hart",
     .label = "|en|HART output|de|HART Ausgang",
     .entries = kFlowRootHart},
    {.name = "flow_root_status",
     .label = "|en|ACTUAL SYS.COND|de|AKT.SYST.ZUSTAND|fr|CONDIT.SYS.ACTU.|it|COND.ATT.SISTEMA",
     .entries = kFlowRootStatus},
    {.name = "flow_root_device_revisions",
     .label = "Revision #'s",
     .entries = kFlowRootDeviceRevisions},
    {.name = "upload_variables", .label = "|en|Upload variables", .entries = kUploadVariables},
    {.name = "hot_key",
     .label = "Hot key|fr|Touche rapide|de|Blitztaste|kt|holtutoki-",
     .entries = kHotKey},
    {.name = "offline_root_menu", .label = "|en|Offline", .entries = kOfflineRootMenu},
    {.name = "root_menu",
     .label = "Online|fr|Exploitation|de|Online|kt|onnrainn",
     .entries = kRootMenu},
    {.name = "DeviceData_Menu",
     .label = "|en|Device Data|de|Geraete Daten",
     .entries = kDeviceDataMenu},
    {.name = "assign_Menu",
     .label = "|en|ASSIGN|de|ARBEITSWEISE|fr|AFFECT|it|ASSEGNAZ",
     .entries = kAssignMenu},
    {.name = "measVarBlock5_Menu",
     .label = "|en|MEASURING VALUES|de|MESSWERTE|fr|VALEURS MESUREES|it|VALORI MISURATI",
     .entries = kMeasVarBlock5Menu},
    {.name = "cyctransfr_iss_Menu",
     .label = "|en|CYCL.TRANSFR. ISS",
     .entries = kCyctransfrIssMenu},
    {.name = "cyctransfr_ess_Menu",
     .label = "|en|CYCL.TRANSFR. ESS",
     .entries = kCyctransfrEssMenu},
    {.name = "sysUnitBlock5_Menu",
     .label = "|en|SYSTEM UNITS|de|SYSTEMEINHEITEN|fr|CHOIX UNITES|it|UNITA  SISTEMA",
     .entries = kSysUnitBlock5Menu},
    {.name = "hmiBlock5_Menu",
     .label = "|en|OPERATION|de|BETRIEB|fr|FONCTIONNEMENT|it|OPERAZIONE",
     .entries = kHmiBlock5Menu},
    {.name = "hmiBlock10_Menu",
     .label = "|en|USER INTERFACE|de|ANZEIGE|fr|INTERFACE UTILI.|it|INTERFACC.UTENTE",
     .entries = kHmiBlock10Menu},
    {.name = "totBlock5_Menu",
     .label = "|en|TOTALIZER 1|de|SUMMENZÄHLER 1|fr|TOTALISATEUR 1|it|TOTALIZZATORE 1",
     .entries = kTotBlock5Menu},
    {.name = "totBlock51_Menu",
     .label = "|en|TOTALIZER 2|de|SUMMENZÄHLER 2|fr|TOTALISATEUR 2|it|TOTALIZZATORE 2",
     .entries = kTotBlock51Menu},
    {.name = "totBlock52_Menu",
     .label = "|en|HANDLING TOTAL.|de|ZÄHLERVERWALTUNG|fr|FONCTIO. TOTAL.|it|IMPOSTAZ. TOTAL.",
     .entries = kTotBlock52Menu},
    {.name = "currOutpBlock7_Menu", .label = kCurrentOutputLabel, .entries = kCurrOutpBlock7Menu},
    {.name = "currOutpBlock7_Menu_OFFLINE",
     .label = kCurrentOutputLabel,
     .entries = kCurrOutpBlock7MenuOffline},
    {.name = "pulseFreqOutpBlock7_Menu",
     .label = "|en|PULS/FREQ.OUT.|de|IMP/FREQ.AUSG.|fr|SORT.PULS/FREQ|it|USCITA IMP/FREQ",
     .entries = kPulseFreqOutpBlock7Menu},
    {.name = "stateRelOutpBlock6_Menu",
     .label = "|en|STATUS OUTPUT|de|STATUS AUSGANG|fr|SORTIE REL/ETAT|it|STATO USC.RELE",
     .entries = kStateRelOutpBlock6Menu},
    {.name = "stateInpBlock6_Menu",
     .label = "|en|STATUS INPUT|de|STATUSEINGANG|fr|ENTREE AUX.|it|INGRESSO STATO",
     .entries = kStateInpBlock6Menu},
    {.name = "commBlock5_Menu",
     .label = "|en|COMMUNICATION|de|KOMMUNIKATION|fr|COMMUNICATION|it|COMUNICAZIONE",
     .entries = kCommBlock5Menu},
    {.name = "procParaBlock5_Menu",
     .label = "|en|PROCESSPARAMETER|de|PROZESSPARAMETER|fr|PARAM.PROCESS|it|PARAMET.PROCESSO",
     .entries = kProcParaBlock5Menu},
    {.name = "sysParaBlock5_Menu",
     .label = "|en|SYSTEM PARAMETER|de|SYSTEMPARAMETER|fr|PARAM.SYSTEME|it|PARAMET.SISTEMA",
     .entries = kSysParaBlock5Menu},
    {.name = "sensParaBlock5_Menu",
     .label = "|en|SENSOR DATA|de|AUFNEHMER-DATEN|fr|PARAM. CAPTEUR|it|DATI SENSORE",
     .entries = kSensParaBlock5Menu},
    {.name = "ampParaBlock5_Menu", .label = "|en|AMP PARAMETERS", .entries = kAmpParaBlock5Menu},
    {.name = "filterParaBlock5_Menu",
     .label = "|en|FILTER PARAMETER|de|FILTER PARAMETER|fr|FILTER PARAMETER|it|FILTER PARAMETER",
     .entries = kFilterParaBlock5Menu},
    {.name = "supervisionBlock5_Menu",
     .label = "|en|SUPERVISION|de|ÜBERWACHUNG|fr|SUPERVISION|it|SUPERVISIONE",
     .entries = kSupervisionBlock5Menu},
    {.name = "supervisionBlock16_Menu",
     .label = "|en|SIMULAT. SYSTEM|de|SIMULAT. SYSTEM|fr|SIMULAT. SYSTEM|it|SIMULAT. SYSTEM",
     .entries = kSupervisionBlock16Menu},
    {.name = "versionInfoBlock5_Menu",
     .label = "|en|SENSOR VERSION|de|SENSOR VERSION|fr|SENSOR VERSION|it|SENSOR VERSION",
     .entries = kVersionInfoBlock5Menu},
    {.name = "versionInfoBlock17_Menu",
     .label = "|en|AMP. VERSION|de|AMP. VERSION|fr|AMP. VERSION|it|AMP. VERSION",
     .entries = kVersionInfoBlock17Menu},
    {.name = "serviceBlock5_Menu",
     .label = "|en|SERVICE&ANALYSIS|de|SERVICE&ANALYSE|fr|MAINTENANCE|it|SERVICE/ANALISI",
     .entries = kServiceBlock5Menu},
    {.name = "cyctrantp_iss_Menu", .label = "|en|CYCL.TRAN.TP.ISS", .entries = kCyctrantpIssMenu},
    {.name = "cyctrantp_ess_Menu", .label = "|en|CYCL.TRAN.TP.ESS", .entries = kCyctrantpEssMenu},
    {.name = "MainMenuTavorin40_Menu",
     .label = "|en|> GROUP SELECT.<|de|> GRUPPENWAHL  <|fr|>  FONCTIONS   <|it|> SELEZ. GRUPPO<",
     .entries = kMainMenuTavorin40Menu},
    {.name = "menuObserveTrend", .label = "Observe", .entries = kMenuObserveTrend},
    {.name = "UPLOAD_MENU_DTM", .label = "Offline", .entries = kUploadMenuDtm},
    {.name = "__ZAV__connection_menu",
     .label = "Communication|de|Kommunikation",
     .entries = kZavConnectionMenu},
    {.name = "menu_Diagnosis", .label = "Diagnosis", .entries = kMenuDiagnosis},
    {.name = "menu_Header", .label = "Header", .entries = kMenuHeader},
    {.name = "menu_Print_Online", .entries = kMenuPrintOnline},
    {.name = "menu_Print_Offline", .entries = kMenuPrintOffline},
    {.name = "menu_Reset", .label = "Reset", .entries = kMenuReset},
    {.name = "menu_Lock",
     .label = "|en|UN-/LOCKING|de|ENT/VERRIEGELUNG|fr|VER/DEVEROUIL.|it|BLOCCO/SBLOCCO",
     .entries = kMenuLock},
    {.name = "menu_Simulation", .label = "Simulation", .entries = kMenuSimulation},
    {.name = "menu_Simulation_Output_CH_1",
     .label = kCurrentOutputLabel,
     .entries = kMenuSimulationOutputCh1},
};

}  // namespace

// Returns a span over the static array of 48 records. Its order is the registration order, and it
// stays valid for the whole program.
std::span<const MenuRecord> Menus() {
  return kRecords;
}

}  // namespace presentation
