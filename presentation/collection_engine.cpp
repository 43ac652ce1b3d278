/*
 * Builds a host collection from a CollectionRecord: sets the label only when the record has one,
 * installs a fresh member list, then adds one member per record entry in order, each referring to
 * its variable by name and carrying its description and help, empty or not.
 */
#include "presentation/collection_record.h"

#include "host/host_classes.h"
#include "host/item_access.h"

namespace presentation {

void ComputeCollection(const CollectionRecord& record, host::Kernel&, host::ComponentModel& model,
                       host::Collection& collection) {
  host::HostClasses& classes = model.Classes();
  if (record.label) collection.Label(*record.label);
  collection.Members(classes.NewCollectionMemberList());
  const host::CollectionMemberListPtr members = collection.Members();
  for (const MemberRecord& entry : record.members) {
    const host::CollectionMemberPtr member = classes.NewCollectionMember();
    member->MemberName(entry.name);
    member->SetReference(host::NewReference(classes, entry.variable, host::ItemKind::Variable));
    member->Description(entry.description);
    member->Help(entry.help);
    if (members) members->Add(member);
  }
}

}  // namespace presentation
