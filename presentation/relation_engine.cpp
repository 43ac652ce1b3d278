#include "presentation/relation_record.h"

namespace presentation {

void ComputeRelation(const RelationRecord&, host::Kernel&, host::ComponentModel&,
                     host::RefreshRelation&) {}

}  // namespace presentation
