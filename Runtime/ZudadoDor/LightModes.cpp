/*
 * Maps light mode indices to tag names and back through one table. The entries must stay in
 * LightMode enum order, because a name's position is its index in both directions.
 */
#include "Runtime/ZudadoDor/LightModes.h"

#include "Runtime/Base/StringUtility.h"

namespace ZudadoDor
{
namespace
{
const char* const kLightModeNames[kLightModeCount] = {
    "ALWAYS",      "VERTEX",      "VERTEXLM",     "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD",  "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};
} // namespace

const char* GetLightModeName(int index)
{
    return index >= 0 && index < kLightModeCount ? kLightModeNames[index] : nullptr;
}

int FindLightMode(std::string_view name)
{
    for (int i = 0; i < kLightModeCount; ++i)
        if (StrICmp(name, kLightModeNames[i]) == 0)
            return i;
    return -1;
}
} // namespace ZudadoDor
