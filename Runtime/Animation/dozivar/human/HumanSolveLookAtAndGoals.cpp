/*
 * Aims spine, chest, neck, head and eyes at one look-at target, then pulls the limbs to their goal
 * positions and turns their end bones to the goal rotations. A turn is worked out from global
 * transforms, written to the bone's global rotation and carried back into its local one; bones
 * below it keep their old globals until ComputeGlobalChain refreshes them, so later stages refresh
 * a chain before reading it. Parents turn before children, and positions are solved before goal
 * rotations, because reaching changes the rotation an end bone hangs from.
 */
#include "Runtime/Animation/dozivar/human/HumanSolveLookAtAndGoals.h"


#include <algorithm>
#include <cmath>

namespace dozivar
{
namespace
{
// NaN gives 0.
float IKClamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

float IKLength4(const float4& v) { return std::sqrt(Dot(v, v)); }

// The unnormalised turn from `from` to `to` over four lanes: zero when
// either vanishes or they point opposite ways.
float4 IKShortestArc4(const float4& from, const float4& to)
{
    // With angle A between the inputs, xyz has length |from||to| sin A and w is |from||to|(1 + cos
    // A), which normalises to the half-angle form. From (1,0,0,0) to (0,1,0,0) gives (0,0,1,1), a
    // quarter turn about z.
    const float4 c = Cross3(from, to);
    return float4(c.x, c.y, c.z, std::sqrt(Dot(from, from) * Dot(to, to)) + Dot(from, to));
}

// A negative node answers false before the node array is indexed, so the index of a missing bone
// may be passed.
bool IKHasAxes(const Skeleton& skeleton, std::int32_t node)
{
    return node >= 0 && skeleton.m_Node[std::size_t(node)].m_AxesId >= 0;
}

// Between the eyes of the default pose carried by the head, or the head
// itself when an eye is missing.
float4 LookAtEyePoint(const Human& human, const xform& head)
{
    const std::int32_t left = human.m_HumanBoneIndex[kLeftEye];
    const std::int32_t right = human.m_HumanBoneIndex[kRightEye];
    if (left < 0 || right < 0 || human.m_SkeletonPose.IsNull())
        return head.t;
    const SkeletonPose& rest = *human.m_SkeletonPose;
    const float4 m = (rest.m_X[std::size_t(left)].t + rest.m_X[std::size_t(right)].t) * 0.5f;
    float4 eye = head.t + QuaternionRotate(head.q, head.s * m);
    // QuaternionRotate returns w as 0, so the fourth lane is carried through the head's transform
    // by hand.
    eye.w = head.t.w + head.s.w * m.w;
    return eye;
}

// The bone's global rotation turned by `turn`; its local rotation follows.
void TurnBoneGlobally(const Skeleton& skeleton, SkeletonPose& local, SkeletonPose& global, std::int32_t node,
                      const float4& turn)
{
    float4& q = global.m_X[std::size_t(node)].q;
    q = QuaternionNormalizeOrIdentity(QuaternionMul(turn, q));
    Skeleton::ComputeLocalRotationChain(skeleton, global, local, node, node);
}

// The look-at target brought within the turn the clamp weight allows from
// the head's look direction (its -y axis in the bone frame): at most
// (1 - clamp) x 180 degrees, so a full clamp keeps the current look. A larger
// turn keeps its axis and takes the largest allowed angle.
float4 ClampLookAtTarget(const Human& human, const SkeletonPose& global, std::int32_t head, const float4& target,
                         float clamp)
{
    const xform& h = global.m_X[std::size_t(head)];
    const float4 r = HumanBoneAddPostRotation(human, head, h.q);
    const float4 eye = LookAtEyePoint(human, h);
    const float4 d = target - eye;
    // The look vector gets the target's distance as its length, so turning it later yields a point
    // as far from the eye as the target was.
    const float4 look = QuaternionRotate(r, float4(0, -IKLength4(d), 0, 0));
    float4 q = QuaternionNormalizeOrIdentity(IKShortestArc4(look, d));
    if (q.w < 0)
        q = -q;
    // c is the cosine of half the allowed angle, comparable with q.w once q.w is not negative. A
    // clamp of 0.5 allows 90 degrees, so c is about 0.707; a 120 degree turn has w 0.5 and is cut
    // back, while a 60 degree turn has w 0.866 and passes.
    const float c = std::cos(((1.0f - clamp) * 180.0f) * 0.01745329238f * 0.5f);
    if (c > q.w)
    {
        const float axisLength = Length3(q);
        const float s = axisLength > 0 ? std::sqrt(std::max(0.0f, 1 - c * c)) / axisLength : 0.0f;
        q = float4(q.x * s, q.y * s, q.z * s, c);
    }
    float4 out = eye + QuaternionRotate(q, look);
    out.w = eye.w;
    return out;
}

// Skeleton node indices, negative for a missing bone. SolveLookAt guarantees spine and head; the
// chest, neck and eyes have to be tested before use.
struct LookAtNodes
{
    std::int32_t spine, chest, neck, head, eyes[2];
};

// AimRotation steps backwards along the axis, so these point opposite to the look: the head looks
// along its -y, an eye along its +x.
constexpr float4 kLookAtAxis(0, 1, 0, 0);
constexpr float4 kEyeAxis(-1, 0, 0, 0);

void TurnBodyToTarget(const Human& human, const LookAtNodes& n, SkeletonPose& local, SkeletonPose& global,
                      const float4& target, float weight)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    // The pivot is the spine or chest, but the line being aimed is the head's, so the body turns
    // just as far as the head's look needs.
    const auto aimFrom = [&](std::int32_t pivot, float w) {
        const xform& h = global.m_X[std::size_t(n.head)];
        const float4 r = HumanBoneAddPostRotation(human, n.head, h.q);
        const float4 turn =
            AimRotation(global.m_X[std::size_t(pivot)].t, h.t, r, kLookAtAxis, target, float4::Splat(w));
        TurnBoneGlobally(skeleton, local, global, pivot, turn);
    };
    // With a chest, the spine takes half the weight and the chest then applies the full weight to
    // what is left: a body weight of 0.8 gives 0.4, then 0.8.
    aimFrom(n.spine, n.chest >= 0 ? 0.5f * weight : weight);
    if (n.chest < 0)
        return;
    // The chest's aim reads the head and chest globals. Without this refresh it would correct the
    // error from before the spine turned and overshoot.
    Skeleton::ComputeGlobalChain(skeleton, local, global, n.head, n.spine);
    aimFrom(n.chest, weight);
}

void TurnHeadToTarget(const Human& human, const LookAtNodes& n, SkeletonPose& local, SkeletonPose& global,
                      const float4& target, float weight)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    Skeleton::ComputeGlobalChain(skeleton, local, global, n.head, n.spine);
    const auto eyeAim = [&](std::int32_t pivot, float w) {
        const xform h = global.m_X[std::size_t(n.head)];
        const float4 r = HumanBoneAddPostRotation(human, n.head, h.q);
        const float4 pivotPoint = pivot == n.head ? h.t : global.m_X[std::size_t(pivot)].t;
        return AimRotation(pivotPoint, LookAtEyePoint(human, h), r, kLookAtAxis, target, float4::Splat(w));
    };
    // The neck gets half the head weight and the head its square in each of three passes: 0.6
    // gives 0.3 and 0.36. Repeating helps because the eye point moves as the head turns about its
    // own origin, so one turn does not settle the aim.
    if (n.neck >= 0)
        TurnBoneGlobally(skeleton, local, global, n.neck, eyeAim(n.neck, 0.5f * weight));
    // The head reads its transform as the neck turn left it: each iteration
    // refreshes it for the next one.
    for (int i = 0; i < 3; ++i)
    {
        TurnBoneGlobally(skeleton, local, global, n.head, eyeAim(n.head, weight * weight));
        Skeleton::ComputeGlobalChain(skeleton, local, global, n.head, n.head);
    }
}

void TurnEyesToTarget(const Human& human, const LookAtNodes& n, SkeletonPose& local, SkeletonPose& global,
                      const float4& target, float weight)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    for (const std::int32_t eye : n.eyes)
    {
        // Eyes are handled separately, so one that is missing or has no axes does not stop the
        // other.
        if (!IKHasAxes(skeleton, eye))
            continue;
        Skeleton::ComputeGlobalChain(skeleton, local, global, eye, n.spine);
        const xform& x = global.m_X[std::size_t(eye)];
        const float4 r = HumanBoneAddPostRotation(human, eye, x.q);
        // Pivot and end are the same point, so the eye turns in place and a weight of 1 puts the
        // target on its look axis.
        TurnBoneGlobally(skeleton, local, global, eye, AimRotation(x.t, x.t, r, kEyeAxis, target, float4::Splat(weight)));
    }
}

void SolveLookAt(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const auto node = [&](HumanBone bone) { return human.m_HumanBoneIndex[bone]; };
    const LookAtNodes n{node(kSpine), node(kChest), node(kNeck), node(kHead), {node(kLeftEye), node(kRightEye)}};
    if (n.spine < 0 || !IKHasAxes(skeleton, n.head))
        return;
    const float4& weights = pose.m_LookAtWeight;
    float4 target = pose.m_LookAtPosition;
    // The weight lanes are x clamp, y body, z head and w eyes. The clamp has to come first: it
    // measures from the head's orientation on entry, and the later stages share the target it
    // yields.
    if (const float clamp = IKClamp01(weights.x); clamp > 0)
        target = ClampLookAtTarget(human, global, n.head, target, clamp);
    if (const float body = IKClamp01(weights.y); body > 0)
        TurnBodyToTarget(human, n, local, global, target, body);
    if (const float head = IKClamp01(weights.z); head > 0)
        TurnHeadToTarget(human, n, local, global, target, head);
    if (const float eyes = IKClamp01(weights.w); eyes > 0)
        TurnEyesToTarget(human, n, local, global, target, eyes);
}

struct LimbNodes
{
    std::int32_t end, top, middle;
};

// -1 in every field when a bone of the limb (or the hips) is missing.
LimbNodes LimbNodesOf(const Human& human, std::uint32_t goal)
{
    const HumanBone* bones = kLimbGoalBones[goal];
    const LimbNodes nodes{human.m_HumanBoneIndex[bones[0]], human.m_HumanBoneIndex[bones[1]],
                          human.m_HumanBoneIndex[bones[2]]};
    // The hips are required as well because both reach functions refresh the limb's globals from
    // there down.
    if (nodes.end < 0 || nodes.top < 0 || nodes.middle < 0 || human.m_HumanBoneIndex[kHips] < 0)
        return {-1, -1, -1};
    return nodes;
}

void ReachGoalPosition(const Human& human, std::uint32_t goal, const HumanGoal& g, SkeletonPose& local,
                       SkeletonPose& global)
{
    const LimbNodes n = LimbNodesOf(human, goal);
    if (n.end < 0)
        return;
    const Skeleton& skeleton = *human.m_Skeleton;
    Skeleton::ComputeGlobalChain(skeleton, local, global, n.end, human.m_HumanBoneIndex[kHips]);
    const float weight = IKClamp01(g.m_WeightT);
    const float4 end = global.m_X[std::size_t(n.end)].t;
    // Stretching works toward a target already moved by the weight, whereas the two-bone solve
    // below takes the full goal and the weight separately.
    const float4 target = end + (g.m_X.t - end) * weight;
    const float stretch = weight * (goal < kLeftHandGoal ? human.m_LegStretch : human.m_ArmStretch);
    Skeleton::StretchTwoBoneChain(skeleton, n.top, n.middle, n.end, target, float4::Splat(stretch), local, global);
    Skeleton::ComputeGlobalChain(skeleton, local, global, n.end, n.top);
    Skeleton::SolveTwoBoneIK(skeleton, n.top, n.middle, n.end, g.m_X.t, weight, local, global);
}

void ReachGoalRotation(const Human& human, std::uint32_t goal, const HumanGoal& g, SkeletonPose& local,
                       SkeletonPose& global, SkeletonPose& workspace)
{
    const LimbNodes n = LimbNodesOf(human, goal);
    // This also covers an incomplete limb, whose end index is -1.
    if (!IKHasAxes(*human.m_Skeleton, n.end))
        return;
    Skeleton::ComputeGlobalChain(*human.m_Skeleton, local, global, n.end, human.m_HumanBoneIndex[kHips]);
    // Current and goal rotations are blended with the bone's post rotation included; it is removed
    // again before the result is handed on.
    const float4 current = HumanBoneAddPostRotation(human, n.end, global.m_X[std::size_t(n.end)].q);
    // The goal taken into the current rotation's hemisphere (+0 keeps it).
    const float4 wanted = std::signbit(Dot(current, g.m_X.q)) ? -g.m_X.q : g.m_X.q;
    const float4 blended = QuaternionNormalizeOrIdentity(current + (wanted - current) * IKClamp01(g.m_WeightR));
    SetLimbEndRotation(human, HumanBoneRemovePostRotation(human, n.end, blended), LimbGoal(goal), local, global,
                       workspace);
}
} // namespace

float4 AimRotation(const float4& pivot, const float4& end, const float4& rotation, const float4& axis,
                   const float4& target, const float4& weight)
{
    const float d = IKLength4(target - end);
    // The aimed point relative to the pivot. With pivot and end at the origin, identity rotation,
    // axis (-1,0,0) and target (0,2,0), it is (2,0,0) and the full turn is 90 degrees about z.
    // Weighting scales only xyz, so 0.5 gives about 53 degrees, not 45.
    float4 aimed = end - QuaternionRotate(rotation, axis * d) - pivot;
    aimed.w = end.w - d * axis.w - pivot.w;
    const float4 wanted = target - pivot;
    // Only the z lane of the weight is read.
    return WeightQuaternion(QuaternionNormalizeOrIdentity(IKShortestArc4(aimed, wanted)), weight.z);
}

void HumanSolveLookAtAndGoals(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                              SkeletonPose& workspace)
{
    SolveLookAt(human, pose, local, global);
    for (std::uint32_t goal = 0; goal < kLimbGoalCount; ++goal)
        if (pose.m_GoalArray[goal].m_WeightT > 0)
            ReachGoalPosition(human, goal, pose.m_GoalArray[goal], local, global);
    // This pass writes the end and middle bones' new rotations to the local pose alone, so the
    // global pose does not hold them on return.
    for (std::uint32_t goal = 0; goal < kLimbGoalCount; ++goal)
        if (pose.m_GoalArray[goal].m_WeightR > 0)
            ReachGoalRotation(human, goal, pose.m_GoalArray[goal], local, global, workspace);
}
} // namespace dozivar
