/*
 * Lists each bit a bit-enumerated type names, with its text in the chosen language and whether the
 * variable's current value sets it.
 */
#include "tools/ddhost/views/named_bits.h"

namespace ddhost {

std::vector<NamedBit> NamedBits(const refhost::RefVariable& variable, Language language) {
  std::vector<NamedBit> named;
  const auto* type = dynamic_cast<const refhost::RefVariableType*>(variable.type_record.get());
  if (type == nullptr) return named;
  // A non-numeric value reads as 0, so every bit is listed as not set.
  const auto bits = variable.value.IsNumeric()
                        ? static_cast<std::int64_t>(variable.value.ToNumber())
                        : std::int64_t{0};
  for (const auto& [bit, entry] : type->bits) {
    const auto* ours = dynamic_cast<const refhost::RefBitEnumValue*>(entry.get());
    // A bit whose entry is not a RefBitEnumValue is still listed, with empty text.
    named.push_back(
        {bit, ours ? InLanguage(ours->description.value_or(""), language) : "", (bits & bit) != 0});
  }
  return named;
}

}  // namespace ddhost
