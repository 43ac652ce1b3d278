#pragma once

// The component's two classes as COM objects: each implements its default interface and the
// host interface (both dual), over the component's own implementation.

#include <windows.h>

#include <objbase.h>

namespace platform::windows {

HRESULT CreateKernelInformationObject(REFIID iid, void** out);
HRESULT CreateDDDataModelObject(REFIID iid, void** out);

}  // namespace platform::windows
