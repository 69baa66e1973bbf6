// A hand-built controller constant through the binary writer and reader
// against bytes spelled out field by field, the type tree of its fields,
// and the reader's answers to short and damaged bytes.
#include "Runtime/Animation/Fuzz/Controller/ControllerFuzzBody.h"
#include "Runtime/Animation/MuscleClipTransfer.h"
#include "Runtime/Animation/Testing/ClipBytes.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/animation/ControllerValidation.h"
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/SerializedFile/MemoryCacheReader.h"
#include "Runtime/SerializedFile/MemoryCacheWriter.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

using namespace animation_testing;
using namespace dozivar;
using namespace dozivar_testing;

namespace
{
// Spells the stored form of the controller that BuildController makes, in field order. Int and
// Float each take four bytes and Align pads after single bytes, so a field's offset is four times
// the number of words before it. Two tests rely on such offsets: the state count is word 11 and
// the first transition's destination is word 18. Adding or moving a field means adjusting them
// too.
Bytes ExpectedControllerBytes()
{
    ByteSpeller out;
    // The layer, its completed (empty) skeleton mask among its fields.
    out.Int(1).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Float(1).Byte(1).Byte(0).Align();
    // One state machine, then its two states. The layer part before it fills ten words, its two
    // flag bytes being padded to one, so these are words 10 and 11.
    out.Int(1).Int(2);
    // State 0: its transition with one condition.
    out.Int(1).Int(1).Int(3).Int(5).Float(0).Float(0);
    // One entry holds the destination, state 1, followed by the transition's ID, 100. The first of
    // the two flag bytes is the one read back as m_Atomic.
    out.Int(1).Int(100).Int(0).Float(0.25f).Float(0).Byte(1).Byte(0).Align();
    // Its motion set: tree 0, leaf clip IDs {77} from clip 0.
    out.Int(1).Int(0).Int(1).Int(1).Int(77).Int(0);
    // Its tree: one leaf node with completed empty blend data.
    out.Int(1).Int(1).Int(0).Int(-1).Int(-1).Int(0);
    // Empty blend data still takes up space: one zero word here and five on the next line. Leaving
    // any of them out would shift everything after it.
    out.Int(0);
    out.Int(0).Int(0).Int(0).Int(0).Int(0);
    out.Int(77).Int(0).Float(1).Float(0).Byte(0).Align();
    // The state's own fields come after its tree. This row has the same shape as the one that ends
    // state 1, where 22 is read back as m_PathID and -2 as m_Speed.
    out.Int(11).Int(12).Int(0).Float(1).Float(0).Byte(0).Byte(1).Byte(0).Align();
    // State 1: no transition, no tree.
    out.Int(0).Int(1).Int(-1).Int(1).Int(0).Int(0).Int(0);
    // The three flag bytes are all zero and padded to four, so this tail can also be spelled as
    // one Int(0), as the shared-count test does.
    out.Int(21).Int(22).Int(0).Float(-2).Float(0).Byte(0).Byte(0).Byte(0).Align();
    // No any-state transition, default state 0, one motion set.
    out.Int(0).Int(0).Int(1);
    // Parameters and defaults.
    out.Int(1).Int(5).Int(0).Int(1).Int(0);
    // The bool array is a count, one byte and padding; the float array is a count of 1 followed by
    // 0.5. Without the Align, all that follows the bool would be off by three bytes.
    out.Int(1).Byte(1).Align().Int(0).Int(1).Float(0.5f).Int(0).Int(0).Int(0);
    return out.Get();
}

// Takes the constant by non-const reference because writing can change it: records that are null
// are created in alloc and stay linked into the constant. The allocator therefore has to live as
// long as the constant is used.
Bytes WriteConstant(ControllerConstant& constant, memory::Allocator& alloc)
{
    DynamicArray<std::uint8_t> data;
    MemoryCacheWriter writer(data);
    BinaryWriteTransfer transfer(kNoTransferInstructionFlags, BinaryWriteTransfer::kNoBuildTarget);
    transfer.GetCachedWriter().InitWrite(writer);
    ClipTransferContext context;
    context.allocator = &alloc;
    // The transfer code gets its allocator through this context, so it must be set before Transfer
    // runs.
    transfer.SetUserData(&context);
    constant.Transfer(transfer);
    // Writing has to be completed before data is copied out below.
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return Bytes(data.begin(), data.end());
}

// Reads a fresh constant; null when the reader refused the bytes.
ControllerConstant* ReadConstant(const Bytes& bytes, memory::Allocator& alloc, std::size_t* end = nullptr)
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
    // The record lives in alloc, not in this function's locals, so the returned pointer stays
    // valid after the reader and the byte copy are gone, for as long as alloc does.
    ControllerConstant* constant = NewRecord<ControllerConstant>(alloc);
    constant->Transfer(transfer);
    // Set even when the bytes are refused, so a caller must look at the returned pointer before it
    // trusts the position.
    if (end != nullptr)
        *end = transfer.GetCachedReader().End();
    // Refusal is reported through the context alone. Running out of bytes does not by itself count
    // as one: missing fields read as zero and the constant is still returned.
    return context.refused ? nullptr : constant;
}
} // namespace

// BuildController leaves the skeleton mask and the leaf's blend data null. The writer fills in
// empty records for them, which is why the expected bytes contain both.
TEST(ControllerConstantTransfer, WritesTheHandBuiltControllerAsSpelledOutAndCompletesMissingRecords)
{
    memory::ChainedAllocator alloc;
    ControllerConstant* controller = BuildController(alloc);
    const Bytes written = WriteConstant(*controller, alloc);
    // DescribeDifference answers "same" for equal bytes; comparing its text makes a failure print
    // where the two differ.
    EXPECT_EQ(DescribeDifference(written, ExpectedControllerBytes()), "same");
    // The records the writer had to make stay in the constant.
    const StateConstant& state = *controller->m_StateMachineArray[0]->m_StateConstantArray[0];
    EXPECT_FALSE(state.m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_Blend1dData.IsNull());
    EXPECT_FALSE(controller->m_LayerArray[0]->m_SkeletonMask.IsNull());
}

// Starts from the spelled-out bytes rather than from the writer's output, so a mistake shared by
// writer and reader cannot cancel itself out.
TEST(ControllerConstantTransfer, ReadsBackWhatItWroteAndPassesTheValidator)
{
    memory::ChainedAllocator alloc;
    const Bytes bytes = ExpectedControllerBytes();
    std::size_t end = 0;
    ControllerConstant* read = ReadConstant(bytes, alloc, &end);
    ASSERT_NE(read, nullptr);
    // Ending exactly at the size shows that the reader consumed every field and stepped over the
    // padding correctly.
    EXPECT_EQ(end, bytes.size());
    std::string fault;
    EXPECT_TRUE(ValidateControllerConstant(*read, fault)) << fault;
    const StateMachineConstant& machine = *read->m_StateMachineArray[0];
    ASSERT_EQ(machine.m_StateCount, 2u);
    const StateConstant& second = *machine.m_StateConstantArray[1];
    EXPECT_EQ(second.m_Speed, -2.0f);
    EXPECT_EQ(second.m_PathID, 22u);
    const TransitionConstant& transition = *machine.m_StateConstantArray[0]->m_TransitionConstantArray[0];
    EXPECT_EQ(transition.m_ConditionConstantArray[0]->m_EventID, 5u);
    EXPECT_TRUE(transition.m_Atomic);
    const BlendTreeNodeConstant& leaf = *machine.m_StateConstantArray[0]->m_BlendTreeConstantArray[0]->m_NodeArray[0];
    EXPECT_EQ(leaf.m_ClipID, 77u);
    // Stored as -1 and read into an unsigned field, where it becomes the largest 32-bit value.
    EXPECT_EQ(leaf.m_BlendEventID, 0xFFFFFFFFu);
    EXPECT_TRUE(read->m_DefaultValues->m_BoolValues[0]);
    EXPECT_EQ(read->m_DefaultValues->m_FloatValues[0], 0.5f);
    // Writing the result again covers the fields that are not checked one by one above.
    EXPECT_EQ(DescribeDifference(WriteConstant(*read, alloc), bytes), "same");
}

TEST(ControllerConstantTransfer, KeepsTheSmallerOfTwoStoredSharedCounts)
{
    // State 1's blend-tree index array stored with 2 entries, its leaf
    // infos with 1, and the other way round.
    struct Case
    {
        int indexCount;
        int leafCount;
    };
    // m_MotionSetCount is one number for two arrays that each store their own count. Taking the
    // larger would let code index past the end of the shorter array, so both orders must give 1.
    for (const Case c : {Case{2, 1}, Case{1, 2}})
    {
        ByteSpeller state;
        state.Int(0).Int(c.indexCount);
        for (int i = 0; i < c.indexCount; ++i)
            state.Int(-1);
        state.Int(c.leafCount);
        // Each leaf info is an empty ID list, a bare count of 0, followed by its start index.
        for (int i = 0; i < c.leafCount; ++i)
            state.Int(0).Int(0);
        // After the arrays come a tree count of 0 and state 1's unchanged tail.
        state.Int(0).Int(21).Int(22).Int(0).Float(-2).Float(0).Int(0);
        Bytes bytes = ExpectedControllerBytes();
        // State 1 exactly as ExpectedControllerBytes spells it, used as the pattern to find and
        // cut out. The two spellings have to be kept in step, or the search below finds nothing.
        ByteSpeller original;
        original.Int(0).Int(1).Int(-1).Int(1).Int(0).Int(0).Int(0).Int(21).Int(22).Int(0).Float(-2).Float(0).Int(0);
        const auto at = std::search(bytes.begin(), bytes.end(), original.Get().begin(), original.Get().end());
        ASSERT_NE(at, bytes.end());
        // Kept as a number because erasing and inserting invalidate the iterator, and the new
        // state must go in at the same place.
        const std::ptrdiff_t offset = at - bytes.begin();
        bytes.erase(at, at + std::ptrdiff_t(original.Get().size()));
        bytes.insert(bytes.begin() + offset, state.Get().begin(), state.Get().end());

        memory::ChainedAllocator alloc;
        ControllerConstant* read = ReadConstant(bytes, alloc);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_StateMachineArray[0]->m_StateConstantArray[1]->m_MotionSetCount, 1u);
        // The speed lies behind both arrays, so it comes out right only if the surplus entry was
        // read and dropped, not left in the stream.
        EXPECT_EQ(read->m_StateMachineArray[0]->m_StateConstantArray[1]->m_Speed, -2.0f);
    }
}

TEST(ControllerConstantTransfer, RefusesACountThatCannotFitInTheBytesLeft)
{
    // The state count of the machine claims far more states than remain.
    Bytes bytes = ExpectedControllerBytes();
    // Ten words of layer data and the machine count come first, which puts the state count at byte
    // 44.
    const std::size_t stateCountAt = 4 * 11;
    // Guards the offset: if the layout changes, the test stops here instead of damaging some other
    // field.
    ASSERT_EQ(bytes[stateCountAt], 2);
    // Sets the highest byte of the little-endian count, which turns 2 into 0x40000002, over a
    // billion states.
    bytes[stateCountAt + 3] = 0x40;
    memory::ChainedAllocator alloc;
    EXPECT_EQ(ReadConstant(bytes, alloc), nullptr);
}

TEST(ControllerConstantTransfer, ReadsMissingBytesAsZeros)
{
    // Cut just after the first transition's destination: every later
    // field reads as zero, so the machine keeps two states, the second
    // all zeros, and the validator refuses the layer whose motion set the
    // zeroed machine no longer has.
    Bytes bytes = ExpectedControllerBytes();
    // Keeps words 0 to 18. The last one is the destination, 1, and the first one lost is the
    // transition's ID, so 100 is read as 0.
    bytes.resize(4 * 19);
    memory::ChainedAllocator alloc;
    ControllerConstant* read = ReadConstant(bytes, alloc);
    ASSERT_NE(read, nullptr);
    const StateMachineConstant& machine = *read->m_StateMachineArray[0];
    // This count lies before the cut and is small enough to be accepted, unlike the inflated one
    // in the test above; the content of the second state is then made of zeros.
    ASSERT_EQ(machine.m_StateCount, 2u);
    const TransitionConstant& transition = *machine.m_StateConstantArray[0]->m_TransitionConstantArray[0];
    EXPECT_EQ(transition.m_DestinationState, 1u);
    EXPECT_EQ(transition.m_ID, 0u);
    EXPECT_EQ(machine.m_StateConstantArray[1]->m_Speed, 0.0f);
    // The record for the values is present even though none of its bytes were, and it holds
    // nothing.
    EXPECT_EQ(read->m_Values->m_Count, 0u);
    std::string fault;
    EXPECT_FALSE(ValidateControllerConstant(*read, fault));
    // The layer was stored before the cut and still asks for motion set 0, while the machine's
    // motion set count now reads as zero.
    EXPECT_EQ(fault, "layer 0 uses motion set 0 of 0");
}

TEST(ControllerConstantTypeTree, NamesTheFieldsAsTheFormatDoes)
{
    // Empty on purpose: its arrays have no elements and nothing is allocated, yet the tree has to
    // describe the element and record types below them.
    ControllerConstant shape;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    transfer.Transfer(shape, "m_Controller");
    EXPECT_STREQ(tree.m_Type.c_str(), "ControllerConstant");

    struct Expected
    {
        const char* path;
        const char* type;
        int version;
    };
    // In a path, "Array.data" is an array's element, and one more "data" is the record that an
    // OffsetPtr element points to. The names are compared literally: "(int&)" is part of a field's
    // name, and m_Blend1dData has the type name Blend2dDataConstant. Only the blend tree node has
    // version 2.
    const Expected expected[] = {
        {"m_LayerArray", "vector", 1},
        {"m_LayerArray.Array.data", "OffsetPtr", 1},
        {"m_LayerArray.Array.data.data", "LayerConstant", 1},
        {"m_LayerArray.Array.data.data.(int&)m_LayerBlendingMode", "int", 1},
        {"m_LayerArray.Array.data.data.m_SkeletonMask.data", "SkeletonMask", 1},
        {"m_LayerArray.Array.data.data.m_BodyMask.word1", "unsigned int", 1},
        {"m_StateMachineArray.Array.data.data.m_StateConstantArray.Array.data.data", "StateConstant", 1},
        {"m_StateMachineArray.Array.data.data.m_StateConstantArray.Array.data.data.m_BlendTreeConstantArray"
         ".Array.data.data.m_NodeArray.Array.data.data",
         "BlendTreeNodeConstant", 2},
        {"m_StateMachineArray.Array.data.data.m_StateConstantArray.Array.data.data.m_BlendTreeConstantArray"
         ".Array.data.data.m_NodeArray.Array.data.data.m_Blend1dData.data",
         "Blend2dDataConstant", 1},
        {"m_StateMachineArray.Array.data.data.m_StateConstantArray.Array.data.data.m_BlendTreeConstantArray"
         ".Array.data.data.m_NodeArray.Array.data.data.m_Blend1dData.data.m_ChildThresholdArray",
         "vector", 1},
        {"m_StateMachineArray.Array.data.data.m_StateConstantArray.Array.data.data.m_BlendTreeConstantArray"
         ".Array.data.data.m_NodeArray.Array.data.data.m_Blend2dData.data.m_ChildPositionArray.Array.data",
         "Vector2f", 1},
        {"m_DefaultValues.data.m_BoolValues.Array.data", "bool", 1},
        {"m_Values.data.m_ValueArray.Array.data", "ValueConstant", 1},
    };
    for (const Expected& e : expected)
    {
        // A null result means that the path does not exist, so each case stops there and reports
        // the path.
        const TypeTree* node = FindTypeTreeByPath(tree, e.path);
        ASSERT_NE(node, nullptr) << e.path;
        EXPECT_STREQ(node->m_Type.c_str(), e.type) << e.path;
        EXPECT_EQ(node->m_Version, e.version) << e.path;
    }
    const TypeTree* position = FindTypeTreeByPath(
        tree, "m_StateMachineArray.Array.data.data.m_StateConstantArray.Array.data.data."
              "m_BlendTreeConstantArray.Array.data.data.m_NodeArray.Array.data.data.m_Blend2dData.data."
              "m_ChildPositionArray.Array.data");
    ASSERT_NE(position, nullptr);
    EXPECT_NE(position->m_MetaFlag & 0x200000u, 0u);
    // Flags close their structure with an alignment.
    const TypeTree* synced = FindTypeTreeByPath(tree, "m_LayerArray.Array.data.data.m_SyncedLayerAffectsTiming");
    ASSERT_NE(synced, nullptr);
    // The counterpart of the Align that follows the layer's two flag bytes in
    // ExpectedControllerBytes.
    EXPECT_NE(synced->m_MetaFlag & 0x4000u, 0u);
}

// The remap pass runs the same Transfer code as the writer but must leave null records null, since
// it visits a constant without storing it.
TEST(ControllerConstantRemap, VisitsWithoutMakingRecords)
{
    memory::ChainedAllocator alloc;
    ControllerConstant* controller = BuildController(alloc);
    // Taken after the controller is built, so any movement from here on comes from the remap pass.
    const std::uint8_t* before = alloc.GetPosition();
    PPtrRemapTransfer transfer(kNoTransferInstructionFlags, true);
    ClipTransferContext context;
    // The pass is given a working allocator, so a record created by mistake would move its
    // position and fail the check.
    context.allocator = &alloc;
    transfer.SetUserData(&context);
    controller->Transfer(transfer);
    EXPECT_EQ(alloc.GetPosition(), before);
    EXPECT_TRUE(controller->m_LayerArray[0]->m_SkeletonMask.IsNull());
}

TEST(ControllerFuzzReplay, SavedAndDamagedControllersRunCleanly)
{
    // Declared first so that it covers the saved inputs as well as the damaged ones.
    LogCapture quiet;
    ReplaySavedFuzzInputs(CONTROLLER_FUZZ_CRASHES_DIR,
                          [](const std::uint8_t* data, std::size_t size) { FuzzControllerInput(data, size); });
    // The hand-built controller as written, each word in turn set to
    // hostile values, and every truncation.
    memory::ChainedAllocator alloc;
    ControllerConstant* controller = BuildController(alloc);
    const Bytes seed = WriteConstant(*controller, alloc);
    // The same scheme as for clips, with 2 among the values. Here 2 can turn a count or index of 0
    // or 1 into a small, believable number, which gets past the size check more easily than a huge
    // one.
    for (std::size_t word = 0; word < seed.size() / 4; ++word)
        for (std::uint32_t value : {0u, 1u, 2u, 0x7F800000u, 0xFFFFFFFFu, 0x7FC00000u, 0x40000000u})
        {
            // Each run starts from the intact seed, so damage never adds up over the runs.
            Bytes damaged = seed;
            std::memcpy(damaged.data() + 4 * word, &value, 4);
            FuzzControllerInput(damaged.data(), damaged.size());
        }
    // Cuts at every byte, not just between words, so some inputs end in the middle of a field or
    // inside padding.
    for (std::size_t length = 0; length < seed.size(); ++length)
        FuzzControllerInput(seed.data(), length);
}
