#pragma once

// A command's request or reply as a sequence of fields, each a data item of the command's
// definition with the wire type of its variable, and the encoding of such a sequence into the
// bytes of a frame's data part.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/variant.h"
#include "tools/hartio/wire/value_codec.h"

namespace wire {

struct Field {
  bool constant = false;
  std::int32_t value = 0;  // the constant (one byte)
  std::string variable;    // the variable a reference item names; empty: no reference
  WireType type;
  // 0: the whole value. Otherwise the bits of one byte that this field holds; consecutive masked
  // fields whose masks do not overlap share that byte.
  std::int32_t mask = 0;
  bool info = false;
  bool index = false;
};

// A field's problem: which field (position in the list) and what is wrong.
struct FieldError {
  std::size_t position = 0;
  std::string message;
};

using ValueOf = std::function<host::Variant(const Field&)>;

// Encodes every field in order, taking each reference's value from `value_of`. A field without
// a variable cannot be encoded.
std::optional<FieldError> EncodeFields(std::span<const Field> fields, const ValueOf& value_of,
                                       std::vector<std::uint8_t>& out);

// Decodes the fields from `bytes` in order; constants decode to their byte as read. Fails when
// the bytes end early or a field's type cannot be carried.
std::optional<FieldError> DecodeFields(std::span<const Field> fields,
                                       std::span<const std::uint8_t> bytes,
                                       std::vector<host::Variant>& values);

// The number of bytes `fields` take.
std::size_t FieldsSize(std::span<const Field> fields);

}  // namespace wire
