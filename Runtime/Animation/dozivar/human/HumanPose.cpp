/*
 * Copies, combines, blends and mirrors human poses muscle by muscle and transform by transform.
 * Most operations share two walks: ForEachMuscle over the body and hand muscles, and a loop over
 * PoseTransform for the root and the four goals. Both supply the mask bit of each item, so masked
 * and unmasked operations visit the same data in the same way. Muscles are combined as plain
 * numbers, while the transforms need quaternion arithmetic.
 */
#include "Runtime/Animation/dozivar/human/HumanPose.h"

#include <algorithm>
#include <utility>

namespace dozivar
{
namespace
{
constexpr std::uint32_t kPoseTransformCount = 1 + kHumanGoalCount;
// Each side's muscles are contiguous and the sides adjoin: legs 18-25 and 26-33, arms 34-42 and
// 43-51. The leg mask test and the mirroring rely on this layout.
constexpr std::uint32_t kLegMuscleStart = 18, kRightLegMuscleStart = 26, kLegMuscleCount = 8;
constexpr std::uint32_t kArmMuscleStart = 34, kRightArmMuscleStart = 43, kArmMuscleCount = 9;

// Transform 0 is the root, 1-4 the goals; their mask bits follow the same
// order (bit 0, then 53-56).
xform& PoseTransform(HumanPose& pose, std::uint32_t i) { return i == 0 ? pose.m_RootX : pose.m_GoalArray[i - 1].m_X; }
const xform& PoseTransform(const HumanPose& pose, std::uint32_t i)
{
    return i == 0 ? pose.m_RootX : pose.m_GoalArray[i - 1].m_X;
}
std::uint32_t TransformMaskBit(std::uint32_t i) { return i == 0 ? kMaskRootIndex : kMaskGoalStartIndex + i - 1; }

// Calls f(out value, in value...) over the 52 body muscles and both hands'.
template<class F> void ForEachMuscle(HumanPose& out, F f)
{
    // f gets a reference to the output muscle, its index in its own array, its mask bit and a
    // pointer to the member that holds it. That last argument picks the MuscleOf overload that
    // reads the same muscle from an input pose.
    for (std::uint32_t i = 0; i < kHumanMuscleCount; ++i)
        f(out.m_DoFArray[i], i, kMaskDoFStartIndex + i, &HumanPose::m_DoFArray);
    // All 20 muscles of a hand share one mask bit. The other fields of a hand pose, such as
    // m_GrabX and m_Override, are not visited, so the operations here leave them unchanged.
    for (std::uint32_t i = 0; i < kHandMuscleCount; ++i)
    {
        f(out.m_LeftHandPose.m_DoFArray[i], i, kMaskLeftHandIndex, &HumanPose::m_LeftHandPose);
        f(out.m_RightHandPose.m_DoFArray[i], i, kMaskRightHandIndex, &HumanPose::m_RightHandPose);
    }
}

float MuscleOf(const HumanPose& pose, std::uint32_t i, staticvector<float, kHumanMuscleCount> HumanPose::*)
{
    return pose.m_DoFArray[i];
}
float MuscleOf(const HumanPose& pose, std::uint32_t i, HandPose HumanPose::*hand) { return (pose.*hand).m_DoFArray[i]; }

float4 ScaledQuaternionSum(const float4& sum, const float4& q, float weight)
{
    // q and -q are the same rotation, but adding them would cancel out. Flipping the one that
    // points away from the sum keeps the blend on the shorter way round.
    return Dot(sum, q) < 0 ? sum - q * weight : sum + q * weight;
}

void SwapRange(staticvector<float, kHumanMuscleCount>& muscles, std::uint32_t a, std::uint32_t b, std::uint32_t count)
{
    // The two ranges must not overlap.
    std::swap_ranges(muscles.begin() + a, muscles.begin() + a + count, muscles.begin() + b);
}
} // namespace

bool HumanPoseMaskHasLegMuscles(const HumanPoseMask& mask)
{
    // All 16 leg muscles, 18 to 33, must be in the mask; a single one missing gives false.
    for (std::uint32_t m = kLegMuscleStart; m < kLegMuscleStart + 2 * kLegMuscleCount; ++m)
        if (!HumanPoseMaskTest(mask, kMaskDoFStartIndex + m))
            return false;
    return true;
}

void HumanPoseClear(HumanPose& pose)
{
    for (std::uint32_t i = 0; i < kPoseTransformCount; ++i)
        PoseTransform(pose, i) = xform();
    ForEachMuscle(pose, [](float& value, auto...) { value = 0; });
}

void HumanPoseCopy(HumanPose& out, const HumanPose& in, bool musclesOnly)
{
    ForEachMuscle(out, [&in](float& value, std::uint32_t i, std::uint32_t, auto part) { value = MuscleOf(in, i, part); });
    // The root and the goals of the output then keep their former values.
    if (musclesOnly)
        return;
    for (std::uint32_t i = 0; i < kPoseTransformCount; ++i)
        PoseTransform(out, i) = PoseTransform(in, i);
}

void HumanPoseMaskedCopy(HumanPose& out, const HumanPose& in, const HumanPoseMask& mask)
{
    if (mask == FullHumanPoseMask())
        return HumanPoseCopy(out, in);
    ForEachMuscle(out, [&](float& value, std::uint32_t i, std::uint32_t bit, auto part) {
        // What the mask leaves out is reset to 0 or to a default transform, unlike in
        // HumanPoseOverrideBlend, which keeps the old value.
        value = HumanPoseMaskTest(mask, bit) ? MuscleOf(in, i, part) : 0.0f;
    });
    for (std::uint32_t i = 0; i < kPoseTransformCount; ++i)
        PoseTransform(out, i) = HumanPoseMaskTest(mask, TransformMaskBit(i)) ? PoseTransform(in, i) : xform();
}

void HumanPoseAdd(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    for (std::uint32_t i = 0; i < kPoseTransformCount; ++i)
        PoseTransform(out, i) = XformMul(PoseTransform(a, i), PoseTransform(b, i));
    ForEachMuscle(out, [&](float& value, std::uint32_t i, std::uint32_t, auto part) {
        value = MuscleOf(a, i, part) + MuscleOf(b, i, part);
    });
}

void HumanPoseSub(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    for (std::uint32_t i = 0; i < kPoseTransformCount; ++i)
    {
        const xform& x = PoseTransform(a, i);
        const xform& reference = PoseTransform(b, i);
        // The difference is expressed in the reference's frame: its inverse rotation is applied to
        // the offset and multiplies the rotation from the left.
        const float4 inverse = QuaternionConjugate(reference.q);
        // Built in a local so that the output may be the same pose as either input. The scale is
        // not computed and keeps its default.
        xform delta;
        delta.t = QuaternionRotate(inverse, x.t - reference.t);
        delta.q = QuaternionNormalizeOrIdentity(QuaternionMul(inverse, x.q));
        PoseTransform(out, i) = delta;
    }
    ForEachMuscle(out, [&](float& value, std::uint32_t i, std::uint32_t, auto part) {
        value = MuscleOf(a, i, part) - MuscleOf(b, i, part);
    });
}

void HumanPoseWeight(HumanPose& out, const HumanPose& in, float weight)
{
    for (std::uint32_t i = 0; i < kPoseTransformCount; ++i)
        PoseTransform(out, i) = XformWeight(PoseTransform(in, i), weight);
    ForEachMuscle(out, [&](float& value, std::uint32_t i, std::uint32_t, auto part) {
        value = MuscleOf(in, i, part) * weight;
    });
}

void HumanPoseBlend(HumanPose& out, const HumanPose* const* poses, const float* weights, std::uint32_t count)
{
    // Rotation and scale have to start at zero as well, since the loop adds to them. The output is
    // cleared before the inputs are read, so it must not be one of the poses.
    const xform zero{float4(), float4(), float4()};
    for (std::uint32_t i = 0; i < kPoseTransformCount; ++i)
        PoseTransform(out, i) = zero;
    ForEachMuscle(out, [](float& value, auto...) { value = 0; });

    float total = 0;
    for (std::uint32_t p = 0; p < count; ++p)
    {
        const HumanPose& pose = *poses[p];
        const float w = weights[p];
        total += w;
        ForEachMuscle(out, [&](float& value, std::uint32_t i, std::uint32_t, auto part) {
            value += w * MuscleOf(pose, i, part);
        });
        for (std::uint32_t i = 0; i < kPoseTransformCount; ++i)
        {
            xform& sum = PoseTransform(out, i);
            const xform& x = PoseTransform(pose, i);
            sum.t += x.t * w;
            sum.q = ScaledQuaternionSum(sum.q, x.q, w);
            sum.s += x.s * w;
        }
    }
    // Weights that sum to less than 1 are filled up with the identity rotation: one pose at 0.25
    // leaves 0.75 to add to w. With no poses, the rotations become the identity. Totals above 1
    // add nothing, as normalizing removes the excess.
    const float rest = std::clamp(1 - total, 0.0f, 1.0f);
    for (std::uint32_t i = 0; i < kPoseTransformCount; ++i)
    {
        float4& q = PoseTransform(out, i).q;
        q = QuaternionNormalizeOrIdentity(q + float4(0, 0, 0, rest));
    }
}

void HumanPoseOverrideBlend(HumanPose& out, const HumanPose& in, float weight, const HumanPoseMask& mask)
{
    // Written as a negated comparison so that a NaN weight also returns here and leaves the output
    // unchanged.
    if (!(weight > 0))
        return;
    // From weight 1 on, the input is copied exactly, with no rounding from the blend and no
    // overshoot. Below that, a value of 0.2 blended with 0.6 at weight 0.25 gives 0.15 + 0.15 =
    // 0.3.
    const bool whole = weight >= 1;
    ForEachMuscle(out, [&](float& value, std::uint32_t i, std::uint32_t bit, auto part) {
        if (HumanPoseMaskTest(mask, bit))
            value = whole ? MuscleOf(in, i, part) : (1 - weight) * value + weight * MuscleOf(in, i, part);
    });
    for (std::uint32_t i = 0; i < kPoseTransformCount; ++i)
    {
        if (!HumanPoseMaskTest(mask, TransformMaskBit(i)))
            continue;
        xform& x = PoseTransform(out, i);
        x = whole ? PoseTransform(in, i) : XformBlend(x, PoseTransform(in, i), float4::Splat(weight));
    }
}

void HumanPoseAdditiveBlend(HumanPose& out, const HumanPose& in, float weight, const HumanPoseMask& mask)
{
    if (!(weight > 0))
        return;
    ForEachMuscle(out, [&](float& value, std::uint32_t i, std::uint32_t bit, auto part) {
        // The weight has no upper limit here: at 2 the input is added twice over.
        if (HumanPoseMaskTest(mask, bit))
            value += MuscleOf(in, i, part) * weight;
    });
    for (std::uint32_t i = 0; i < kPoseTransformCount; ++i)
    {
        if (!HumanPoseMaskTest(mask, TransformMaskBit(i)))
            continue;
        xform& x = PoseTransform(out, i);
        // The weighted input goes on the right, so it is applied in the frame of the current
        // transform.
        x = XformMul(x, XformWeight(PoseTransform(in, i), weight));
    }
}

void HumanPoseMirror(HumanPose& pose)
{
    // Centre-line muscles: front-back, nod, down-up and close keep their
    // sign; left-right, tilt, turn, twist and in-out change it.
    constexpr float kCentreSigns[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    for (std::uint32_t m = 0; m < 18; ++m)
        pose.m_DoFArray[m] *= kCentreSigns[m];
    // The limbs change sides without a change of sign, unlike the centre-line muscles.
    SwapRange(pose.m_DoFArray, kArmMuscleStart, kRightArmMuscleStart, kArmMuscleCount);
    SwapRange(pose.m_DoFArray, kLegMuscleStart, kRightLegMuscleStart, kLegMuscleCount);

    // Goals 0 and 1 are the feet, 2 and 3 the hands; each pair trades places before its transforms
    // are reflected.
    std::swap(pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
    std::swap(pose.m_GoalArray[2].m_X, pose.m_GoalArray[3].m_X);
    for (std::uint32_t g = 0; g < kHumanGoalCount; ++g)
    {
        xform& x = pose.m_GoalArray[g].m_X;
        x.t.x = -x.t.x;
        // Reflecting across x negates a quaternion's y and z. The goals also need a half turn,
        // about y for the feet and about z for the hands, so an identity foot rotation becomes (0,
        // 1, 0, 0). Mirroring again reflects that to (0, -1, 0, 0), and the second half turn
        // brings back the identity.
        const float4 halfTurn = g < 2 ? float4(0, 1, 0, 0) : float4(0, 0, 1, 0);
        x.q = QuaternionNormalizeOrIdentity(QuaternionMul(float4(x.q.x, -x.q.y, -x.q.z, x.q.w), halfTurn));
    }
    // The root gets the same reflection, but no half turn.
    pose.m_RootX.t.x = -pose.m_RootX.t.x;
    pose.m_RootX.q = float4(pose.m_RootX.q.x, -pose.m_RootX.q.y, -pose.m_RootX.q.z, pose.m_RootX.q.w);
    std::swap(pose.m_LeftHandPose.m_DoFArray, pose.m_RightHandPose.m_DoFArray);
}
} // namespace dozivar
