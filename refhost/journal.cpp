/*
 * Turns journal entries into text and stores them. ToString writes "Class#id.Operation(args) ->
 * #result", printing each argument by kind: null, object id, or a value by its type. Record
 * appends an entry only while the journal is enabled. Lines and Calls return, in recorded order,
 * the full text or just the call name of every entry.
 */
#include "refhost/journal.h"

#include <sstream>

namespace refhost {
namespace {

// Single values get an 'f' suffix and Text values are quoted, so 1.5 prints as "1.5f" when Single
// and "1.5" when Double. Byte is widened to int so it prints as a number rather than a character.
void Print(std::ostringstream& out, const host::Variant& value) {
  using T = host::Variant::Type;
  switch (value.type()) {
    case T::Empty:
      out << "Empty";
      break;
    case T::Byte:
      out << static_cast<int>(value.AsByte());
      break;
    case T::Integer:
      out << value.AsInteger();
      break;
    case T::Long:
      out << value.AsLong();
      break;
    case T::Single:
      out << value.AsSingle() << 'f';
      break;
    case T::Double:
      out << value.AsDouble();
      break;
    case T::Boolean:
      out << (value.AsBoolean() ? "true" : "false");
      break;
    case T::Text:
      out << '"' << value.AsText() << '"';
      break;
  }
}

}  // namespace

std::string JournalEntry::ToString() const {
  std::ostringstream out;
  if (target.id == 0) {
    out << call;
  } else {
    // Splices "#id" in before the first dot. For example, "Variable.Label" with target 12 becomes
    // "Variable#12.Label".
    const auto dot = call.find('.');
    out << call.substr(0, dot) << '#' << target.id << call.substr(dot);
  }
  out << '(';
  bool first = true;
  for (const JournalArg& arg : args) {
    if (!first) out << ", ";
    first = false;
    if (std::holds_alternative<std::nullptr_t>(arg)) {
      out << "null";
    } else if (const auto* object = std::get_if<ObjectId>(&arg)) {
      out << '#' << object->id;
    } else {
      Print(out, std::get<host::Variant>(arg));
    }
  }
  out << ')';
  // A result of 0 means the call returned no object, so the " -> #" part is omitted.
  if (result.id != 0) out << " -> #" << result.id;
  return out.str();
}

void Journal::Record(ObjectId target, std::string_view call, std::initializer_list<JournalArg> args,
                     ObjectId result) {
  if (!enabled_) return;
  entries_.push_back(
      JournalEntry{target, std::string(call), std::vector<JournalArg>(args), result});
}

std::vector<std::string> Journal::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const JournalEntry& entry : entries_) lines.push_back(entry.ToString());
  return lines;
}

std::vector<std::string> Journal::Calls() const {
  std::vector<std::string> calls;
  calls.reserve(entries_.size());
  for (const JournalEntry& entry : entries_) calls.push_back(entry.call);
  return calls;
}

}  // namespace refhost
