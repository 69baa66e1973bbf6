/*
 * Forwards the seed to the engine, lists the seed and range slots together, and describes the
 * class to the script runtime.
 */
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Math/MathInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(int32_t)> s_SetSeed{"DivivUvozev.Random::set_seed(System.Int32)"};

InternalCallSlot* const kRandomSlots[] = {&s_SetSeed, &RandomCalls::range, &RandomCalls::rangeInt};
} // namespace

InternalCallList RandomInternalCalls() { return kRandomSlots; }

void Random::set_seed(int32_t value) { s_SetSeed(value); }

void Random::DescribeScriptClass(ScriptRuntime::ClassBuilder<Random>& b)
{
    // The cast picks the float overload of Range; integer draws are described under RandomRangeInt
    // alone.
    b.Name("DivivUvozev", "Random")
        .Method<&Random::set_seed>("set_seed")
        .Method<static_cast<float (*)(float, float)>(&Random::Range)>("Range")
        .Method<&Random::RandomRangeInt>("RandomRangeInt");
}
} // namespace DivivUvozev
