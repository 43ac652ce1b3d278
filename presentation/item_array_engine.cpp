#include "presentation/item_array_record.h"

namespace presentation {

void ComputeItemArray(const ItemArrayRecord&, host::Kernel&, host::ComponentModel&,
                      host::ItemArray&) {}

}  // namespace presentation
