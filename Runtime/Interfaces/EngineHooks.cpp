#include "Runtime/Interfaces/EngineHooks.h"

EngineHooks& GetEngineHooks()
{
    static EngineHooks hooks;
    return hooks;
}
