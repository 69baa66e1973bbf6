// The rect transform's stored form, pinned byte for byte, its type tree and
// what bad stored values do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Testing/UITestObjects.h"

using UI::RectTransform;
using RectBytes = std::vector<unsigned char>;

namespace
{
// Serializes an object into memory and returns the bytes as one flat array. The length and the
// blocks are read only after CompleteWriting has ended the cached writer's work.
RectBytes WriteRect(Object& object)
{
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedWriter().InitWrite(memory);
    object.VirtualTransfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
    // The memory writer keeps its data in fixed-size blocks, so byte i is found in block i /
    // kBlockSize at offset i % kBlockSize; byte kBlockSize is the first of the second block.
    RectBytes bytes(memory.GetFileLength());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = memory.GetBlocks()[i / BlockMemoryCacheWriter::kBlockSize][i % BlockMemoryCacheWriter::kBlockSize];
    return bytes;
}

// The counterpart of WriteRect: the same VirtualTransfer runs with a reading transfer, so the
// bytes must follow the order in which the object visits its fields.
void ReadRect(Object& object, const RectBytes& bytes)
{
    ByteSource source(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.VirtualTransfer(transfer);
    transfer.GetCachedReader().End();
}

// Appends the lowest byte first, so 1 becomes 01 00 00 00. The cast to unsigned keeps the shift
// well defined for negative values.
void PutWord(RectBytes& out, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

// Copies the bit pattern instead of converting the number, so 1.0f is stored as 00 00 80 3F, and
// NaN and infinity can be written too.
void PutFloats(RectBytes& out, std::initializer_list<float> values)
{
    for (float value : values)
    {
        int32_t bits;
        std::memcpy(&bits, &value, 4);
        PutWord(out, bits);
    }
}

// A rect transform as stored: component link, transform values without
// children or father, then the five vectors.
RectBytes StoredRect(int gameObjectID, std::initializer_list<float> fiveVectors)
{
    RectBytes bytes;
    // An object link takes two words, the ID and a zero; the father below has the same form.
    PutWord(bytes, gameObjectID);
    PutWord(bytes, 0);
    // Rotation (0, 0, 0, 1), position (0, 0, 0) and scale (1, 1, 1), in stored order.
    PutFloats(bytes, {0, 0, 0, 1, 0, 0, 0, 1, 1, 1});
    PutWord(bytes, 0); // no children
    PutWord(bytes, 0); // no father
    PutWord(bytes, 0);
    // Must be ten floats: anchorMin, anchorMax, anchored position, sizeDelta, pivot. The count is
    // not checked, and a shorter list would leave the reader without data for the last fields.
    PutFloats(bytes, fiveVectors);
    return bytes;
}

// Makes a bare component without a game object, as a loader would before reading into it. The
// caller destroys it.
RectTransform* ProduceRect()
{
    return static_cast<RectTransform*>(Object::Produce(RectTransform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

class RectTransformTransferTest : public ::testing::Test
{
protected:
    void SetUp() override { UIMessageRecorder::Log().clear(); }
};
} // namespace

TEST_F(RectTransformTransferTest, WritesTheTransformThenTheFiveVectors)
{
    RectTransform* rect = MakeRectObject("R");
    rect->SetAnchorMin(Vector2f{0.25f, 0});
    rect->SetAnchorMax(Vector2f{1, 0.75f});
    rect->SetPivot(Vector2f{0, 1});
    rect->SetSizeDelta(Vector2f{-8, 16});
    rect->SetAnchoredPosition(Vector2f{3, -4});
    // At the root the parent rectangle is zero: local position = anchored
    // position + sizeDelta * (pivot - pivot) = (3, -4).
    RectBytes expected;
    // The ID is taken from the live object because it is not a fixed number; the rest of the
    // expected bytes are constants.
    PutWord(expected, rect->GetGameObjectInstanceID());
    PutWord(expected, 0);
    PutFloats(expected, {0, 0, 0, 1, 3, -4, 0, 1, 1, 1});
    PutWord(expected, 0);
    PutWord(expected, 0);
    PutWord(expected, 0);
    // The stored order is fixed by the transfer and differs from the order in which the setters
    // were called above.
    PutFloats(expected, {0.25f, 0, 1, 0.75f, 3, -4, -8, 16, 0, 1});
    EXPECT_EQ(expected, WriteRect(*rect));
}

TEST_F(RectTransformTransferTest, OldDataReadsByFieldOrderIntoTheAnchoredPosition)
{
    // Data stored when the third vector was named "m_Position".
    RectTransform* rect = ProduceRect();
    // Binary data carries no field names, so (6, 7) lands in the anchored position purely by being
    // the third vector.
    ReadRect(*rect, StoredRect(0, {0, 0, 1, 1, 6, 7, 10, 20, 0.5f, 0.5f}));
    EXPECT_EQ((Vector2f{6, 7}), rect->GetAnchoredPosition());
    EXPECT_EQ((Vector2f{10, 20}), rect->GetSizeDelta());
    // Readers that match fields by name need the old name registered, which the byte-order read
    // above cannot show.
    const FieldRenameSet* oldNames = FindOldFieldNames("RectTransform", "m_AnchoredPosition");
    ASSERT_NE(nullptr, oldNames);
    EXPECT_EQ(1u, oldNames->count("m_Position"));
    DestroySingleObject(rect);
}

TEST_F(RectTransformTransferTest, TypeTreeAddsFiveVectorNodesAfterTheTransform)
{
    RectTransform* rect = MakeRectObject("R");
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    rect->VirtualTransfer(transfer);
    EXPECT_EQ("Base", tree.m_Name);
    EXPECT_EQ("RectTransform", tree.m_Type);
    std::vector<std::string> fields;
    // Flattening each node to "name:type" lets one comparison pin names, types and order together.
    // The order matters as much as the names, since binary data is read by it.
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str());
    EXPECT_EQ((std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_LocalRotation:Quaternionf",
                                        "m_LocalPosition:Vector3f", "m_LocalScale:Vector3f", "m_Children:vector",
                                        "m_Father:PPtr<Transform>", "m_AnchorMin:Vector2f", "m_AnchorMax:Vector2f",
                                        "m_AnchoredPosition:Vector2f", "m_SizeDelta:Vector2f", "m_Pivot:Vector2f"}),
              fields);
    const TypeTree& pivot = tree.m_Children.back();
    EXPECT_EQ(0x200000u, pivot.m_MetaFlag);
    // Two floats of 4 bytes each.
    EXPECT_EQ(8, pivot.m_ByteSize);
    std::vector<std::string> components;
    for (const TypeTree& c : pivot.m_Children)
        components.push_back(std::string(c.m_Name.c_str()) + ":" + c.m_Type.c_str() + ":" + std::to_string(c.m_ByteSize));
    EXPECT_EQ((std::vector<std::string>{"x:float:4", "y:float:4"}), components);
}

namespace
{
// One row of stored layout values that hold a NaN or an infinity.
struct BadStoredValue
{
    const char* name;
    // An initializer_list only refers to its floats, and copying the row does not copy them. This
    // works because the table has namespace scope and keeps the arrays alive for the whole run; a
    // list built inside a function would not last.
    std::initializer_list<float> fiveVectors;
};

class RectTransformBadValues : public RectTransformTransferTest, public ::testing::WithParamInterface<BadStoredValue>
{
};

// NaN is unequal even to itself, so a plain "has it changed" comparison would answer yes on each
// update. Infinities lead to the same place, as inf - inf and 0 * inf are both NaN.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

const BadStoredValue kBadStoredValues[] = {
    {"NaNAnchor", {kNaN, 0, 1, 1, 0, 0, 0, 0, 0.5f, 0.5f}},
    {"InfiniteAnchor", {0, 0, kInf, 1, 0, 0, 0, 0, 0.5f, 0.5f}},
    {"InfiniteSizeDelta", {0, 0, 1, 1, 0, 0, kInf, -kInf, 0.5f, 0.5f}},
    {"NaNPivot", {0, 0, 1, 1, 0, 0, 10, 10, kNaN, kNaN}},
};
INSTANTIATE_TEST_SUITE_P(Table, RectTransformBadValues, ::testing::ValuesIn(kBadStoredValues),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

// Bad values must not make the update visit an object again and again. The checks set upper limits
// only: an object may be told once or not at all in a round, but not twice.
TEST_P(RectTransformBadValues, EveryRectTransformIsVisitedOncePerUpdate)
{
    // A loaded root over two levels of stretched children.
    RectTransform* root = MakeRectObject("Root");
    RectTransform* mid = MakeRectObject("Mid", root);
    RectTransform* leaf = MakeRectObject("Leaf", mid);
    for (RectTransform* r : {mid, leaf})
    {
        r->SetAnchorMin(Vector2f{0, 0});
        r->SetAnchorMax(Vector2f{1, 1});
    }
    // The stored link carries root's own object ID, so the component stays attached to its game
    // object after the read.
    ReadRect(*root, StoredRect(root->GetGameObjectInstanceID(), GetParam().fiveVectors));
    // The stored data lists no children, so mid is put back by hand; without it the walk from root
    // would not reach Mid and Leaf.
    root->GetChildrenInternal().push_back(mid);
    for (Transform* t : {static_cast<Transform*>(root), static_cast<Transform*>(mid), static_cast<Transform*>(leaf)})
        AddRecorder(*t);

    // The second round starts from whatever rectangles the first one cached, which may themselves
    // hold NaN.
    for (int round = 0; round < 2; ++round)
    {
        UIMessageRecorder::Log().clear();
        root->UpdateAndNotifyDimensionsChange();
        const std::vector<std::string> heard = UIMessagesNamed("Dimensions");
        EXPECT_LE(heard.size(), 3u);
        for (const char* name : {"Root", "Mid", "Leaf"})
            EXPECT_LE(std::count(heard.begin(), heard.end(), std::string(name) + ":OnRectTransformDimensionsChange"), 1);
    }
}
