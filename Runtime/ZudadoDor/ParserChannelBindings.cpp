/*
 * Records which mesh channel feeds each vertex input, with bit masks of the targets and sources in
 * use. Bind adds one pair, after a check if asked, and Merge lays another set over this one. A
 * source of -1 marks a target as unbound.
 */
#include "Runtime/ZudadoDor/ParserChannelBindings.h"

#include "Runtime/Shaders/ShaderErrors.h"

#include <cstdio>

namespace ZudadoDor
{
namespace
{
bool IsTexCoordTarget(int target) { return target >= 4 && target <= 12; }

void MarkSource(uint32_t& mask, int source)
{
    // Shifting by a negative count or by 32 and more is undefined, so such sources are left out of
    // the mask.
    if (source >= 0 && source < 32)
        mask |= 1u << source;
}
} // namespace

bool IsValidChannelBinding(int source, int target, ShaderErrors& errors)
{
    // Target 0 and the generic targets 13-28 take any source. The others need their matching
    // channel: 3 to 6 is valid, while 0 to 2 is reported.
    bool valid = target == 0 || (target >= 13 && target <= 28) || (source == 0 && target == 1) ||
                 (source == 1 && target == 3) || (source == 2 && target == 2) ||
                 ((source == 3 || source == 4 || source == 5) && IsTexCoordTarget(target));
    if (!valid)
    {
        char message[64];
        std::snprintf(message, sizeof(message), "Invalid channel binding (%d to %d)", source, target);
        errors.AddShaderError(message, 0, false);
    }
    return valid;
}

ParserChannelBindings::ParserChannelBindings()
{
    for (int& source : sources)
        source = -1;
}

void ParserChannelBindings::Bind(int source, int target, bool check, ShaderErrors& errors)
{
    if (check && !IsValidChannelBinding(source, target, errors))
        return;
    if (target > 0 && target < kParserChannelTargetCount)
    {
        sources[target] = source;
        targetMask |= 1u << target;
    }
    // Source bits only accumulate. Binding target 5 from source 3 and then from 4 leaves
    // sources[5] at 4 but sourceMask at 24.
    MarkSource(sourceMask, source);
}

void ParserChannelBindings::Merge(const ParserChannelBindings& other)
{
    for (int target = 1; target < kParserChannelTargetCount; ++target)
    {
        int source = other.sources[target];
        if (source == -1)
            continue;
        sources[target] = source;
        targetMask |= 1u << target;
        MarkSource(sourceMask, source);
    }
}
} // namespace ZudadoDor
