#include "methods/method_record.h"

namespace methods {

void ComputeMethodAttributes(const MethodRecord&, host::Kernel&, host::ComponentModel&,
                             host::Method&) {}

void RunBody(const MethodRecord&, host::Kernel&, host::ComponentModel&, std::string_view,
             host::ObjectPtr&, bool&) {}

}  // namespace methods
