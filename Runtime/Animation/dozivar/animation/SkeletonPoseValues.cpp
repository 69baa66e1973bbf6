/*
 * Both directions walk the nodes in step with a binding table of three value indices per node, so
 * the table, the skeleton and the poses must agree on the node order.
 */
#include "Runtime/Animation/dozivar/animation/SkeletonPoseValues.h"

namespace dozivar
{
void ValueArrayToSkeletonPose(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                              const std::int32_t* skeletonBindingIndices, SkeletonPose& pose,
                              const std::int32_t* skip, std::uint32_t startNode)
{
    for (std::uint32_t n = startNode; n < skeleton.m_Count; ++n)
    {
        // A skipped node keeps what pose already holds; it does not get the default.
        if (skip != nullptr && skip[n] != -1)
            continue;
        // Node 2, for example, uses entries 6, 7 and 8, and each part is bound or unbound on its
        // own.
        const std::int32_t* index = skeletonBindingIndices + 3 * n;
        const xform& fallback = defaultPose.m_X[n];
        xform& x = pose.m_X[n];
        x.t = index[0] != -1 ? values.m_PositionValues[std::size_t(index[0])] : fallback.t;
        x.q = index[1] != -1 ? values.m_QuaternionValues[std::size_t(index[1])] : fallback.q;
        x.s = index[2] != -1 ? values.m_ScaleValues[std::size_t(index[2])] : fallback.s;
    }
}

void SkeletonPoseToValueArray(const Skeleton& skeleton, const SkeletonPose& pose,
                              const std::int32_t* skeletonBindingIndices, ValueArray& values)
{
    for (std::uint32_t n = 0; n < skeleton.m_Count; ++n)
    {
        const std::int32_t* index = skeletonBindingIndices + 3 * n;
        const xform& x = pose.m_X[n];
        // An unbound part has no place in the values and is dropped.
        if (index[0] != -1)
            values.m_PositionValues[std::size_t(index[0])] = x.t;
        if (index[1] != -1)
            values.m_QuaternionValues[std::size_t(index[1])] = x.q;
        if (index[2] != -1)
            values.m_ScaleValues[std::size_t(index[2])] = x.s;
    }
}
} // namespace dozivar
