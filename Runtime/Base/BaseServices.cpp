#include "Runtime/Base/BaseServices.h"

#include "Runtime/Base/MadeOnFirstUse.h"

namespace
{
// Readable without a lock: the log asks for it on every line. Never
// destroyed (see BaseServices.h).
constinit std::atomic<BaseServices*> gRunning{nullptr};
} // namespace

BaseServices& GetBaseServices() { return MadeOnFirstUse(gRunning); }

// Here rather than beside its table: asked for on paths that run every frame,
// it loads the pointer in place.
BaseHooks& GetBaseHooks() { return MadeOnFirstUse(gRunning).hooks; }
