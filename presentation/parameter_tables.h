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

// One address table: the item array that lists the parameters, and the index variable whose
// values are the array's element indices (the parameter numbers that the array-member commands
// carry).
struct AddressTable {
  std::string_view array;
  std::string_view index_variable;
};

inline constexpr AddressTable kParameters1SubIndex1{"arrVarParams1SubIdx1", "varIdx11"};
inline constexpr AddressTable kParameters1SubIndex2{"arrVarParams1SubIdx2", "varIdx12"};
inline constexpr AddressTable kParameters1SubIndex3{"arrVarParams1SubIdx3", "varIdx13"};
inline constexpr AddressTable kParameters1SubIndex4{"arrVarParams1SubIdx4", "varIdx14"};
inline constexpr AddressTable kParameters2SubIndex1{"arrVarParams2SubIdx1", "varIdx21"};

inline constexpr AddressTable kAddressTables[] = {kParameters1SubIndex1, kParameters1SubIndex2,
                                                  kParameters1SubIndex3, kParameters1SubIndex4,
                                                  kParameters2SubIndex1};

// The elements of the address table whose array is `array`, in list order; empty for any other
// name.
std::span<const ParameterElement> ParameterTable(std::string_view array);
inline std::span<const ParameterElement> ParameterTable(const AddressTable& table) {
  return ParameterTable(table.array);
}

// The number under which the table lists `variable`.
std::optional<std::int16_t> ParameterNumber(const AddressTable& table, std::string_view variable);

}  // namespace presentation
