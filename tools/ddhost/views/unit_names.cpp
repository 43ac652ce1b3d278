/*
 * Names a HART unit code. A few codes have fixed texts, and the not-used, none and special codes
 * have none. Every other code is looked up in device::kQuantities: the first quantity with a
 * selector entry for the code names it by that entry's description, read from the system unit
 * selector variable in the model.
 */
#include "tools/ddhost/views/unit_names.h"

#include "refhost/recompute.h"
#include "refhost/variable_objects.h"
#include "tools/ddhost/views/value_text.h"
#include "tools/simdevice/unit_codes.h"

namespace ddhost {
namespace {

using device::Quantity;

// The text of a selector's entry, as the component gives it.
std::string EntryText(refhost::Model& model, std::string_view selector, std::int32_t value,
                      Language language) {
  // The selector is recomputed before its type record is read.
  refhost::Recompute(model, host::ItemKind::Variable, selector);
  auto variable = model.Variable(selector);
  const auto* type =
      variable ? dynamic_cast<const refhost::RefVariableType*>(variable->type_record.get())
               : nullptr;
  if (type == nullptr) return {};
  for (const auto& [entry, description] : type->entries) {
    // The first entry with this value and a description wins; an entry without a description is
    // passed over.
    if (entry == value && description) return InLanguage(description->EntryDescription(), language);
  }
  return {};
}

}  // namespace

std::string UnitName(refhost::Model& model, std::uint8_t code, Language language) {
  switch (code) {
    case device::unit_code::kHertz:
      return "Hz";
    case device::unit_code::kMilliampere:
      return "mA";
    case device::unit_code::kSecond:
      return "s";
    case device::unit_code::kPercent:
      return "%";
    case device::unit_code::kNotUsed:
    case device::unit_code::kNone:
    case device::unit_code::kSpecial:
      return {};
    default:
      break;
  }
  for (const Quantity quantity : device::kQuantities) {
    if (const std::optional<std::int32_t> selector = device::SelectorOf(quantity, code)) {
      const std::string text =
          EntryText(model, device::SystemUnitSelector(quantity), *selector, language);
      // An empty text moves on to the next quantity, so a code known only by an undescribed entry
      // gives an empty name.
      if (!text.empty()) return text;
    }
  }
  return {};
}

}  // namespace ddhost
