#pragma once

// The bits of the status bytes: communication status, device status and the device's own status
// bytes, each with its status classes (and, on the lowest device status bits, output statuses)
// in the order the bits are added.

#include "variables/variable_record.h"

namespace hart {

using variables::BitEntry;

// Status class indices.
inline constexpr std::int8_t kHardware = 0;
inline constexpr std::int8_t kMiscellaneous = 5;
inline constexpr std::int8_t kCorrectable = 9;
inline constexpr std::int8_t kMoreStatusAvailable = 13;
inline constexpr std::int8_t kIgnoreInTemporaryMaster = 15;

// Output kinds of an output status.
inline constexpr std::int32_t kDynamicVariable = host::kOutputKindDynamicVariable;
inline constexpr std::int32_t kAnalogOutput = host::kOutputKindAnalogOutput;

inline constexpr BitEntry kCommunicationStatusBits[] = {
    {2,
     "Buffer overflow|fr|Débordement tampon|de|Pufferüberlauf|kt|baltufwa- o-ba-huro-",
     {kHardware, kCorrectable}},
    {8,
     "Longitudinal parity error|fr|Erreur parité longitudinale|de|Längsparitätsfehler",
     {kHardware, kCorrectable}},
    {16, "Framing error|fr|Erreur trame|de|Formfehler|kt|hure-mu era-", {kHardware, kCorrectable}},
    {32,
     "Overrun error|fr|Erreur cadence|de|Ueberlauffehler|kt|o-ba-rann era-",
     {kHardware, kCorrectable}},
    {64,
     "Vertical parity error|fr|Erreur parité verticale|de|Vertikalparitätsfehl",
     {kHardware, kCorrectable}},
};

inline constexpr BitEntry kDeviceStatusBits[] = {
    {1,
     "Process applied to the primary variable is outside the operating limits of the field "
     "device|fr|Variable primaire hors limites|de|Prozeß der Hauptvariablen ist außerhalb des "
     "Arbeitsbereiches des Feldgeräts|kt|purosesuno itizinyuuryokuga fwi-rudodebaisuno "
     "opere-thinngurimiltutowo koeteimasu",
     {},
     {{.kind = kDynamicVariable, .fixed = false, .bad = true}}},
    {2,
     "Process applied to the non-primary variable is outside the operating limits of the field "
     "device|fr|Variable non primaire hors lim.|de|Prozeß der Nebenvariablen ist außerhalb des "
     "Arbeitsbereiches des Feldgeräts|kt|purosesuno itiziigainonyuuryokuga fwi-rudodebaisuno "
     "opere-thinngurimiltutowo koeteimasu",
     {},
     {{.kind = kDynamicVariable, .fixed = false, .bad = true}}},
    {4,
     "Analog output 1 and its digital representation are outside the operating range limits, "
     "and not responding to input|fr|Var prim & sortie analog 1 sat|de|Analogausgang 1 und der "
     "digitale Wert sind außerhalb Meßbereich, keine Reaktion auf "
     "Eingangswert|kt|anarogusyuturyoku1to dezitaruhyouziga opere-thinngurennzirimiltutowo "
     "koeteimasu, nyuuryokuni outousimasenn",
     {},
     {{.kind = kAnalogOutput, .fixed = false, .bad = true}}},
    {8,
     "Analog output 1 and its digital representation are in fixed mode, and not responsive to "
     "input changes|fr|Var prim & sortie analog 1 const|de|Analogausgang 1 und der digitale Wert "
     "sind auf Festwert, keine Uebereinstimmung mit Eingangswert|kt|anarogusyuturyoku1to "
     "dezitaruhyouziga koteimo-doni naltuteimasu, nyuuryokuga hennkasitemo outousimasenn",
     {},
     {{.kind = kAnalogOutput, .fixed = true, .bad = false}}},
    {16,
     "Field device has more status available|fr|Il y a d'autres infos d'état|de|Feldgerät hat "
     "mehr Statusinformationen|kt|fwi-rudodebaisuniha madasute-tasuga nokoltuteimasu",
     {kMoreStatusAvailable}},
    {32,
     "A reset or self test of the field device has occurred, or power has been removed and "
     "reapplied|fr|Démarrage initial|de|Feldgerät Kaltstart oder Selbsttest erfolgt, "
     "bzw.Energiezufuhr war unterbrochen|kt|fwi-rudodebaisuwo riseltutomataha "
     "seruhutesutosuruka, denngennwo irenaositekudasai",
     {kMiscellaneous}},
    {64,
     "A modification has been made to the configuration of the field device|fr|La configuration "
     "a changé|de|Feldgerät Konfiguration wurde verändert",
     {kMiscellaneous, kIgnoreInTemporaryMaster}},
    {128,
     "Field device has malfunctioned due to a hardware error or failure|fr|Mauvais "
     "fonctionnement instr.|de|Fehlfunktion Feldgerät: Gerätefehler oder "
     "Ausfall|kt|fwi-rudodebaisuha ha-dowheaera- mataha kosyounotame seizyounidousasimasenn",
     {kMoreStatusAvailable}},
};

// The device's own status bytes 0 to 24 (the reply of command 48).
inline constexpr BitEntry kStatusByte0Bits[] = {
    {128, "|en|COM HW-ROM/RAM", {0}}, {64, "|en|COM SW-EEPROM", {1}},
    {32, "|en|COM HW-EEPROM", {0}},   {16, "|en|AMP SW-ROM/RAM", {1}},
    {8, "|en|AMP HW-ROM/RAM", {0}},   {4, "|en|AMP SW-EEPROM", {1}},
    {2, "|en|AMP HW-EEPROM", {0}},    {1, "|en|CRITICAL FAIL", {0}},
};

inline constexpr BitEntry kStatusByte1Bits[] = {
    {128, "|en|HW-0 SUBMODUL", {0}}, {64, "|en|HW-COMMODUL", {0}},   {32, "|en|A/C COMPATIB", {0}},
    {16, "|en|TRANSM SW-DAT", {1}},  {8, "|en|TRANSM HW-DAT", {0}},  {4, "|en|SENSOR SW-DAT", {1}},
    {2, "|en|SENSOR HW-DAT", {0}},   {1, "|en|COM SW-ROM/RAM", {1}},
};

inline constexpr BitEntry kStatusByte2Bits[] = {
    {128, "|en|SENSOR INCOMPATIBLE 90", {0}}, {64, "|en|SENSOR UP CH2 93", {0}},
    {32, "|en|SENSOR UP CH1 93", {0}},        {16, "|en|SENSOR UP 90", {0}},
    {8, "|en|SENSOR DOWN CH2 93", {0}},       {4, "|en|SENSOR DOWN CH1 93", {0}},
    {2, "|en|SENSOR DOWN 90", {0}},           {1, "|en|HW-1SUBMODUL", {0}},
};

inline constexpr BitEntry kStatusByte3Bits[] = {
    {128, "|en|SAVE T-DAT", {7}},
    {64, "|en|LOAD T-DAT", {7}},
    {32, "|en|T-DAT NO HW", {0}},
    {16, "|en|A/C COMPATIB", {0}},
    {8, "|en|CHECKSUM TOT.", {1}},
    {4, "|en|GAIN ERROR AMP", {0}},
    {2, "|en|SENSOR INCOMPATIBLE CH2 93", {0}},
    {1, "|en|SENSOR INCOMPATIBLE CH1 93", {0}},
};

inline constexpr BitEntry kStatusByte4Bits[] = {
    {128, "|en|REF.VOLT COM", {0}}, {64, "|en|POWER BRK.DWN.", {0}}, {32, "|en|COMMUNIC I/O", {0}},
    {16, "|en|COMMUNIC I/O", {0}},  {8, "|en|COMMUNIC. AMP", {0}},   {4, "|en|SAVE S-DAT", {7}},
    {2, "|en|LOAD S-DAT", {7}},     {1, "|en|S-DAT NO HW", {0}},
};

inline constexpr BitEntry kStatusByte5Bits[] = {
    {128, "|en|STACK CURR 1", {7, 9}}, {64, "|en|H-VOLT COMMUNIC.", {0}},
    {32, "|en|L-VOLT COMMUNIC.", {0}}, {16, "|en|H-VOLT AMPLIFIER", {0}},
    {8, "|en|L-VOLT AMPLIFIER", {0}},  {4, "|en|H-VOLT P-SUPP", {0}},
    {2, "|en|L-VOLT P-SUPP", {0}},     {1, "|en|TOL.COIL CURR.", {0}},
};

inline constexpr BitEntry kStatusByte6Bits[] = {
    {128, "|en|STACK PULSE 1", {7, 9}},  {64, "|en|STACK FREQ.OUT4", {7, 9}},
    {32, "|en|STACK FREQ.OUT3", {7, 9}}, {16, "|en|STACK FREQ.OUT2", {7, 9}},
    {8, "|en|STACK FREQ.OUT1", {7, 9}},  {4, "|en|STACK CURR.OUT4", {7, 9}},
    {2, "|en|STACK CURR.OUT3", {7, 9}},  {1, "|en|STACK CURR.OUT2", {7, 9}},
};

inline constexpr BitEntry kStatusByte7Bits[] = {
    {128, "|en|RANGE FREQ 1", {7, 9}}, {64, "|en|RANGE CURR 4", {7, 9}},
    {32, "|en|RANGE CURR 3", {7, 9}},  {16, "|en|RANGE CURR 2", {7, 9}},
    {8, "|en|RANGE CURR 1", {7, 9}},   {4, "|en|STACK PULSE 4", {7, 9}},
    {2, "|en|STACK PULSE 3", {7, 9}},  {1, "|en|STACK PULSE 2", {7, 9}},
};

inline constexpr BitEntry kStatusByte8Bits[] = {
    {128, "|en|TOT. OVERFLOW", {7, 9}}, {64, "|en|RANGE PULSE 4", {7, 9}},
    {32, "|en|RANGE PULSE 3", {7, 9}},  {16, "|en|RANGE PULSE 2", {7, 9}},
    {8, "|en|RANGE PULSE 1", {7, 9}},   {4, "|en|RANGE FREQ 4", {7, 9}},
    {2, "|en|RANGE FREQ 3", {7, 9}},    {1, "|en|RANGE FREQ 2", {7, 9}},
};

inline constexpr BitEntry kStatusByte9Bits[] = {
    {128, "|en|OUTL.SENS.DEF.", {0}},     {64, "|en|INL.SENS.DEF.", {0}},
    {32, "|en|CARR.TEMP.MAX", {7, 2, 9}}, {16, "|en|CARR.TEMP.MIN", {7, 2, 9}},
    {8, "|en|FLUIDTEMP. MAX", {7, 2, 9}}, {4, "|en|FLUIDTEMP. MIN", {2, 7}},
    {2, "|en|UPP.FREQ. LIMIT", {7, 9}},   {1, "|en|LOW.FREQ. LIMIT", {7, 9}},
};

inline constexpr BitEntry kStatusByte10Bits[] = {
    {128, "|en|EMPTY PIPE", {7, 9}},        {64, "|en|SIGNAL TOO LOW CH2 93", {0}},
    {32, "|en|SIGNAL TOO LOW CH1 93", {0}}, {16, "|en|SIGNAL TOO LOW 90", {0}},
    {8, "|en|COMMUNIC. DSP", {0}},          {4, "|en|AMP.FAULT CH3", {0}},
    {2, "|en|AMP.FAULT CH2", {0}},          {1, "|en|SEN.ASY.EXCEED", {0}},
};

inline constexpr BitEntry kStatusByte11Bits[] = {
    {128, "|en|BATCH QUANTITY", {7, 9}}, {64, "|en|BATCH TIME", {7, 9}},
    {32, "|en|EPD FULL?EMPTY", {7, 9}},  {16, "|en|EPD FULL=EMPTY", {7, 9}},
    {8, "|en|EPD FAILURE", {7, 9}},      {4, "|en|EPD ADJ. NOT OK", {6, 9}},
    {2, "|en|ZERO ADJ. NOT OK", {6, 9}}, {1, "|en|FLOW RANGE", {7, 9}},
};

inline constexpr BitEntry kStatusByte12Bits[] = {
    {128, "|en|DOWNLOAD ACTIVE", {7, 9}},
    {64, "|en|SOUND VELOC.RANGE CH2 93", {7, 9}},
    {32, "|en|SOUND VELOC.RANGE CH1 93", {7, 9}},
    {16, "|en|SOUND VELOC.RANGE 90", {7, 9}},
    {2, "|en|BATCH TIME", {7, 9}},
    {1, "|en|PROGRESS NOTE", {7, 9}},
};

inline constexpr BitEntry kStatusByte13Bits[] = {
    {128, "|en|GAIN RED.IMPOS", {7, 9}}, {64, "|en|TUBE NOT OSC.", {7, 9}},
    {32, "|en|OSC.AMP.LIM.", {7, 9}},    {16, "|en|BATCH RUNNING", {7, 9}},
    {8, "|en|BATCH HOLD", {7, 9}},       {4, "|en|BATCH RUNNING", {7, 9}},
    {2, "|en|EPD ADJ.RUNNING", {7, 9}},  {1, "|en|UPLOAD ACTIVE", {7, 9}},
};

inline constexpr BitEntry kStatusByte14Bits[] = {
    {128, "|en|SIM.CURR.OUT 1", {7, 9}},      {64, "|en|POS.ZERO-RET.CH1&CH2 93", {7, 9}},
    {32, "|en|POS.ZERO-RET.CH2 93", {7, 9}},  {16, "|en|POS.ZERO-RET.CH1 93", {7, 9}},
    {8, "|en|POS.ZERO-RET.", {7, 9}},         {4, "|en|INITIALIZATION CH2 93", {7, 9}},
    {2, "|en|INITIALIZATION CH1 93", {7, 9}}, {1, "|en|INITIALIZATION 90", {7, 9}},
};

inline constexpr BitEntry kStatusByte15Bits[] = {
    {128, "|en|SIM.PULSE 1", {7, 9}},   {64, "|en|SIM.FREQ.OUT 4", {7, 9}},
    {32, "|en|SIM.FREQ.OUT 3", {7, 9}}, {16, "|en|SIM.FREQ.OUT 2", {7, 9}},
    {8, "|en|SIM.FREQ.OUT 1", {7, 9}},  {4, "|en|SIM.CURR.OUT 4", {7, 9}},
    {2, "|en|SIM.CURR.OUT 3", {7, 9}},  {1, "|en|SIM.CURR.OUT 2", {7, 9}},
};

inline constexpr BitEntry kStatusByte16Bits[] = {
    {128, "|en|SIM.STAT./REL.OUT 1", {7, 9}}, {64, "|en|SIM.STAT.OUT 4", {7, 9}},
    {32, "|en|SIM.STAT.OUT 3", {7, 9}},       {16, "|en|SIM.STAT.OUT 2", {7, 9}},
    {8, "|en|SIM.STAT.OUT 1", {7, 9}},        {4, "|en|SIM.PULSE 4", {7, 9}},
    {2, "|en|SIM.PULSE 3", {7, 9}},           {1, "|en|SIM.PULSE 2", {7, 9}},
};

inline constexpr BitEntry kStatusByte17Bits[] = {
    {128, "|en|SIM.STATUS.IN 1", {7, 9}},   {64, "|en|SIM.CURR.IN 4", {7, 9}},
    {32, "|en|SIM.CURR.IN 3", {7, 9}},      {16, "|en|SIM.CURR.IN 2", {7, 9}},
    {8, "|en|SIM.CURR.IN 1", {7, 9}},       {4, "|en|SIM.STAT./REL.OUT 4", {7, 9}},
    {2, "|en|SIM.STAT./REL.OUT 3", {7, 9}}, {1, "|en|SIM.STAT./REL.OUT 2", {7, 9}},
};

inline constexpr BitEntry kStatusByte18Bits[] = {
    {128, "|en|SIM.MEASUR.CH2", {1, 7}}, {64, "|en|SIM.MEASUR.CH1", {1, 7}},
    {32, "|en|SIM.MASSFLOW", {7, 9}},    {16, "|en|SIM.MEASURAND 90", {7, 9}},
    {8, "|en|SIM.FAILSAFE", {7, 9}},     {4, "|en|SIM.STATUS.IN 4", {7, 9}},
    {2, "|en|SIM.STATUS.IN 3", {7, 9}},  {1, "|en|SIM.STATUS.IN 2", {7, 9}},
};

inline constexpr BitEntry kStatusByte19Bits[] = {
    {128, "|en|DENS.DEV. LIMIT", {7, 9}}, {64, "|en|M.FL.DEV. LIMIT", {7, 9}},
    {32, "|en|FLOW LIMIT", {7, 9}},       {16, "|en|NOISE LIM.CH1", {7, 9}},
    {8, "|en|NOISE LIM.CH0", {7, 9}},     {4, "|en|FLUID INHOM.", {2}},
    {2, "|en|EXC.CURR. LIMIT", {7, 9}},   {1, "|en|EMPTY PIPE", {7, 9}},
};

inline constexpr BitEntry kStatusByte20Bits[] = {
    {128, "|en|ZERO ADJ.RUNNING CH1 93", {7, 9}}, {64, "|en|MEAS.FLUID RUNNING", {7, 9}},
    {32, "|en|ZERO ADJ.NOT OK", {6, 9}},          {16, "|en|ZERO ADJ.RUNNING", {7, 9}},
    {8, "|en|EL.DYN.SENS. LIMIT", {7, 9}},        {4, "|en|T.DAMP.DEV. LIMIT", {7, 9}},
    {2, "|en|TEMP.DEV. LIMIT", {7, 9}},           {1, "|en|REF.D.DEV. LIMIT", {7, 9}},
};

inline constexpr BitEntry kStatusByte21Bits[] = {
    {128, "|en|WALL THICKNESS CALIBR.RUN CH1 93", {7, 9}},
    {64, "|en|WALL THICKNESS MEAS.RUN CH2 93", {7, 9}},
    {32, "|en|WALL THICKNESS MEAS.RUN CH1 93", {7, 9}},
    {16, "|en|ZERO ADJ.CH1&CH2 NOT OK", {6, 9}},
    {8, "|en|ZERO ADJ.CH2 NOT OK", {6, 9}},
    {4, "|en|ZERO ADJ.CH1 NOT OK", {6, 9}},
    {2, "|en|ZERO ADJ.RUNNING CH1&CH2 93", {7, 9}},
    {1, "|en|ZERO ADJ.RUNNING CH2 93", {7, 9}},
};

inline constexpr BitEntry kStatusByte22Bits[] = {
    {128, "|en|DEV. FLOW VEL. CH1", {7}},
    {64, "|en|DEV. VOL. FLOW CH1", {7}},
    {32, "|en|SW-F-CHIP", {7, 9}},
    {16, "|en|HW-F-CHIP", {7, 9}},
    {8, "|en|2ND MODULE NO APP.", {7}},
    {4, "|en|WALL THICKNESS CALIBR.CH2 NOT OK", {6, 9}},
    {2, "|en|WALL THICKNESS CALIBR.CH1 NOT OK", {6, 9}},
    {1, "|en|WALL THICKNESS CALIBR.RUN CH2 93", {7, 9}},
};

inline constexpr BitEntry kStatusByte23Bits[] = {
    {128, "|en|DEV. SOUND VEL. CH2", {7}}, {64, "|en|DEV. SIGNAL CH2", {7}},
    {32, "|en|DEV. FLOW VEL. CH2", {7}},   {16, "|en|DEV. VOL. FLOW CH2", {7}},
    {8, "|en|DEV. CC.COEF. CH1", {7}},     {4, "|en|DEV. TRAN.TIME CH1", {7}},
    {2, "|en|DEV. SOUND VEL. CH1", {7}},   {1, "|en|DEV. SIGNAL CH1", {7}},
};

inline constexpr BitEntry kStatusByte24Bits[] = {
    {16, "|en|DEV. AVG. SOUND VEL.", {7}}, {8, "|en|DEV. AVG. FLOW VEL.", {7}},
    {4, "|en|DEV. AVG. VOL. FLOW", {7}},   {2, "|en|DEV. CC.COEF. CH2", {7}},
    {1, "|en|DEV. TRAN.TIME CH2", {7}},
};

}  // namespace hart
