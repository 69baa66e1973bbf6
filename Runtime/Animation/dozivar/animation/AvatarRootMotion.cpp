/*
 * Moves the avatar's world transform by an evaluation's delta and takes the motion back out of the
 * root-motion bone's values. RemoveRootMotionFromValues keeps a bone record in the controller
 * workspace, reads it again when the bindings bring another index array, and edits the values
 * directly for a two-node chain. Other chains go through read, global, re-root, local and write
 * steps on two poses borrowed from the workspace, which each such pass overwrites. Values change
 * in place, so removing twice takes the motion out twice.
 */
#include "Runtime/Animation/dozivar/animation/AvatarRootMotion.h"

#include "Runtime/Animation/dozivar/animation/ControllerWorkspace.h"
#include "Runtime/Animation/dozivar/human/Human.h"
#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace dozivar
{
namespace
{
// The {position, rotation, scale} value indices of chain node a's avatar node.
const std::int32_t* ChainNodeBindings(const AnimatorEvaluationBindings& bindings, std::int32_t a, std::int32_t& avatarNode)
{
    // The indices lie in threes by avatar node, not by chain node: a chain node standing for
    // avatar node 4 has its three at elements 12 to 14.
    const AvatarConstant& avatar = *bindings.m_AvatarConstant;
    avatarNode = avatar.m_RootMotionSkeletonIndexArray[a];
    return bindings.m_SkeletonBindingIndices + 3 * avatarNode;
}
bool IsFinite4(const float4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}
} // namespace

bool RefuseNonFiniteRootMotion(RootMotionOutput& motion)
{
    // All twelve lanes count, w included, and one bad lane discards the whole delta.
    // EvaluateAvatarRoot composes each delta onto the last result, so a single NaN would carry
    // over into later transforms.
    const xform& d = motion.m_DX;
    if (IsFinite4(d.t) && IsFinite4(d.q) && IsFinite4(d.s))
        return true;
    motion.m_DX = xform();
    return false;
}

void EvaluateAvatarRoot(const AvatarConstant& avatar, const EvaluationInput&, const EvaluationOutput& output,
                        AvatarMemory& memory, EvaluationWorkspace&)
{
    if (!HasMotion(avatar) || output.m_RootMotion == nullptr)
        return;
    // A copy, so the human scale leaves the output's own delta as it was.
    xform delta = output.m_RootMotion->m_DX;
    if (IsHumanoid(avatar))
        delta.t = delta.t * avatar.m_Human->m_Scale;
    // The delta stands on the right and so is taken in the avatar's own frame: a step forward
    // follows its present heading.
    memory.m_AvatarX = XformMul(memory.m_AvatarX, delta);
}

void ReadChainPoseFromValues(const AnimatorEvaluationBindings& bindings, const ValueArray& values, SkeletonPose& local,
                             std::int32_t node, std::int32_t stop)
{
    // The stop node itself is left alone, and a negative node ends the climb past the chain's top.
    // The recursion ends because a parent's index is below its child's, which ValidateSkeleton
    // checks.
    if (node == stop || node < 0)
        return;
    const Skeleton& chain = *bindings.m_AvatarConstant->m_RootMotionSkeleton;
    ReadChainPoseFromValues(bindings, values, local, chain.m_Node[node].m_ParentId, stop);
    std::int32_t c = 0;
    const std::int32_t* index = ChainNodeBindings(bindings, node, c);
    // The local pose is indexed by chain node, the default pose by avatar node c. Each part falls
    // back alone: indices {5, -1, -1} take the position from value 5, and rotation and scale from
    // the default pose.
    const xform& fallback = bindings.m_AvatarConstant->m_AvatarSkeletonPose->m_X[c];
    xform& x = local.m_X[node];
    x.t = index[0] != -1 ? values.m_PositionValues[std::size_t(index[0])] : fallback.t;
    x.q = index[1] != -1 ? values.m_QuaternionValues[std::size_t(index[1])] : fallback.q;
    x.s = index[2] != -1 ? values.m_ScaleValues[std::size_t(index[2])] : fallback.s;
}

void WriteChainPoseToValues(const AnimatorEvaluationBindings& bindings, const SkeletonPose& local, ValueArray& values,
                            std::int32_t node, std::int32_t stop)
{
    if (node == stop || node < 0)
        return;
    const Skeleton& chain = *bindings.m_AvatarConstant->m_RootMotionSkeleton;
    WriteChainPoseToValues(bindings, local, values, chain.m_Node[node].m_ParentId, stop);
    std::int32_t c = 0;
    const std::int32_t* index = ChainNodeBindings(bindings, node, c);
    const xform& x = local.m_X[node];
    // Unbound parts are dropped, so a default taken in by ReadChainPoseFromValues does not land in
    // the values.
    if (index[0] != -1)
        values.m_PositionValues[std::size_t(index[0])] = x.t;
    if (index[1] != -1)
        values.m_QuaternionValues[std::size_t(index[1])] = x.q;
    if (index[2] != -1)
        values.m_ScaleValues[std::size_t(index[2])] = x.s;
}

namespace
{
bool IsRootAndChild(const Skeleton& chain)
{
    return chain.m_Count == 2 && chain.m_Node[0].m_ParentId == -1 && chain.m_Node[1].m_ParentId == 0;
}

// XformMulTranslation(xform(), t). With finite lanes the two products by
// the identity rotation only turn -0 into +0: t + 0 in each lane, w 0. An
// infinite or NaN lane spreads NaN through them, so it takes the products.
float4 IdentityMulTranslation(const float4& t)
{
    using namespace float4_lanes;
    // Finite lanes are those at most FLT_MAX in size (a NaN compares false).
    const __m128 lanes = Load(t);
    // Clearing the sign bit gives each lane's size; the mask 0x7 then tests x, y and z only, as w
    // is zeroed in the result anyway.
    const __m128 size = _mm_andnot_ps(_mm_set1_ps(-0.0f), lanes);
    if ((_mm_movemask_ps(_mm_cmple_ps(size, _mm_set1_ps(FLT_MAX))) & 0x7) == 0x7)
        return Store(_mm_and_ps(_mm_add_ps(lanes, _mm_setzero_ps()), MaskXyz()));
    return XformMulTranslation(xform(), t);
}

// The removal for a bone right under the chain's root, whose local pose is
// the identity: each bound part of the bone from its own value, with the
// operations of the pose passes, and its unbound parts left out.
void RemoveRootMotionFromChildBoneValues(const RootMotionBoneRecord& bone, const xform& motion, ValueArray& values)
{
    const std::int32_t* index = bone.m_Values;
    const xform root;
    // Under an identity root the bone's value is also its global part, which is then taken
    // relative to the motion. With a motion of translation (2, 0, 1), no rotation and unit scale,
    // a position (2, 3, 1) becomes (0, 3, 0).
    const xform& parent = bone.m_UnderMotion ? motion : root;
    if (index[0] != -1)
    {
        float4& t = values.m_PositionValues[std::size_t(index[0])];
        t = LocalTranslationFromGlobal(parent, IdentityMulTranslation(t));
    }
    if (index[1] != -1)
    {
        float4& q = values.m_QuaternionValues[std::size_t(index[1])];
        q = LocalRotationFromGlobal(parent.q, XformMulRotation(root, q));
    }
    if (index[2] != -1)
    {
        float4& s = values.m_ScaleValues[std::size_t(index[2])];
        s = LocalScaleFromGlobal(parent, root.s * s);
    }
}

// The record read afresh from the avatar and the bindings.
RootMotionBoneRecord ReadRootMotionBone(const AnimatorEvaluationBindings& bindings)
{
    RootMotionBoneRecord record;
    // The index array's address is the record's key: later calls compare it to tell whether the
    // record belongs to their bindings.
    record.m_Source = bindings.m_SkeletonBindingIndices;
    const Skeleton& chain = *bindings.m_AvatarConstant->m_RootMotionSkeleton;
    RUVOV_ASSERT(chain.m_Count > 0);
    record.m_ChildOfRoot = IsRootAndChild(chain);
    if (!record.m_ChildOfRoot)
        return record;
    record.m_UnderMotion = bindings.m_AvatarConstant->m_RootMotionBoneIndex > 0;
    std::int32_t c = 0;
    const std::int32_t* index = ChainNodeBindings(bindings, 1, c);
    for (std::uint32_t i = 0; i < 3; ++i)
        record.m_Values[i] = index[i];
    return record;
}

bool SameRootMotionBone(const RootMotionBoneRecord& a, const RootMotionBoneRecord& b)
{
    return a.m_ChildOfRoot == b.m_ChildOfRoot && a.m_UnderMotion == b.m_UnderMotion &&
           std::equal(a.m_Values, a.m_Values + 3, b.m_Values);
}

void RemoveRootMotionWithRecord(const AnimatorEvaluationBindings& bindings, const RootMotionBoneRecord& bone,
                                const xform& motion, ValueArray& values, SkeletonPose& local, SkeletonPose& global)
{
    if (bone.m_ChildOfRoot)
        return RemoveRootMotionFromChildBoneValues(bone, motion, values);
    RemoveRootMotionFromChainValues(bindings, motion, values, local, global);
}
} // namespace

const RootMotionBoneRecord* ChildBoneRecordOf(const AnimatorEvaluationBindings& bindings,
                                              const EvaluationWorkspace& workspace)
{
    const RootMotionBoneRecord& bone = workspace.m_ControllerWorkspace->m_RootMotionBone;
    // These are the conditions under which RemoveRootMotionFromValues does any work, so a caller
    // gets null wherever that function would return early.
    const bool removes = bindings.m_SkeletonBindingIndices != nullptr && workspace.m_RootMotionLocalPose != nullptr &&
                         workspace.m_RootMotionGlobalPose != nullptr;
    return removes && bone.m_Source == bindings.m_SkeletonBindingIndices && bone.m_ChildOfRoot ? &bone : nullptr;
}

void RemoveRootMotionFromChildBone(const AnimatorEvaluationBindings& bindings, const RootMotionBoneRecord& bone,
                                   const xform& motion, ValueArray& values)
{
    RUVOV_ASSERT(bone.m_ChildOfRoot && SameRootMotionBone(bone, ReadRootMotionBone(bindings)));
    RemoveRootMotionFromChildBoneValues(bone, motion, values);
}

void RemoveRootMotionFromBoneValues(const AnimatorEvaluationBindings& bindings, const xform& motion, ValueArray& values,
                                    SkeletonPose& local, SkeletonPose& global)
{
    // Reads its own record on each call, neither using nor renewing the one in the controller
    // workspace.
    RemoveRootMotionWithRecord(bindings, ReadRootMotionBone(bindings), motion, values, local, global);
}

void RemoveRootMotionFromChainValues(const AnimatorEvaluationBindings& bindings, const xform& motion, ValueArray& values,
                                     SkeletonPose& local, SkeletonPose& global)
{
    const AvatarConstant& avatar = *bindings.m_AvatarConstant;
    const Skeleton& chain = *avatar.m_RootMotionSkeleton;
    RUVOV_ASSERT(chain.m_Count > 0);
    const std::int32_t bone = std::int32_t(chain.m_Count) - 1;
    ReadChainPoseFromValues(bindings, values, local, bone, 0);
    // The bone's global transform has to be computed while the root is still the identity; with
    // the motion already in place the bone would be carried along and nothing would be removed.
    Skeleton::ComputeGlobalPose(chain, local, global);
    local.m_X[0] = motion;
    // Only the nodes above the bone are recomputed under the motion, so global keeps the bone's
    // old place and ComputeLocalChain yields its offset from the moved parent.
    if (avatar.m_RootMotionBoneIndex > 0 && bone > 0)
        Skeleton::ComputeGlobalChain(chain, local, global, bone - 1, 0);
    Skeleton::ComputeLocalChain(chain, global, local, bone, bone);
    // The next pass on these poses relies on an identity root when it computes its first global
    // pose.
    local.m_X[0] = xform();
    WriteChainPoseToValues(bindings, local, values, bone, 0);
}

void RemoveRootMotionFromValues(const AnimatorEvaluationBindings& bindings, const RootMotionOutput& motion,
                                ValueArray& values, EvaluationWorkspace& workspace, bool referenceValues)
{
    if (bindings.m_SkeletonBindingIndices == nullptr || workspace.m_RootMotionLocalPose == nullptr ||
        workspace.m_RootMotionGlobalPose == nullptr)
        return;
    ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    SkeletonPose& local = *workspace.m_RootMotionLocalPose;
    SkeletonPose& global = *workspace.m_RootMotionGlobalPose;
    RootMotionBoneRecord& bone = controller.m_RootMotionBone;
    if (bone.m_Source != bindings.m_SkeletonBindingIndices)
        bone = ReadRootMotionBone(bindings);
    RUVOV_ASSERT(SameRootMotionBone(bone, ReadRootMotionBone(bindings)));
    if (referenceValues)
    {
        // Start and stop values each lose the motion of their own moment, not the current one.
        RemoveRootMotionWithRecord(bindings, bone, motion.m_MotionStartX, *controller.m_ClipStartValues, local, global);
        RemoveRootMotionWithRecord(bindings, bone, motion.m_MotionStopX, *controller.m_ClipStopValues, local, global);
    }
    RemoveRootMotionWithRecord(bindings, bone, motion.m_MotionX, values, local, global);
}
} // namespace dozivar
