#include "Runtime/Interfaces/ColorSpace.h"

#include "Runtime/Core/Objects/ManagerContext.h"

namespace
{
DesiredColorSpaceQuery gDesiredColorSpace = nullptr;
}

void SetDesiredColorSpaceQuery(DesiredColorSpaceQuery query) { gDesiredColorSpace = query; }

int GetActiveColorSpace()
{
    const Object* settings = GetManagerPtrFromContext(ManagerContext::kPlayerSettings);
    if (settings == nullptr)
        return kUninitializedColorSpace;
    return gDesiredColorSpace ? gDesiredColorSpace(*settings) : kGammaColorSpace;
}
