// The avatar constant through the stream visitors: a missing human is
// written as a default one and kept, the skeleton's shared node count, the
// fixed human-bone arrays, and the type tree's names and version.
#include "Runtime/Animation/MuscleClipTransfer.h"
#include "Runtime/Animation/Testing/ClipBytes.h"
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/SerializedFile/MemoryCacheReader.h"
#include "Runtime/SerializedFile/MemoryCacheWriter.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

#include <gtest/gtest.h>

#include <new>

using namespace animation_testing;
using namespace dozivar;

namespace
{
// The avatar lives in the allocator's memory, and the tests do not delete it. Its pointer is good
// for as long as the allocator lives.
AvatarConstant* NewAvatar(memory::Allocator& alloc)
{
    return new (alloc.Allocate(sizeof(AvatarConstant), alignof(AvatarConstant))) AvatarConstant();
}

// The avatar is not const, because writing can give it a human. The allocator is the caller's, so
// that whatever is added to the avatar outlives this function.
Bytes WriteAvatar(AvatarConstant& avatar, memory::Allocator& alloc)
{
    DynamicArray<std::uint8_t> data;
    MemoryCacheWriter writer(data);
    BinaryWriteTransfer transfer(kNoTransferInstructionFlags, BinaryWriteTransfer::kNoBuildTarget);
    transfer.GetCachedWriter().InitWrite(writer);
    ClipTransferContext context;
    context.allocator = &alloc;
    // The transfer keeps a pointer to this local context, so the context must stay alive until the
    // transfer is finished.
    transfer.SetUserData(&context);
    avatar.Transfer(transfer);
    // The writer is cached, so the data is complete only after this call and must not be copied
    // before it.
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return Bytes(data.begin(), data.end());
}

// Returns null when the context marks the data as refused. The end position is set in both cases,
// so a caller can compare it with the size of its input.
AvatarConstant* ReadAvatar(const Bytes& bytes, memory::Allocator& alloc, std::size_t& end)
{
    DynamicArray<std::uint8_t> data;
    for (std::uint8_t byte : bytes)
        data.push_back(byte);
    MemoryCacheReader reader(data);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(reader, 0, data.size());
    ClipTransferContext context;
    context.allocator = &alloc;
    transfer.SetUserData(&context);
    AvatarConstant* avatar = NewAvatar(alloc);
    avatar->Transfer(transfer);
    end = transfer.GetCachedReader().End();
    // Transfer itself returns no result here; a refusal is read from the context afterwards.
    return context.refused ? nullptr : avatar;
}
} // namespace

TEST(AvatarConstantTransfer, WritesAMissingHumanAsADefaultOneAndKeepsIt)
{
    memory::ChainedAllocator alloc;
    AvatarConstant* avatar = NewAvatar(alloc);
    const Bytes written = WriteAvatar(*avatar, alloc);
    // Writing has changed the avatar itself: its human was null before the call and is a real
    // object now.
    ASSERT_FALSE(avatar->m_Human.IsNull());
    const Human& human = *avatar->m_Human;
    EXPECT_EQ(human.m_RootX, xform());
    EXPECT_EQ(human.m_HandlesCount, 0u);
    EXPECT_EQ(avatar->m_RootMotionBoneIndex, -1);
    // Reading it back consumes every byte and writes the same bytes again.
    std::size_t end = 0;
    AvatarConstant* read = ReadAvatar(written, alloc, end);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(end, written.size());
    EXPECT_EQ(DescribeDifference(WriteAvatar(*read, alloc), written), "same");
    // The fixed human-bone arrays are written with their capacity; a new
    // human maps no bone.
    ByteSpeller boneIndices;
    // The array is stored as its count, then its values: 24 followed by 24 times -1, 100 bytes in
    // all.
    boneIndices.Int(24);
    for (int i = 0; i < 24; ++i)
        boneIndices.Int(-1);
    // The run is searched for anywhere in the bytes, so the test does not depend on the offset of
    // the array.
    EXPECT_NE(std::search(written.begin(), written.end(), boneIndices.Get().begin(), boneIndices.Get().end()),
              written.end());
}

TEST(AvatarConstantTransfer, KeepsTheNodeIDCountAndFillsShortFixedArraysFromTheFront)
{
    memory::ChainedAllocator alloc;
    AvatarConstant* blank = NewAvatar(alloc);
    Bytes bytes = WriteAvatar(*blank, alloc);
    // Replace the default skeleton (three zero counts) by three nodes and two IDs.
    ByteSpeller skeleton;
    // The count of 3 is followed by two ints for each node, the parent first: the parents are -1,
    // 0 and 1.
    skeleton.Int(3).Int(-1).Int(-1).Int(0).Int(-1).Int(1).Int(-1);
    // Two IDs, 100 and 200, then a zero count for the last of the skeleton's arrays.
    skeleton.Int(2).Int(100).Int(200).Int(0);
    // The skeleton is the first thing stored, so its three zero counts are the first 12 bytes.
    bytes.erase(bytes.begin(), bytes.begin() + 12);
    bytes.insert(bytes.begin(), skeleton.Get().begin(), skeleton.Get().end());
    std::size_t end = 0;
    AvatarConstant* read = ReadAvatar(bytes, alloc, end);
    ASSERT_NE(read, nullptr);
    // The counts disagree, yet the input is read to its end. The third node still has to be
    // consumed, or the fields after it would be read from the wrong place.
    EXPECT_EQ(end, bytes.size());
    const Skeleton& nodes = *read->m_AvatarSkeleton;
    // Nodes and IDs share one count, and the IDs are read later, so their 2 replaces the 3 of the
    // nodes.
    EXPECT_EQ(nodes.m_Count, 2u);
    EXPECT_EQ(nodes.m_ID[1], 200u);
    // The second node keeps its parent 0, so the smaller count did not disturb the nodes already
    // read.
    EXPECT_EQ(nodes.m_Node[1].m_ParentId, 0);
}

TEST(AvatarConstantTypeTree, RecordsVersionThreeAndTheNestedTypes)
{
    // A default avatar is enough: the tree describes types, so the paths below exist even though
    // the arrays are empty and the human is missing.
    AvatarConstant shape;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    transfer.Transfer(shape, "m_Avatar");
    EXPECT_STREQ(tree.m_Type.c_str(), "AvatarConstant");
    EXPECT_EQ(tree.m_Version, 3);
    struct Expected
    {
        const char* path;
        const char* type;
    };
    // In these paths a step through an OffsetPtr adds "data", and a step into an array's element
    // adds "Array.data".
    const Expected expected[] = {
        {"m_AvatarSkeleton", "OffsetPtr"},
        {"m_AvatarSkeleton.data", "Skeleton"},
        {"m_AvatarSkeleton.data.m_AxesArray.Array.data.m_Limit", "Limit"},
        {"m_Human.data.m_HumanBoneIndex", "staticvector"},
        {"m_Human.data.m_HumanBoneMass.Array.data", "float"},
        {"m_Human.data.m_LeftHand.data.m_HandBoneIndex", "staticvector"},
        {"m_Human.data.m_ColliderArray.Array.data.m_MaxLimitZ", "float"},
        {"m_RootMotionBoneX", "xform"},
        {"m_RootMotionBoneX.q", "float4"},
        {"m_DefaultPose.data.m_X.Array.data", "xform"},
    };
    for (const Expected& e : expected)
    {
        const TypeTree* node = FindTypeTreeByPath(tree, e.path);
        // A missing path ends the test here, because the next line reads through the node.
        ASSERT_NE(node, nullptr) << e.path;
        EXPECT_STREQ(node->m_Type.c_str(), e.type) << e.path;
    }
}
