/*
 * Turns plain lists into skeleton and axes records, the skeleton's taken from the caller's
 * allocator, which must outlive them.
 */
#include "Runtime/Animation/dozivar/Testing/SkeletonBuilder.h"

#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"

#include <numbers>

namespace dozivar_testing
{
Skeleton* BuildSkeleton(const std::vector<std::int32_t>& parents, const std::vector<Axes>& axes,
                        const std::vector<std::int32_t>& axesOf, memory::Allocator& alloc)
{
    Skeleton* skeleton = NewRecord<Skeleton>(alloc);
    skeleton->m_Count = std::uint32_t(parents.size());
    Node* nodes = NewRecords<Node>(alloc, skeleton->m_Count);
    std::uint32_t* ids = NewRecords<std::uint32_t>(alloc, skeleton->m_Count);
    for (std::size_t i = 0; i < parents.size(); ++i)
    {
        nodes[i].m_ParentId = parents[i];
        // Nodes past the end of axesOf get no axes: with three parents and axesOf {0}, nodes 1 and
        // 2 get -1.
        nodes[i].m_AxesId = i < axesOf.size() ? axesOf[i] : -1;
        ids[i] = std::uint32_t(i + 1);
    }
    skeleton->m_Node = nodes;
    skeleton->m_ID = ids;
    if (!axes.empty())
    {
        Axes* records = NewRecords<Axes>(alloc, std::uint32_t(axes.size()));
        // The skeleton points at this copy, so the caller's vector may go away afterwards.
        std::copy(axes.begin(), axes.end(), records);
        skeleton->m_AxesCount = std::uint32_t(axes.size());
        skeleton->m_AxesArray = records;
    }
    return skeleton;
}

Axes MakeAxes(std::uint32_t type, float min, float max)
{
    Axes axes;
    axes.m_Type = type;
    axes.m_Limit.m_Min = float4(min, min, min, 0);
    axes.m_Limit.m_Max = float4(max, max, max, 0);
    return axes;
}

// Converts degrees for the limits of MakeAxes: 90 gives about 1.571.
float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
} // namespace dozivar_testing
