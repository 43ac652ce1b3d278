#pragma once

// The life of the module a server's code is linked into: how many of its objects (class objects,
// component objects, pictures) and locks are alive. The module may be unloaded exactly when none
// is, since unloading would pull the code from under them.

namespace platform::server_lifetime {

void ObjectCreated();
void ObjectDestroyed();
void Lock();
// False, and no change, when no lock is held: a count below zero would let the module unload
// under a lock taken later.
bool Unlock();
bool CanUnload();

}  // namespace platform::server_lifetime
