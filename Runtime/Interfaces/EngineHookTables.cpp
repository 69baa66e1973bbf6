#include "Runtime/Interfaces/EngineHookTables.h"

#include "Runtime/Base/MadeOnFirstUse.h"

namespace
{
// Never destroyed (see EngineHookTables.h).
constinit std::atomic<EngineHookTables*> gRunning{nullptr};
} // namespace

EngineHookTables& GetEngineHookTables() { return MadeOnFirstUse(gRunning); }

// Here rather than beside their tables: asked for many times a frame, they
// load the pointer in place.
EngineHooks& GetEngineHooks() { return MadeOnFirstUse(gRunning).engineHooks; }
GlobalCallbacks& GetGlobalCallbacks() { return MadeOnFirstUse(gRunning).globalCallbacks; }
