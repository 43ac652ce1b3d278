/*
 * Turns a list of fields into frame data and back. Fields are walked in order: a constant is one
 * byte, a reference field is encoded by its wire type, and a run of masked fields whose masks do
 * not overlap packs into one shared byte, with MaskedGroupEnd deciding where each run stops.
 * FieldsSize groups fields the same way as DecodeFields, so its total matches the bytes
 * DecodeFields consumes.
 */
#include "tools/hartio/wire/field_codec.h"

#include <bit>
#include <cmath>

namespace wire {
namespace {

// The fields from `start` that share one masked byte with it: each has a mask that overlaps
// none of those before it in the group.
std::size_t MaskedGroupEnd(std::span<const Field> fields, std::size_t start) {
  // Bits claimed by fields already in the group; a field that reuses one, or whose mask has no
  // bits in the low byte, ends the group.
  std::uint32_t used = 0;
  std::size_t end = start;
  while (end < fields.size() && fields[end].mask != 0) {
    const auto mask = static_cast<std::uint32_t>(fields[end].mask) & 0xFF;
    if ((used & mask) != 0 || mask == 0) break;
    used |= mask;
    ++end;
  }
  // When not even the first field joins, the group is that field alone, so callers still advance.
  return end == start ? start + 1 : end;
}

// Position of the mask's lowest set bit in its low byte: 0xF0 gives 4.
int Shift(std::int32_t mask) {
  return std::countr_zero(static_cast<std::uint32_t>(mask) & 0xFF);
}

// A constant always takes one byte whatever its type; a WireSize of 0 marks a type that cannot be
// carried.
std::size_t FieldSize(const Field& field) {
  return field.constant ? 1 : WireSize(field.type);
}

}  // namespace

std::optional<FieldError> EncodeFields(std::span<const Field> fields, const ValueOf& value_of,
                                       std::vector<std::uint8_t>& out) {
  std::size_t i = 0;
  while (i < fields.size()) {
    const Field& field = fields[i];
    if (field.constant) {
      // Only the low byte of the constant is written.
      out.push_back(static_cast<std::uint8_t>(field.value));
      ++i;
      continue;
    }
    if (field.mask != 0) {
      const std::size_t end = MaskedGroupEnd(fields, i);
      std::uint8_t byte = 0;
      for (std::size_t m = i; m < end; ++m) {
        const host::Variant value = value_of(fields[m]);
        const double number = value.ToNumber();
        const auto mask = static_cast<std::uint32_t>(fields[m].mask) & 0xFF;
        // The largest value the mask holds: 0xF0 allows 0 to 15. With masks 0xF0 and 0x0F, values
        // 3 and 5 make the byte 0x35.
        const std::uint32_t limit = mask >> Shift(fields[m].mask);
        if (!value.IsNumeric() || std::trunc(number) != number || number < 0 || number > limit) {
          // Bytes that earlier fields appended to out stay there when an error is returned.
          return FieldError{m, "expected a whole number from 0 to " + std::to_string(limit)};
        }
        byte |= static_cast<std::uint8_t>(
            (static_cast<std::uint32_t>(number) << Shift(fields[m].mask)) & mask);
      }
      out.push_back(byte);
      i = end;
      continue;
    }
    if (field.variable.empty()) return FieldError{i, "the data item names no variable"};
    std::vector<std::uint8_t> bytes;
    // Encode reports failure with a non-empty message.
    if (std::string problem = Encode(field.type, value_of(field), bytes); !problem.empty()) {
      return FieldError{i, std::move(problem)};
    }
    out.insert(out.end(), bytes.begin(), bytes.end());
    ++i;
  }
  return std::nullopt;
}

std::optional<FieldError> DecodeFields(std::span<const Field> fields,
                                       std::span<const std::uint8_t> bytes,
                                       std::vector<host::Variant>& values) {
  // Every position starts as an empty Variant, so fields after a failing one stay empty.
  values.assign(fields.size(), host::Variant());
  std::size_t at = 0;
  std::size_t i = 0;
  while (i < fields.size()) {
    const Field& field = fields[i];
    // A constant with a mask is read as a plain one-byte constant, as EncodeFields writes it.
    if (!field.constant && field.mask != 0) {
      if (at >= bytes.size()) return FieldError{i, "the frame ends early"};
      const std::size_t end = MaskedGroupEnd(fields, i);
      for (std::size_t m = i; m < end; ++m) {
        const auto mask = static_cast<std::uint32_t>(fields[m].mask) & 0xFF;
        values[m] = host::Variant::Long(
            static_cast<std::int32_t>((bytes[at] & mask) >> Shift(fields[m].mask)));
      }
      ++at;
      i = end;
      continue;
    }
    const std::size_t size = FieldSize(field);
    if (size == 0) return FieldError{i, "the data item's type cannot be carried"};
    // at never passes bytes.size(), so this subtraction cannot wrap; bytes left after the last
    // field are not reported.
    if (bytes.size() - at < size) return FieldError{i, "the frame ends early"};
    const auto slice = bytes.subspan(at, size);
    // A constant yields the byte as read; it is not compared with the field's value.
    values[i] = field.constant ? host::Variant::Long(slice[0]) : Decode(field.type, slice);
    at += size;
    ++i;
  }
  return std::nullopt;
}

std::size_t FieldsSize(std::span<const Field> fields) {
  std::size_t total = 0;
  std::size_t i = 0;
  while (i < fields.size()) {
    if (!fields[i].constant && fields[i].mask != 0) {
      i = MaskedGroupEnd(fields, i);
      total += 1;
      continue;
    }
    total += FieldSize(fields[i]);
    ++i;
  }
  return total;
}

}  // namespace wire
