#pragma once
// The light modes a pass serves, by index; "LIGHTMODE" tag values name them
// without regard to ASCII case.
#include <string_view>

namespace ZudadoDor
{
enum LightMode
{
    kLightModeAlways = 0,
    kLightModeVertex = 1,
    kLightModeVertexLM = 2,
    kLightModeVertexLMRGBM = 3,
    kLightModeForwardBase = 4,
    kLightModeForwardAdd = 5,
    kLightModePrepassBase = 6,
    kLightModePrepassFinal = 7,
    kLightModeShadowCaster = 8,
    kLightModeShadowCollector = 9,
    kLightModeCount = 10,
};

// "ALWAYS" ... "SHADOWCOLLECTOR"; null out of range.
const char* GetLightModeName(int index);
// The index of the name, or -1.
int FindLightMode(std::string_view name);
} // namespace ZudadoDor
