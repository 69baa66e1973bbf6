#pragma once
// The root motion of one evaluation: the delta, the motion transforms at
// the current time and at the clip's start and stop, the previous root and
// feet, the target and the gravity weight. A constructed record has
// identity transforms and gravity weight 0.
//
// The copy and blends work on groups of fields chosen by three switches:
// the root-motion flag (the avatar has a root-motion bone, or the layer may
// move it), the human flag and the layer's body mask.
//   delta (m_DX, m_GravityWeight): root motion, or human with the root bit;
//   motion (m_MotionX, m_MotionStartX, m_MotionStopX): root motion;
//   previous body (m_PrevRootX and the feet): human with every leg muscle;
//   target (m_TargetX): human with the root bit.
#include "Runtime/Animation/dozivar/human/HumanPose.h"
#include "Runtime/Animation/dozivar/math/Xform.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dozivar
{
struct alignas(16) RootMotionOutput
{
    xform m_DX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    xform m_TargetX;
    float m_GravityWeight = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DX, "m_DX");
        transfer.Transfer(m_MotionX, "m_MotionX");
        transfer.Transfer(m_MotionStartX, "m_MotionStartX");
        transfer.Transfer(m_MotionStopX, "m_MotionStopX");
        transfer.Transfer(m_PrevRootX, "m_PrevRootX");
        transfer.Transfer(m_PrevLeftFootX, "m_PrevLeftFootX");
        transfer.Transfer(m_PrevRightFootX, "m_PrevRightFootX");
        transfer.Transfer(m_TargetX, "m_TargetX");
        transfer.Transfer(m_GravityWeight, "m_GravityWeight");
    }
    static const char* GetTypeString() { return "RootMotionOutput"; }
};

static_assert(offsetof(RootMotionOutput, m_TargetX) == 336 && offsetof(RootMotionOutput, m_GravityWeight) == 384);
static_assert(sizeof(RootMotionOutput) == 400 && alignof(RootMotionOutput) == 16);

// Every byte of source, in sixteen-byte moves: the compiler's own copy of
// a record this size is a string move, slow to start.
inline void CopyRootMotionBlocks(RootMotionOutput& destination, const RootMotionOutput& source, std::size_t from,
                                 std::size_t to)
{
    struct alignas(16) Block
    {
        float lanes[4];
    };
    static_assert(sizeof(RootMotionOutput) % sizeof(Block) == 0 && sizeof(xform) % sizeof(Block) == 0);
    Block* out = reinterpret_cast<Block*>(reinterpret_cast<char*>(&destination) + from);
    const Block* in = reinterpret_cast<const Block*>(reinterpret_cast<const char*>(&source) + from);
#pragma GCC unroll 25
    for (std::size_t i = 0; i < (to - from) / sizeof(Block); ++i)
        out[i] = in[i];
}

inline void CopyWholeRootMotionOutput(RootMotionOutput& destination, const RootMotionOutput& source)
{
    CopyRootMotionBlocks(destination, source, 0, sizeof(RootMotionOutput));
}

// The previous body and target: the fields from m_PrevRootX up to the
// gravity weight.
constexpr std::size_t kBodyGroupsBegin = offsetof(RootMotionOutput, m_PrevRootX);
constexpr std::size_t kBodyGroupsEnd = offsetof(RootMotionOutput, m_GravityWeight);

// The last block: the gravity weight and the bytes after it, so that a
// weight written alone just before is read back from its store.
inline void CopyRootMotionWeightBlock(RootMotionOutput& destination, const RootMotionOutput& source)
{
    destination.m_GravityWeight = source.m_GravityWeight;
    constexpr std::size_t weightEnd = kBodyGroupsEnd + sizeof(float);
    std::memcpy(reinterpret_cast<char*>(&destination) + weightEnd, reinterpret_cast<const char*>(&source) + weightEnd,
                sizeof(RootMotionOutput) - weightEnd);
}

// Source's bytes, those of the previous body and target from body: the
// same bytes as a whole copy when body's equal source's.
inline void CopyRootMotionOutputOverBody(RootMotionOutput& destination, const RootMotionOutput& source,
                                         const RootMotionOutput& body)
{
    CopyRootMotionBlocks(destination, source, 0, kBodyGroupsBegin);
    CopyRootMotionBlocks(destination, body, kBodyGroupsBegin, kBodyGroupsEnd);
    CopyRootMotionWeightBlock(destination, source);
}

// Whether a's bytes [from, to) are b's.
inline bool SameRootMotionBytes(const RootMotionOutput& a, const RootMotionOutput& b, std::size_t from, std::size_t to)
{
    return std::memcmp(reinterpret_cast<const char*>(&a) + from, reinterpret_cast<const char*>(&b) + from, to - from) == 0;
}

// The end of the delta's and the motion's bytes: a clip's motion changes
// no byte past it but the gravity weight (its start and stop are fixed), so
// a repeated frame's copy stops there and reads no line past the motion.
constexpr std::size_t kMotionBytesEnd = offsetof(RootMotionOutput, m_MotionStartX);
static_assert(kMotionBytesEnd == 96 && kMotionBytesEnd <= kBodyGroupsBegin);

// A shared record whose previous body and target have record's bytes:
// the identity a constructed or reset record holds, or the cleared
// transforms a blend leaves in groups it does not take; null for any other
// bytes.
const RootMotionOutput* SharedBodyGroupsOf(const RootMotionOutput& record);

// Eight identity transforms and gravity weight 0.
inline void InitRootMotionOutput(RootMotionOutput& output)
{
    static const RootMotionOutput kIdentity;
    CopyWholeRootMotionOutput(output, kIdentity);
}

// The taken groups whole; the destination's other fields keep their values.
void CopyRootMotionOutput(RootMotionOutput& destination, const RootMotionOutput& source, bool rootMotion, bool human,
                          const HumanPoseMask& mask);
// Weighted sum of count records: translations summed as weighted (not
// divided by the weight sum), rotations summed in one hemisphere with the
// weight missing to 1 given to the identity, gravity weight averaged.
// Fields of groups not taken come out zero (rotations too).
void BlendRootMotionOutputs(RootMotionOutput& output, const RootMotionOutput* const* sources, const float* weights,
                            std::uint32_t count, bool rootMotion, bool human, const HumanPoseMask& mask);
// The source's weighted part composed on top of the output.
void BlendRootMotionOutputAdditive(RootMotionOutput& output, const RootMotionOutput& source, float weight,
                                   bool rootMotion, bool human, const HumanPoseMask& mask);
// The output moved toward the source by weight; 1 or more (or NaN) copies.
void BlendRootMotionOutputOverride(RootMotionOutput& output, const RootMotionOutput& source, float weight,
                                   bool rootMotion, bool human, const HumanPoseMask& mask);
} // namespace dozivar
