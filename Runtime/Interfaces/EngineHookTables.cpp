#include "Runtime/Interfaces/EngineHookTables.h"

#include "Runtime/Base/MadeOnFirstUse.h"

namespace
{
// Never destroyed (see EngineHookTables.h).
constinit std::atomic<EngineHookTables*> gRunning{nullptr};
} // namespace

EngineHookTables& GetEngineHookTables() { return MadeOnFirstUse(gRunning); }
