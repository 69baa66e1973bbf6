/*
 * Describes the stored form of a blend tree as flat structures linked by counts and offset
 * pointers, with the fields passed one by one to a transfer object. The tree holds its nodes, a
 * node holds its child indices and blend data, and BlendTreeEvaluation.cpp walks the nodes forward
 * once. It hands each blending node's data to the weight functions in BlendTreeWeights.cpp. Field
 * order, sizes and offsets are part of the stored format, and the assertions at the end pin them.
 */
#pragma once
// A blend tree as stored in a state: nodes in an array, each either a leaf
// (a clip) or a blend of its children by one or two parameters. Read-only
// once loaded; the validator checks the indices before anything evaluates.
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <cstdint>

namespace dozivar
{
// A two-dimensional point of blend data.
struct float2
{
    float x = 0;
    float y = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The requires test lets transfer types that have no AddMetaFlag compile too; for those
        // the flag is left out.
        if constexpr (requires { transfer.AddMetaFlag(TransferMetaFlags(0x200000)); })
            transfer.AddMetaFlag(TransferMetaFlags(0x200000));
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
    static const char* GetTypeString() { return "Vector2f"; }
};

// The numbers are stored in m_BlendType, so they must not be renumbered. The one-dimensional type
// reads one parameter, the others two.
enum BlendTreeType : std::uint32_t
{
    kSimple1D = 0,
    kSimpleDirectional2D = 1,
    kFreeformDirectional2D = 2,
    kFreeformCartesian2D = 3,
};

// One threshold per child, ascending. Recorded in type trees under the
// two-dimensional data's type name, as the format has it.
struct Blend1dDataConstant
{
    // The weight functions are given the node's m_ChildCount, not this count, so the two have to
    // agree.
    std::uint32_t m_ChildCount = 0;
    OffsetPtr<float> m_ChildThresholdArray;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ChildCount, m_ChildThresholdArray, "m_ChildThresholdArray");
    }
    static const char* GetTypeString() { return "Blend2dDataConstant"; }
};

// The neighbours that limit one child's weight in the freeform blends. With an empty list the
// child keeps its starting weight until the weights are normalized.
struct MotionNeighborList
{
    std::uint32_t m_Count = 0;
    OffsetPtr<std::uint32_t> m_NeighborArray;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_Count, m_NeighborArray, "m_NeighborArray");
    }
    static const char* GetTypeString() { return "MotionNeighborList"; }
};

// The simple directional blend reads the positions alone; the freeform blends also read the pair
// arrays and neighbour lists, and the directional one the magnitudes too.
struct Blend2dDataConstant
{
    std::uint32_t m_ChildPositionCount = 0;
    OffsetPtr<float2> m_ChildPositionArray;
    std::uint32_t m_ChildMagnitudeCount = 0;
    OffsetPtr<float> m_ChildMagnitudeArray;
    // Pair entries form a square table: child i against neighbour j is entry j * count + i. With 4
    // children, child 1 against neighbour 2 is entry 9.
    std::uint32_t m_ChildPairVectorCount = 0;
    OffsetPtr<float2> m_ChildPairVectorArray;
    std::uint32_t m_ChildPairAvgMagInvCount = 0;
    OffsetPtr<float> m_ChildPairAvgMagInvArray;
    std::uint32_t m_ChildNeighborListCount = 0;
    OffsetPtr<MotionNeighborList> m_ChildNeighborListArray;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ChildPositionCount, m_ChildPositionArray, "m_ChildPositionArray");
        TransferBlobArray(transfer, m_ChildMagnitudeCount, m_ChildMagnitudeArray, "m_ChildMagnitudeArray");
        TransferBlobArray(transfer, m_ChildPairVectorCount, m_ChildPairVectorArray, "m_ChildPairVectorArray");
        TransferBlobArray(transfer, m_ChildPairAvgMagInvCount, m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray");
        TransferBlobArray(transfer, m_ChildNeighborListCount, m_ChildNeighborListArray, "m_ChildNeighborListArray");
    }
    static const char* GetTypeString() { return "Blend2dDataConstant"; }
};

// A node without children is a leaf playing clip m_ClipIndex.
struct BlendTreeNodeConstant
{
    std::uint32_t m_BlendType = kSimple1D;
    std::uint32_t m_BlendEventID = 0xFFFFFFFF;
    std::uint32_t m_BlendEventYID = 0xFFFFFFFF;
    std::uint32_t m_ChildCount = 0;
    OffsetPtr<std::uint32_t> m_ChildIndices;
    // The blend type decides which of these two pointers is followed, so the one it selects must
    // be set.
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    // 0xFFFFFFFF means no clip. Any other value makes the evaluation treat the node as a leaf,
    // even if it has children.
    std::uint32_t m_ClipID = 0xFFFFFFFF;
    std::uint32_t m_ClipIndex = 0xFFFFFFFF;
    // Multiplies the clip's length, and a negative product means reverse play: a clip of length 2
    // with -0.5 here lasts 1, played backwards.
    float m_Duration = 0;
    float m_CycleOffset = 0;
    bool m_Mirror = false;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        SetBlobVersion(transfer, 2);
        transfer.Transfer(m_BlendType, "m_BlendType");
        transfer.Transfer(m_BlendEventID, "m_BlendEventID");
        transfer.Transfer(m_BlendEventYID, "m_BlendEventYID");
        TransferBlobArray(transfer, m_ChildCount, m_ChildIndices, "m_ChildIndices");
        TransferOffsetPtr(transfer, m_Blend1dData, "m_Blend1dData");
        TransferOffsetPtr(transfer, m_Blend2dData, "m_Blend2dData");
        transfer.Transfer(m_ClipID, "m_ClipID");
        transfer.Transfer(m_ClipIndex, "m_ClipIndex");
        transfer.Transfer(m_Duration, "m_Duration");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_Mirror, "m_Mirror");
        AlignBlobFlags(transfer);
    }
    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
};

// Node 0 is the root; every node comes after its parent.
struct BlendTreeConstant
{
    std::uint32_t m_NodeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_NodeCount, m_NodeArray, "m_NodeArray");
    }
    static const char* GetTypeString() { return "BlendTreeConstant"; }
};

static_assert(sizeof(float2) == 8);
static_assert(sizeof(Blend1dDataConstant) == 12 && sizeof(MotionNeighborList) == 12);
static_assert(sizeof(Blend2dDataConstant) == 60 && alignof(Blend2dDataConstant) == 4);
static_assert(sizeof(BlendTreeNodeConstant) == 60 && alignof(BlendTreeNodeConstant) == 4);
// Four 4-byte fields and an 8-byte offset pointer put m_Blend1dData at 24; two more pointers give
// 40, four more fields 56.
static_assert(offsetof(BlendTreeNodeConstant, m_Blend1dData) == 24 && offsetof(BlendTreeNodeConstant, m_ClipID) == 40 &&
              offsetof(BlendTreeNodeConstant, m_Mirror) == 56);
static_assert(sizeof(BlendTreeConstant) == 12);
} // namespace dozivar
