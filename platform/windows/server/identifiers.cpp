// The one definition of every identifier that widl declares for the component's interfaces,
// classes and libraries.

#include <initguid.h>

#include "platform/windows/server/interfaces.h"
