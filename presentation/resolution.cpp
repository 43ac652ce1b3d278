/*
 * Finds references at compute time. ItemArrayView looks the array up through the kernel.
 * ResolveElement takes the element, steps into a collection member if one is asked for, and checks
 * the kind with Suits. Every failure goes through Fail, which logs "position: complaint" and
 * returns null. ResolvePath chains these with a constant index. CollectionMemberReference follows
 * a fixed collection member and logs nothing.
 */
#include "presentation/resolution.h"

#include <string>

#include "host/host_classes.h"
#include "host/item_access.h"
#include "host/presentation.h"

namespace presentation {
namespace {

// Anything accepts every kind, Variable accepts one kind, and MenuTarget accepts four kinds.
bool Suits(host::ItemKind kind, Expect expect) {
  switch (expect) {
    case Expect::Anything:
      return true;
    case Expect::Variable:
      return kind == host::ItemKind::Variable;
    case Expect::MenuTarget:
      return kind == host::ItemKind::Variable || kind == host::ItemKind::Menu ||
             kind == host::ItemKind::EditDisplay || kind == host::ItemKind::Method;
  }
  // Reached only for a value outside the three enumerators, such as a cast integer; such a value
  // is rejected.
  return false;
}

// ResolveElement never asks this for Anything, so every non-MenuTarget expectation gets
// kMustBeVariable.
std::string_view WrongKindComplaint(Expect expect) {
  return expect == Expect::MenuTarget ? kMustBeMenuTarget : kMustBeVariable;
}

// Only a failure composes a message: the usual path allocates nothing of its own.
host::ItemReferencePtr Fail(host::ComponentModel& model, std::string_view position,
                            std::string_view complaint) {
  // With no error log the message is never built, and the caller still gets null.
  if (const host::ErrorLogPtr log = model.ErrorLog()) {
    std::string message;
    // Reserves the exact length so the appends don't reallocate. For a position "menu_x" and
    // kEvaluatesToNothing that is 6 + 2 + 30 = 38 characters.
    message.reserve(position.size() + 2 + complaint.size());
    message.append(position).append(": ").append(complaint);
    log->Add(message);
  }
  return nullptr;
}

}  // namespace

host::ItemArrayPtr ItemArrayView(host::Kernel& kernel, host::HostClasses& classes,
                                 std::string_view array) {
  const host::ItemArrayPtr found =
      kernel.GetItemArray(host::NewReference(classes, array, host::ItemKind::ItemArray));
  // A missing array is not logged here; ResolveElement later reports it as one "evaluates to
  // Nothing" message.
  if (!found) return nullptr;
  const host::ItemPtr item = found->AsItem();
  return item ? item->AsItemArray() : nullptr;
}

host::ItemReferencePtr ResolveElement(host::Kernel& kernel, host::ComponentModel& model,
                                      const host::ItemArrayPtr& array, const host::Variant& index,
                                      const Resolution& use) {
  // A null array skips the kernel call entirely, so the failure surfaces at the reference check.
  host::ItemPtr found = array ? kernel.GetArrayElement(array, index) : nullptr;
  // The member step runs only when a member is named. If the element is not a collection, found
  // becomes null.
  if (found && !use.member.empty()) {
    const host::CollectionPtr collection = found->AsCollection();
    found = collection ? kernel.GetCollectionMember(collection, use.member) : nullptr;
  }
  host::ItemReferencePtr reference = found ? found->Reference() : nullptr;
  // Every missing step ends here with exactly one message: no array, no element, no collection
  // view, no member, or no reference.
  if (!reference) return Fail(model, use.position, kEvaluatesToNothing);
  // Anything skips the kind check. For example, Expect::Variable meeting a Menu reference logs
  // kMustBeVariable.
  if (use.expect != Expect::Anything && !Suits(reference->Kind(), use.expect)) {
    return Fail(model, use.position, WrongKindComplaint(use.expect));
  }
  return reference;
}

host::ItemReferencePtr ResolvePath(host::Kernel& kernel, host::ComponentModel& model,
                                   const ElementPath& path) {
  // The constant index is wrapped as an integer Variant, and the array view is taken with the
  // model's own classes.
  return ResolveElement(kernel, model, ItemArrayView(kernel, model.Classes(), path.array),
                        host::Variant::Integer(path.index), path.use);
}

host::ItemReferencePtr CollectionMemberReference(host::Kernel& kernel, host::HostClasses& classes,
                                                 std::string_view collection,
                                                 std::string_view member) {
  const host::CollectionPtr found =
      kernel.GetCollection(host::NewReference(classes, collection, host::ItemKind::Collection));
  const host::ItemPtr item = found ? found->AsItem() : nullptr;
  const host::CollectionPtr view = item ? item->AsCollection() : nullptr;
  // Any null in the chain stops it and yields null, without a log entry.
  const host::ItemPtr target = view ? kernel.GetCollectionMember(view, member) : nullptr;
  return target ? target->Reference() : nullptr;
}

}  // namespace presentation
