/*
 * Fixes the serialized form of the math value types, so that a change to a name, version, flag,
 * field order or byte layout fails here. The same Transfer methods are driven by several visitors:
 * one builds a type tree, the binary ones write and read bytes, and FieldRecorder lists the basic
 * fields it is handed. Byte expectations are spelled out by hand or built with FloatBytes,
 * independently of the writer. Integer literals in them are little-endian.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/AnimationCurveTransfer.h"
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Flat summary of a type tree node, so that a table row can state the expected node in one line.
struct NodeShape
{
    std::string type;
    int version = 1;
    std::uint32_t metaFlag = 0;
    // Stays -1 for a node without a fixed size, such as AnimationCurve with its key vector.
    int byteSize = -1;
    std::string children;  // "name:type" of each child, comma separated
};

// Runs a default value of T through the type tree visitor. The value's own node becomes the root
// of the tree, so type, version and flags are read from the root and the fields from its direct
// children.
template<class T> NodeShape ShapeOf()
{
    TypeTree tree;
    T value{};
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    transfer.Transfer(value, "v");
    const TypeTree& node = tree;
    NodeShape shape{std::string(node.m_Type), node.m_Version, node.m_MetaFlag, node.m_ByteSize, ""};
    for (const TypeTree& child : node.m_Children)
        shape.children += (shape.children.empty() ? "" : ",") + std::string(child.m_Name) + ":" + std::string(child.m_Type);
    return shape;
}

// Copies the floats in host byte order, 4 bytes each, so {1, 2} gives 8 bytes.
Bytes FloatBytes(std::initializer_list<float> values)
{
    Bytes bytes(values.size() * 4);
    std::memcpy(bytes.data(), std::data(values), bytes.size());
    return bytes;
}

// A visitor with no node calls at all, as the blob writer is: the value
// types must transfer through it too.
struct FieldRecorder
{
    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return true; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

    // Basic values are recorded as "name=value" and other types are passed on to their own fields,
    // so the name of an enclosing value is not recorded. The cast to int drops fractions; use
    // whole numbers in tests that read these strings.
    template<class T> void Transfer(T& data, const char* name, TransferMetaFlags = 0)
    {
        if constexpr (BasicTransferType<T>)
            fields.push_back(name + std::string("=") + std::to_string(int(data)));
        else
            SerializeTraits<T>::Transfer(data, *this);
    }
    std::vector<std::string> fields;
};
} // namespace

TEST(ValueTypeTransfer, TypeTreeNodesKeepTheirNamesAndFlags)
{
    struct Case
    {
        const char* what;
        // Holds an instance of ShapeOf, which lets types that differ at compile time share one
        // table; the tree is built when the loop calls it.
        std::function<NodeShape()> shape;
        NodeShape expected;
    };
    // Expected rows give type, version, meta flag, byte size and children. Fixed sizes are the
    // sums of the children: AABB has two Vector3f of 12 bytes, so 24. Both color types share the
    // node name ColorRGBA and differ in size and fields.
    const Case cases[] = {
        {"Vector2f", ShapeOf<Vector2f>, {"Vector2f", 1, 0x200000, 8, "x:float,y:float"}},
        {"Vector3f", ShapeOf<Vector3f>, {"Vector3f", 1, 0x200000, 12, "x:float,y:float,z:float"}},
        {"Vector4f", ShapeOf<Vector4f>, {"Vector4f", 1, 0x200000, 16, "x:float,y:float,z:float,w:float"}},
        {"Quaternionf", ShapeOf<Quaternionf>, {"Quaternionf", 1, 0x200000, 16, "x:float,y:float,z:float,w:float"}},
        {"Rectf", ShapeOf<Rectf>, {"Rectf", 2, 0, 16, "x:float,y:float,width:float,height:float"}},
        {"AABB", ShapeOf<AABB>, {"AABB", 1, 0, 24, "m_Center:Vector3f,m_Extent:Vector3f"}},
        {"ColorRGBAf", ShapeOf<ColorRGBAf>, {"ColorRGBA", 1, 0, 16, "r:float,g:float,b:float,a:float"}},
        {"ColorRGBA32", ShapeOf<ColorRGBA32>, {"ColorRGBA", 1, 0, 4, "rgba:unsigned int"}},
        {"BitField", ShapeOf<BitField>, {"BitField", 2, 0, 4, "m_Bits:unsigned int"}},
        {"AnimationCurve", ShapeOf<AnimationCurve>,
         {"AnimationCurve", 2, 0, -1, "m_Curve:vector,m_PreInfinity:int,m_PostInfinity:int"}},
    };
    for (const Case& c : cases)
    {
        NodeShape shape = c.shape();
        EXPECT_EQ(shape.type, c.expected.type) << c.what;
        EXPECT_EQ(shape.version, c.expected.version) << c.what;
        EXPECT_EQ(shape.metaFlag, c.expected.metaFlag) << c.what;
        EXPECT_EQ(shape.byteSize, c.expected.byteSize) << c.what;
        EXPECT_EQ(shape.children, c.expected.children) << c.what;
    }
}

TEST(ValueTypeTransfer, BitFieldMarksItsBitsAsAHiddenMask)
{
    TypeTree tree;
    BitField mask;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    transfer.Transfer(mask, "m_CullingMask");
    ASSERT_EQ(tree.m_Children.size(), 1u);
    // The flag belongs to the m_Bits child; the BitField node itself carries 0, as the table above
    // expects.
    EXPECT_EQ(tree.m_Children.front().m_MetaFlag, 0x400001u);
}

TEST(ValueTypeTransfer, MatrixIsWrittenRowByRowFromColumnMajorStorage)
{
    Matrix4x4f m;
    // Each element holds its storage index, row + 4 * column, so the written order can be read off
    // directly: row 0 is 0, 4, 8, 12.
    for (int i = 0; i < 16; ++i)
        m.m_Data[i] = float(i);
    EXPECT_EQ(WriteToBytes(m), FloatBytes({0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15}));

    FieldRecorder recorder;
    m.Transfer(recorder);
    ASSERT_EQ(recorder.fields.size(), 16u);
    // Row 0, column 1 is stored at 0 + 4 * 1 = 4.
    EXPECT_EQ(recorder.fields[1], "e01=4");
    EXPECT_EQ(recorder.fields[4], "e10=1");
    EXPECT_EQ(recorder.fields[15], "e33=15");

    Matrix4x4f read;
    // Cleared first, so that matching contents can only come from the read.
    read.SetZero();
    ReadFromBytes(read, WriteToBytes(m));
    EXPECT_EQ(std::memcmp(read.m_Data, m.m_Data, sizeof(m.m_Data)), 0);
}

TEST(ValueTypeTransfer, ColorRGBA32IsOneWordInChannelOrder)
{
    ColorRGBA32 color{0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(WriteToBytes(color), (Bytes{0x11, 0x22, 0x33, 0x44}));
    ColorRGBA32 read;
    // The return value is the number of bytes consumed: one 32-bit word.
    EXPECT_EQ(ReadFromBytes(read, Bytes{0xA0, 0xB0, 0xC0, 0xD0}), 4u);
    EXPECT_EQ(read, (ColorRGBA32{0xA0, 0xB0, 0xC0, 0xD0}));
}

TEST(ValueTypeTransfer, ValuesRoundTripThroughTheBinaryVisitors)
{
    AABB box{{1, 2, 3}, {4, 5, 6}};
    // The center comes first, then the extent. The values have exact float forms, so bytes can be
    // compared without a tolerance.
    EXPECT_EQ(WriteToBytes(box), FloatBytes({1, 2, 3, 4, 5, 6}));
    AABB readBox;
    ReadFromBytes(readBox, WriteToBytes(box));
    EXPECT_EQ(readBox, box);

    Rectf rect{-1, 2.5f, 30, 40};
    Rectf readRect;
    ReadFromBytes(readRect, WriteToBytes(rect));
    EXPECT_EQ(readRect, rect);

    Quaternionf q(0.5f, -0.5f, 0.25f, 0.75f);
    EXPECT_EQ(WriteToBytes(q), FloatBytes({0.5f, -0.5f, 0.25f, 0.75f}));
}

TEST(ValueTypeTransfer, VisitorsWithoutNodeCallsSeeOnlyTheFields)
{
    FieldRecorder recorder;
    Rectf rect{1, 2, 3, 4};
    Vector3f v(7, 8, 9);
    rect.Transfer(recorder);
    v.Transfer(recorder);
    // Both values append to the same recorder, in call order, and the vector's node marking leaves
    // no entry.
    EXPECT_EQ(recorder.fields,
              (std::vector<std::string>{"x=1", "y=2", "width=3", "height=4", "x=7", "y=8", "z=9"}));
}

TEST(ValueTypeTransfer, CurveBytesAndReadReplacesKeysAndCache)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(0, 1));
    curve.AddKey(Keyframe(1, 3));
    curve.SetPreInfinity(kWrapLoop);
    Bytes bytes = WriteToBytes(curve);
    // Layout: a 4-byte key count, four floats per key, then the two wrap modes. Two keys take 4 +
    // 2 * 16 + 8 = 44 bytes.
    Bytes expected = {2, 0, 0, 0};
    for (const Keyframe& key : curve.GetKeys())
    {
        Bytes k = FloatBytes({key.time, key.value, key.inSlope, key.outSlope});
        expected.insert(expected.end(), k.begin(), k.end());
    }
    // Pre-infinity was set to loop and is written as 1; post-infinity keeps the curve's default,
    // 2.
    expected.insert(expected.end(), {1, 0, 0, 0, 2, 0, 0, 0});
    EXPECT_EQ(bytes, expected);

    // A curve evaluated before the read must not answer from its old cache.
    AnimationCurve target;
    target.AddKey(Keyframe(0, 100));
    target.AddKey(Keyframe(1, 100));
    // This evaluation fills the cache that the read has to discard.
    EXPECT_EQ(target.Evaluate(0.5f), 100);
    EXPECT_EQ(ReadFromBytes(target, bytes), bytes.size());
    EXPECT_EQ(target.GetKeyCount(), 2);
    EXPECT_EQ(target.GetPreInfinity(), int(kWrapLoop));
    EXPECT_FLOAT_EQ(target.Evaluate(0.5f), curve.Evaluate(0.5f));
}

TEST(ValueTypeTransfer, KeyCountIsBoundedByWholeKeysLeftInTheStream)
{
    // One key claimed, but only the two wrap modes (8 bytes) follow it.
    Bytes bytes = {1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0};
    LogCapture log;
    AnimationCurve curve;
    // A key present beforehand must go too, so a count of 0 afterwards isn't just the initial
    // state.
    curve.AddKey(Keyframe(0, 5));
    ReadFromBytes(curve, bytes);
    // A key takes 16 bytes and 8 remain, so no whole key fits and the claimed count is cut to 0,
    // with a log entry.
    EXPECT_EQ(curve.GetKeyCount(), 0);
    EXPECT_FALSE(log.Empty());
}
