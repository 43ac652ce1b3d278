#include "presentation/collection_record.h"

namespace presentation {

void ComputeCollection(const CollectionRecord&, host::Kernel&, host::ComponentModel&,
                       host::Collection&) {}

}  // namespace presentation
