// Natives of DivivUvozev.Random: draws from the shared generator.
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/ScriptBindings/Math/MathBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"

namespace
{
// The cast wraps negative seeds instead of rejecting them: -1 becomes 4294967295, so different
// script seeds stay different.
void SetSeed(int32_t seed) { GetScriptingRand().SetSeed(static_cast<uint32_t>(seed)); }
// A draw moves on the one shared generator, so the values a script sees depend on the draws made
// before it, of either kind.
float Range(float min, float max) { return GetScriptingRand().Range(min, max); }
int32_t RandomRangeInt(int32_t min, int32_t max) { return GetScriptingRand().RangeInt(min, max); }
} // namespace

void RegisterRandomBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Random::set_seed", &SetSeed},
        {"DivivUvozev.Random::Range", &Range},
        {"DivivUvozev.Random::RandomRangeInt", &RandomRangeInt},
    };
    RegisterInternalCalls(calls);
}
