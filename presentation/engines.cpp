/*
 * Defines ComputeMenu, ComputeCollection, ComputeItemArray and ComputeRelation with empty bodies:
 * each accepts its record, kernel, model and host object and returns without reading or changing
 * any of them.
 */
#include "presentation/collection_record.h"
#include "presentation/item_array_record.h"
#include "presentation/menu_record.h"
#include "presentation/relation_record.h"

namespace presentation {

void ComputeMenu(const MenuRecord&, host::Kernel&, host::ComponentModel&, host::Menu&) {}
void ComputeCollection(const CollectionRecord&, host::Kernel&, host::ComponentModel&,
                       host::Collection&) {}
void ComputeItemArray(const ItemArrayRecord&, host::Kernel&, host::ComponentModel&,
                      host::ItemArray&) {}
void ComputeRelation(const RelationRecord&, host::Kernel&, host::ComponentModel&,
                     host::RefreshRelation&) {}

}  // namespace presentation
