#pragma once
// Skeleton data as an avatar stores it: nodes with their parent and axes,
// node IDs, per-node joint axes, and poses of one transform per node; and
// the operations on poses: creation, copies, node look-up and maps, and the
// conversions between local and global poses. Parents precede children.
#include "Runtime/Animation/dozivar/math/Float4.h"
#include "Runtime/Animation/dozivar/math/Xform.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cstdint>

namespace dozivar
{
struct Node
{
    std::int32_t m_ParentId = -1;
    std::int32_t m_AxesId = -1;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ParentId, "m_ParentId");
        transfer.Transfer(m_AxesId, "m_AxesId");
    }
    static const char* GetTypeString() { return "Node"; }
};

// A new limit is empty: its minimum above its maximum.
struct Limit
{
    float4 m_Min = float4(1, 1, 1, 1);
    float4 m_Max = float4(-1, -1, -1, -1);

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Min, "m_Min");
        transfer.Transfer(m_Max, "m_Max");
    }
    static const char* GetTypeString() { return "Limit"; }
};

struct Axes
{
    float4 m_PreQ = float4(0, 0, 0, 1);
    float4 m_PostQ = float4(0, 0, 0, 1);
    float4 m_Sgn = float4(1, 1, 1, 1);
    Limit m_Limit;
    float m_Length = 1;
    std::uint32_t m_Type = 3;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PreQ, "m_PreQ");
        transfer.Transfer(m_PostQ, "m_PostQ");
        transfer.Transfer(m_Sgn, "m_Sgn");
        transfer.Transfer(m_Limit, "m_Limit");
        transfer.Transfer(m_Length, "m_Length");
        transfer.Transfer(m_Type, "m_Type");
    }
    static const char* GetTypeString() { return "Axes"; }
};

struct SkeletonPose;

struct Skeleton
{
    // Shared by m_Node and m_ID.
    std::uint32_t m_Count = 0;
    OffsetPtr<Node> m_Node;
    OffsetPtr<std::uint32_t> m_ID;
    std::uint32_t m_AxesCount = 0;
    OffsetPtr<Axes> m_AxesArray;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferSharedCountArrays(transfer, m_Count, m_Node, "m_Node", m_ID, "m_ID");
        TransferBlobArray(transfer, m_AxesCount, m_AxesArray, "m_AxesArray");
    }
    static const char* GetTypeString() { return "Skeleton"; }

    // One identity transform per node; null when the allocator has no memory.
    static SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& alloc);
    static void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& alloc);
    // The first min(source, destination) transforms.
    static void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination);
    // destination[index[i]] = source[i] for i < count; -1 entries skipped.
    static void SkeletonPoseCopyIndexed(const SkeletonPose& source, SkeletonPose& destination, std::uint32_t count,
                                        const std::int32_t* index);
    // The first node with this ID, -1 when none.
    static std::int32_t FindNodeIndex(const Skeleton& skeleton, std::uint32_t id);
    // Per node of a, the node of b with its ID, -1 none.
    static void BuildIndexArray(std::int32_t* output, const Skeleton& a, const Skeleton& b);
    // Per node of b, the node of a that maps onto it, -1 none.
    static void BuildReverseIndexArray(std::int32_t* output, const std::int32_t* index, const Skeleton& a,
                                       const Skeleton& b);

    static void ComputeGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
    // The node and its ancestors up to stop; stop itself is recomputed from
    // its parent's stored global transform.
    static void ComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                   std::int32_t node, std::int32_t stop);
    static void ComputeGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                           std::int32_t node, std::int32_t stop);
    static void ComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                  std::int32_t node, std::int32_t stop);
    static void ComputeLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                          std::int32_t node, std::int32_t stop);

    // Joint axes: a node's local rotation as up to three muscle values, in
    // which -1 and +1 are the axes' limit angles (w is 0), and back. Axes of
    // type 3 read Euler angles in radians on the way back.
    static void GetAxisValues(float4& values, const Skeleton& skeleton, const SkeletonPose& local, std::int32_t node);
    static void SetAxisValues(const Skeleton& skeleton, SkeletonPose& local, const float4& values, std::int32_t node);
    // Turns rotation so that its twist axis points as reference's does,
    // keeping its twist; nothing for a node without axes.
    static void AlignTwistAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, std::int32_t node);

    // Limbs a-b-c (a above b above c). Stretching lengthens the local
    // translations of b and c, up to 1 + stretch, toward a target out of
    // reach; the global pose is left as it was. Solving bends b and aims a
    // so that c reaches the target, by weight; a degenerate limb (a bone of
    // length 0, straight bones, the target at a) is left as it was.
    static void StretchTwoBoneChain(const Skeleton& skeleton, std::int32_t a, std::int32_t b, std::int32_t c,
                                    const float4& target, const float4& stretch, SkeletonPose& local,
                                    const SkeletonPose& global);
    static void SolveTwoBoneIK(const Skeleton& skeleton, std::int32_t a, std::int32_t b, std::int32_t c,
                               const float4& target, float weight, SkeletonPose& local, SkeletonPose& global);
};

// child relative to parent, both global; a zero parent scale gives the
// largest finite float instead of infinity.
xform LocalFromGlobal(const xform& parent, const xform& child);
// Its parts, each from the child's matching part alone. The translation's
// is inline: its float4 result comes back in one register.
inline float ClampedReciprocal(float v) { return std::clamp(1.0f / v, -FLT_MAX, FLT_MAX); }
// A unit scale (a root motion's always is) is its own reciprocal: the four
// divisions are skipped. The four lanes are compared to 1 at once.
inline float4 ReciprocalScale(const float4& s)
{
    using namespace float4_lanes;
    if (_mm_movemask_ps(_mm_cmpeq_ps(Load(s), _mm_set1_ps(1.0f))) == 0xF)
        return s;
    return float4(ClampedReciprocal(s.x), ClampedReciprocal(s.y), ClampedReciprocal(s.z), ClampedReciprocal(s.w));
}
inline float4 LocalTranslationFromGlobal(const xform& parent, const float4& childT)
{
    return QuaternionRotate(QuaternionConjugate(parent.q), childT - parent.t) * ReciprocalScale(parent.s);
}
float4 LocalRotationFromGlobal(const float4& parent, const float4& child);
float4 LocalScaleFromGlobal(const xform& parent, const float4& childS);

struct alignas(16) SkeletonPose
{
    std::uint32_t m_Count = 0;
    OffsetPtr<xform> m_X;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_Count, m_X, "m_X");
    }
    static const char* GetTypeString() { return "SkeletonPose"; }
};

static_assert(sizeof(Node) == 8 && sizeof(Limit) == 32);
static_assert(sizeof(Axes) == 96 && alignof(Axes) == 16 && offsetof(Axes, m_Length) == 80);
static_assert(sizeof(Skeleton) == 32 && alignof(Skeleton) == 4);
static_assert(sizeof(SkeletonPose) == 16 && alignof(SkeletonPose) == 16);
} // namespace dozivar
