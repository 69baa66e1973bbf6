/*
 * Works out the colour space anew on each call and keeps no copy, so changed settings or a newly
 * installed hook count at once.
 */
#include "Runtime/Interfaces/ColorSpace.h"

#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Interfaces/EngineHooks.h"

int GetActiveColorSpace()
{
    const Object* settings = GetManagerPtrFromContext(ManagerContext::kPlayerSettings);
    if (settings == nullptr)
        return kUninitializedColorSpace;
    auto desired = GetEngineHooks().desiredColorSpace;
    return desired ? desired(*settings) : kGammaColorSpace;
}
