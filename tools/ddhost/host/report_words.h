#pragma once

// The words of the device report that no item of the component gives (headings, the signature
// block, the severity of a status bit), in every language the component speaks.

#include <string>

#include "tools/ddhost/base/language.h"
#include "tools/ddhost/views/status_severity.h"

namespace ddhost {

enum class ReportWord {
  Title,
  Identity,
  Status,
  Parameters,
  Parameter,
  Value,
  Unit,
  Meaning,
  Continued,
  LongAddress,
  Connection,
  SimulatedDevice,
  MadeAt,
  MadeBy,
  CheckedBy,
  Name,
  Date,
  Signature,
  Approval,
  Page,
  PageOf,
  NoStatusSet,
  OtherStatusClear,
  NotReadValues,
  NoParameters,
};

// The word in `language`.
std::string Word(ReportWord word, Language language);

// "malfunction", "warning" or "notice" in `language`.
std::string SeverityWord(Severity severity, Language language);

}  // namespace ddhost
