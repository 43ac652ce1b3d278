#pragma once

// The parameter address tables: the elements of the item arrays that map device parameter
// numbers to variables. They are the one source of the numbers: the item arrays list them, the
// index variables offer them, the methods address parameters by them.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace presentation {

struct ParameterElement {
  std::int16_t index;
  std::string_view variable;
};

inline constexpr std::string_view kParameters1SubIndex1 = "arrVarParams1SubIdx1";
inline constexpr std::string_view kParameters1SubIndex2 = "arrVarParams1SubIdx2";
inline constexpr std::string_view kParameters1SubIndex3 = "arrVarParams1SubIdx3";
inline constexpr std::string_view kParameters1SubIndex4 = "arrVarParams1SubIdx4";
inline constexpr std::string_view kParameters2SubIndex1 = "arrVarParams2SubIdx1";

// The elements of one of the five address tables, in list order; empty for any other name.
std::span<const ParameterElement> ParameterTable(std::string_view array);

// The number under which `array` lists `variable`.
std::optional<std::int16_t> ParameterNumber(std::string_view array, std::string_view variable);

}  // namespace presentation
