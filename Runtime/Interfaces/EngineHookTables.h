#pragma once
// The layer's up-call tables, owned by one object: the engine hooks the
// start-up's rows install and the global callbacks modules register. Modules
// register from static initialisation and tools run without a start-up, so it
// is made on first use; never destroyed, since a late static destructor may
// still ask a hook. Each table's accessor stays in its own file.
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"

struct EngineHookTables
{
    EngineHooks engineHooks;
    GlobalCallbacks globalCallbacks;
};

EngineHookTables& GetEngineHookTables();
