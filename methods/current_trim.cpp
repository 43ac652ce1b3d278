// The digital-to-analog trim of the current output, and the note that ends an aborted trim.

#include <span>

#include "methods/bodies.h"

namespace methods {
namespace {

// Each text holds one language per segment, with a |fr|, |de| or |kt| marker before each segment
// after the first; ResolveText turns the text into what the display buffer holds.
constexpr std::string_view kNote =
    "NOTE-Loop may be returned to automatic control"
    "|fr|NOTA- La boucle peut être remise en mode automatique"
    "|de|HINWEIS- Autom. Steuerg ev. wieder einschalten"
    "|kt|.b.NOTE - .e.ru-puwo o-tokonntoro-runi modositekudasai";
constexpr std::string_view kWarning =
    "WARN-Loop should be removed from automatic control"
    "|fr|ATTENTION- Sortir la boucle du mode automatique"
    "|de|WARNUNG-Automat. Steuerg. sollte abgeschaltet werd"
    "|kt|.b.WARN .e.ru-puno o-tokonntoro-ruwo kaizyositekudasai";
constexpr std::string_view kConnect =
    "Connect reference meter"
    "|fr|Relier indicateur de réf"
    "|de|Referenzanzeige anschl."
    "|kt|kizyunnno sokuteikini setuzokusimasu";
constexpr std::string_view kEnter =
    "Enter meter value"
    "|fr|Saisir la valeur de l'indicateur"
    "|de|Wert Anzeige eing"
    "|kt|me-ta-no suutiwo nyuuryokusitekudasai";

// This integer is read through the builtins: 1 or 2 picks a trim point, and 0 shows only the note.
constexpr std::string_view kSelection = "CURROUTPADJSEL";
constexpr std::string_view kAdjustValue = "CURROUTPADJVAL";
constexpr std::int16_t kTrimOff = 0;
// Each display buffer has this many bytes, and the slen locals handed to the host start at the
// same value.
constexpr std::int32_t kDisplaySize = 60;

// Here masked settings are made before plain ones, the reverse of the order in the operating mode
// body.
constexpr ReactionOrder kTrimReactions = {Reaction::Masked, Reaction::Plain, Reaction::Masked2,
                                          Reaction::Plain2};

// The end points the trim adjusts: the selection that chooses one, and the current in mA
// preset before the user enters the meter's reading.
struct TrimPoint {
  std::int16_t selection;
  float current;
};
// Selection 1 presets 4 mA and selection 2 presets 20 mA.
constexpr TrimPoint kTrimPoints[] = {{.selection = 1, .current = 4},
                                     {.selection = 2, .current = 20}};

// One end point: true when the run was aborted.
bool TrimEndPoint(MethodRun& run, const TrimPoint& point, host::MethodBuffer& display,
                  std::span<const host::LocalVariable> locals) {
  host::MethodBuiltins& builtins = run.builtins();
  if (run.ShowMessage(kWarning, display, locals)) return true;
  // The abort method is added only after the warning. An abort during the warning ends the run
  // without return_to_normal; an abort after it runs return_to_normal, which shows the note.
  builtins.AddAbortMethod("return_to_normal");
  if (run.ShowMessage(kConnect, display, locals)) return true;
  // Assigning the preset before the prompt means the prompted variable already holds the end
  // point's current.
  builtins.AssignFloat(kAdjustValue, point.current);
  if (run.PromptForValue(kEnter, display, locals, kAdjustValue)) return true;
  run.TransferParameter(kAdjustValue, kWriteMemberOfArray);
  // A final check after the write, so an abort raised during the transfer still ends the run.
  return run.Aborted();
}

}  // namespace

void TrimmCurrOutp1(const RunCall& call) {
  MethodRun run(call);
  // The status buffer and the second display serve only as locals that the host is handed.
  const host::MethodBufferPtr status = run.NewBuffer(MethodRun::kStatusBufferSize);
  const host::MethodBufferPtr display1 = run.NewBuffer(kDisplaySize);
  const host::MethodBufferPtr display2 = run.NewBuffer(kDisplaySize);
  if (!run.Start() || !display1) return;
  std::int32_t length1 = kDisplaySize;
  std::int32_t length2 = kDisplaySize;
  const host::LocalVariable locals[] = {
      {.name = "status", .buffer = status},         {.name = "disp_string1", .buffer = display1},
      {.name = "disp_string2", .buffer = display2}, {.name = "slen1", .integer = &length1},
      {.name = "slen2", .integer = &length2},
  };
  host::MethodBuiltins& builtins = run.builtins();
  run.MakeReactions(kTrimReactions);

  // The adjust value is read from the device first; an abort here ends the run before any message
  // is shown.
  run.TransferParameter(kAdjustValue, kReadMemberOfArray);
  if (run.Aborted()) return;
  // Selection 0 shows the note, and the loop below then matches neither point, so the body ends.
  // Any other value outside 1 and 2 runs no trim point.
  if (builtins.GetIntegerValue(kSelection) == kTrimOff) {
    if (run.ShowMessage(kNote, *display1, locals)) return;
  }
  for (const TrimPoint& point : kTrimPoints) {
    if (builtins.GetIntegerValue(kSelection) != point.selection) continue;
    if (TrimEndPoint(run, point, *display1, locals)) return;
  }
}

void ReturnToNormal(const RunCall& call) {
  MethodRun run(call);
  const host::MethodBufferPtr display1 = run.NewBuffer(kDisplaySize);
  if (!run.Start() || !display1) return;
  std::int32_t length1 = kDisplaySize;
  const host::LocalVariable locals[] = {
      {.name = "disp_string1", .buffer = display1},
      {.name = "slen1", .integer = &length1},
  };
  // The result is not checked because the run ends here either way. When this body is routed from
  // an abort pass its in_abort is true, so this check never starts another pass.
  run.ShowMessage(kNote, *display1, locals);
}

}  // namespace methods
