#include "presentation/collection_record.h"

#include "host/host_classes.h"
#include "variables/current_value.h"

namespace presentation {

void ComputeCollection(const CollectionRecord& record, host::Kernel&, host::ComponentModel& model,
                       host::Collection& collection) {
  host::HostClasses& classes = model.Classes();
  if (record.label) collection.Label(*record.label);
  collection.Members(classes.NewCollectionMemberList());
  const host::CollectionMemberListPtr members = collection.Members();
  for (const MemberRecord& spec : record.members) {
    const host::CollectionMemberPtr member = classes.NewCollectionMember();
    member->MemberName(spec.name);
    member->SetReference(variables::NewReference(classes, spec.variable, host::ItemKind::Variable));
    member->Description(spec.description);
    member->Help(spec.help);
    if (members) members->Add(member);
  }
}

}  // namespace presentation
