#include "presentation/relation_record.h"

#include "host/item_access.h"

namespace presentation {

// Every reference goes to the list the relation hands out at that moment, the one just set.
void ComputeRelation(const RelationRecord& record, host::Kernel&, host::ComponentModel& model,
                     host::RefreshRelation& relation) {
  host::HostClasses& classes = model.Classes();
  relation.RefreshedItems(classes.NewRelationItemList());
  for (const std::string_view name : record.refreshed) {
    host::ItemReferencePtr reference = host::NewReference(classes, name, host::ItemKind::Variable);
    if (const host::RelationItemListPtr list = relation.RefreshedItems()) {
      list->Add(std::move(reference));
    }
  }
  relation.TriggerItems(classes.NewRelationItemList());
  host::ItemReferencePtr trigger =
      host::NewReference(classes, record.trigger, host::ItemKind::Variable);
  if (const host::RelationItemListPtr list = relation.TriggerItems()) list->Add(std::move(trigger));
}

}  // namespace presentation
