/*
 * Hands out the hooks inside the one shared tables object.
 */
#include "Runtime/Interfaces/EngineHooks.h"

#include "Runtime/Interfaces/EngineHookTables.h"

EngineHooks& GetEngineHooks() { return GetEngineHookTables().engineHooks; }
