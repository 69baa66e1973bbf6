/*
 * Copies and blends root motion records field group by field group. Each operation first turns the
 * two flags and the body mask into a set of taken groups, then runs one small function over the
 * transforms of those groups. The gravity weight is no transform, so every operation handles it
 * apart, together with the delta group. The weighted sum resets the whole output first, while the
 * copy, additive and override forms leave fields of groups not taken as they were.
 */
#include "Runtime/Animation/dozivar/animation/RootMotionOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dozivar
{
namespace
{
struct RootMotionGroups
{
    bool delta, motion, previousBody, target;
};

// A human whose mask has the root bit takes delta and target even with the root-motion flag off,
// but the motion group follows that flag alone.
RootMotionGroups TakenRootMotionGroups(bool rootMotion, bool human, const HumanPoseMask& mask)
{
    const bool root = human && HumanPoseMaskTest(mask, kMaskRootIndex);
    return RootMotionGroups{rootMotion || root, rootMotion, human && HumanPoseMaskHasLegMuscles(mask), root};
}

// Calls f(member) for every transform of every taken group.
template<class F> void ForEachTakenXform(const RootMotionGroups& groups, F f)
{
    if (groups.delta)
        f(&RootMotionOutput::m_DX);
    if (groups.motion)
    {
        f(&RootMotionOutput::m_MotionX);
        f(&RootMotionOutput::m_MotionStartX);
        f(&RootMotionOutput::m_MotionStopX);
    }
    if (groups.previousBody)
    {
        f(&RootMotionOutput::m_PrevRootX);
        f(&RootMotionOutput::m_PrevLeftFootX);
        f(&RootMotionOutput::m_PrevRightFootX);
    }
    if (groups.target)
        f(&RootMotionOutput::m_TargetX);
}

// What a blend writes into a field before summing (rotations zero too).
const xform kClearedXform{float4(0, 0, 0, 0), float4(0, 0, 0, 0), float4(1, 1, 1, 1)};
} // namespace

// The shared records are function statics, so the returned pointer stays valid and must not be
// freed. Only its previous body and target match the record; its other fields are not compared.
// The test is on bytes, so a -0.0 where the shared record has 0.0 gives null.
const RootMotionOutput* SharedBodyGroupsOf(const RootMotionOutput& record)
{
    static const RootMotionOutput kIdentity;
    static const RootMotionOutput kCleared = [] {
        RootMotionOutput cleared;
        for (xform* x : {&cleared.m_PrevRootX, &cleared.m_PrevLeftFootX, &cleared.m_PrevRightFootX, &cleared.m_TargetX})
            *x = kClearedXform;
        return cleared;
    }();
    const auto body = [](const RootMotionOutput& x) { return reinterpret_cast<const char*>(&x) + kBodyGroupsBegin; };
    for (const RootMotionOutput* shared : {&kIdentity, &kCleared})
        if (std::memcmp(body(record), body(*shared), kBodyGroupsEnd - kBodyGroupsBegin) == 0)
            return shared;
    return nullptr;
}

void CopyRootMotionOutput(RootMotionOutput& destination, const RootMotionOutput& source, bool rootMotion, bool human,
                          const HumanPoseMask& mask)
{
    const RootMotionGroups groups = TakenRootMotionGroups(rootMotion, human, mask);
    ForEachTakenXform(groups, [&](xform RootMotionOutput::*x) { destination.*x = source.*x; });
    if (groups.delta)
        destination.m_GravityWeight = source.m_GravityWeight;
}

void BlendRootMotionOutputs(RootMotionOutput& output, const RootMotionOutput* const* sources, const float* weights,
                            std::uint32_t count, bool rootMotion, bool human, const HumanPoseMask& mask)
{
    const RootMotionGroups groups = TakenRootMotionGroups(rootMotion, human, mask);
    // The output is cleared before any source is read, so it must not be one of the sources.
    for (xform RootMotionOutput::*x : {&RootMotionOutput::m_DX, &RootMotionOutput::m_MotionX,
                                       &RootMotionOutput::m_MotionStartX, &RootMotionOutput::m_MotionStopX,
                                       &RootMotionOutput::m_PrevRootX, &RootMotionOutput::m_PrevLeftFootX,
                                       &RootMotionOutput::m_PrevRightFootX, &RootMotionOutput::m_TargetX})
        output.*x = kClearedXform;
    output.m_GravityWeight = 0;

    float sum = 0;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const float w = weights[i];
        const RootMotionOutput& source = *sources[i];
        sum += w;
        ForEachTakenXform(groups, [&](xform RootMotionOutput::*x) {
            xform& out = output.*x;
            const xform& in = source.*x;
            out.t += in.t * w;
            // q and -q are the same rotation, so a source in the opposite hemisphere is subtracted
            // instead of cancelling the sum. For the first source the sum is still zero, the dot
            // is 0 and the weight keeps its sign. Scale is not blended and stays 1.
            out.q += in.q * (Dot(out.q, in.q) < 0 ? -w : w);
        });
        if (groups.delta)
            output.m_GravityWeight += w * source.m_GravityWeight;
    }
    // Weights 0.3 and 0.2 leave 0.5 for the identity; a sum above 1 leaves none. With no sources
    // the share is 1 and taken rotations come out as the identity.
    const float identityShare = std::clamp(1.0f - sum, 0.0f, 1.0f);
    ForEachTakenXform(groups, [&](xform RootMotionOutput::*x) {
        xform& out = output.*x;
        out.q = QuaternionNormalizeOrIdentity(out.q + float4(0, 0, 0, identityShare));
    });
    // Unlike the translations, this is a true average: gravity weights 1 and 0 at 0.3 and 0.2 give
    // 0.3 / 0.5 = 0.6. A sum of zero skips the division.
    if (groups.delta && sum > 0)
        output.m_GravityWeight /= sum;
}

void BlendRootMotionOutputAdditive(RootMotionOutput& output, const RootMotionOutput& source, float weight,
                                   bool rootMotion, bool human, const HumanPoseMask& mask)
{
    const RootMotionGroups groups = TakenRootMotionGroups(rootMotion, human, mask);
    ForEachTakenXform(groups, [&](xform RootMotionOutput::*x) {
        // The order of the product matters: the weighted source is applied in the frame of what
        // the output already holds, as a child under its parent.
        output.*x = XformMul(output.*x, XformWeight(source.*x, weight));
    });
    if (groups.delta)
        output.m_GravityWeight += source.m_GravityWeight * weight;
}

void BlendRootMotionOutputOverride(RootMotionOutput& output, const RootMotionOutput& source, float weight,
                                   bool rootMotion, bool human, const HumanPoseMask& mask)
{
    // Written as a negated test so that NaN also takes the copy; weight >= 1 would let it through
    // to the blend.
    if (!(weight < 1.0f))
        return CopyRootMotionOutput(output, source, rootMotion, human, mask);
    const RootMotionGroups groups = TakenRootMotionGroups(rootMotion, human, mask);
    const float4 w = float4::Splat(weight);
    ForEachTakenXform(groups, [&](xform RootMotionOutput::*x) { output.*x = XformBlend(output.*x, source.*x, w); });
    // An output at 0 and a source at 1 with weight 0.25 give 0.25.
    if (groups.delta)
        output.m_GravityWeight += (source.m_GravityWeight - output.m_GravityWeight) * weight;
}
} // namespace dozivar
