/*
 * Covers fields that hold one value: primitives, strings, enums, engine value types, object
 * references and nested structs or classes. Most tests write an object, compare the bytes with a
 * golden stream, read them back and check the type tree of the same fields. Others look at the
 * command lists behind every transfer: how they are built once per table slot, shared between
 * threads, filtered for remapping and cut off at a depth limit. A test that passes its own slot
 * releases the table at the end, and errors are observed through ErrorCapture.
 */
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/MonoSerialize/Tests/FieldFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using namespace FieldFixture;

namespace
{
class SingleValueTest : public ::testing::Test
{
protected:
    void SetUp() override { Start(); }
    void TearDown() override { ForgetEngineObjects(); }
};

// Type tree flag of a node whose value is followed by padding to 4 bytes: flag has a size of 1 but
// takes 4 in the stream.
constexpr TransferMetaFlags kAlignAfter = 0x4000;

// The four bytes of number all differ, so a wrong byte order shows up in the golden stream.
Ref<Primitives> SamplePrimitives()
{
    Ref<Primitives> p = MakeRef<Primitives>();
    p->flag = true;
    p->byte = 0xAB;
    p->signedByte = -2;
    p->number = 0x01020304;
    p->ratio = 1.5f;
    p->precise = 2.0;
    p->title = System::String::New("hi");
    return p;
}

// 36 bytes in all. Values are aligned to 4 and no further: the double starts at offset 20, which
// is not a multiple of 8.
const Bytes kPrimitiveBytes = {
    0x01, 0, 0, 0,                          // flag, padded to 4
    0xAB, 0, 0, 0,                          // byte
    0xFE, 0, 0, 0,                          // signedByte
    0x04, 0x03, 0x02, 0x01,                 // number
    0x00, 0x00, 0xC0, 0x3F,                 // ratio 1.5
    0, 0, 0, 0, 0, 0, 0x00, 0x40,           // precise 2.0
    0x02, 0, 0, 0, 'h', 'i', 0, 0,          // title: length, bytes, padding
};
} // namespace

TEST_F(SingleValueTest, PrimitivesWriteTheirGoldenBytesAndReadBack)
{
    Ref<Primitives> source = SamplePrimitives();
    EXPECT_EQ(Write(source.Get()), kPrimitiveBytes);

    Ref<Primitives> target = MakeRef<Primitives>();
    EXPECT_EQ(Read(target.Get(), kPrimitiveBytes), kPrimitiveBytes.size());
    EXPECT_TRUE(target->flag);
    EXPECT_EQ(target->byte, 0xAB);
    EXPECT_EQ(target->signedByte, -2);
    EXPECT_EQ(target->number, 0x01020304);
    EXPECT_EQ(target->ratio, 1.5f);
    EXPECT_EQ(target->precise, 2.0);
    EXPECT_EQ(target->title->ToUTF8(), "hi");
}

TEST_F(SingleValueTest, BoolReadFromAnyNonZeroByteIsTrue)
{
    for (const std::uint8_t stored : {0x00, 0x01, 0x4C, 0xFF})
    {
        SCOPED_TRACE(int(stored));
        Bytes bytes = kPrimitiveBytes;
        bytes[0] = stored;
        Ref<Primitives> target = MakeRef<Primitives>();
        Read(target.Get(), bytes);
        std::uint8_t held = 0xEE;
        // Copies the raw byte, since reading a bool that holds something like 0x4C is undefined
        // and could hide the very value under test. The start value 0xEE differs from both valid
        // results.
        std::memcpy(&held, &target->flag, 1);
        EXPECT_EQ(held, stored != 0 ? 1 : 0);
        // What was read writes back as a plain bool.
        EXPECT_EQ(Write(target.Get())[0], held);
    }
}

TEST_F(SingleValueTest, NullStringWritesAsEmptyAndReadsAsEmptyString)
{
    Ref<Primitives> source = MakeRef<Primitives>();
    Bytes bytes = Write(source.Get());
    // The fields before title take 28 bytes, and an empty string adds only its 4-byte length of 0,
    // without padding.
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), Bytes(4, 0));

    Ref<Primitives> target = MakeRef<Primitives>();
    Read(target.Get(), bytes);
    // Null does not survive the round trip: it comes back as a string object of length 0.
    ASSERT_TRUE(target->title.Get());
    EXPECT_EQ(target->title->Length(), 0);
}

TEST_F(SingleValueTest, PrimitiveTypeTreeNamesSizesAndFlags)
{
    Ref<Primitives> p = SamplePrimitives();
    TypeTree tree = Describe(p.Get());
    EXPECT_EQ(ChildSummary(tree), (std::vector<std::string>{"flag:UInt8", "byte:UInt8", "signedByte:SInt8", "number:int",
                                                            "ratio:float", "precise:double", "title:string"}));
    struct Expected
    {
        const char* name;
        int byteSize;
        TransferMetaFlags metaFlags;
    };
    // A byte size of -1 marks a node of variable length. The alignment flag of title is not on its
    // own node but on the Array child checked below.
    const Expected rows[] = {{"flag", 1, 0x900 | kAlignAfter}, {"byte", 1, 0x800 | kAlignAfter},
                             {"signedByte", 1, 0x800 | kAlignAfter}, {"number", 4, 0x800}, {"ratio", 4, 0x800},
                             {"precise", 8, 0x800}, {"title", -1, 0x800 | 0x8000}};
    for (const Expected& row : rows)
    {
        const TypeTree* node = Child(tree, row.name);
        ASSERT_NE(node, nullptr) << row.name;
        EXPECT_EQ(node->m_ByteSize, row.byteSize) << row.name;
        EXPECT_EQ(node->m_MetaFlag, row.metaFlags) << row.name;
    }
    const TypeTree& array = Child(tree, "title")->m_Children.front();
    EXPECT_EQ(array.m_Type, "Array");
    EXPECT_TRUE(array.m_IsArray);
    EXPECT_TRUE(array.m_MetaFlag & kAlignAfter);
    EXPECT_EQ(ChildSummary(array), (std::vector<std::string>{"size:int", "data:char"}));
}

TEST_F(SingleValueTest, FieldFilterKeepsPublicAndMarkedFieldsOnly)
{
    Ref<Filtered> filtered = MakeRef<Filtered>();
    // A field of the class's own type is described as a reference, so self does not lead to
    // endless nesting.
    EXPECT_EQ(ChildSummary(Describe(filtered.Get())),
              (std::vector<std::string>{"kept:int", "privateButSerialized:int", "shortList:vector", "ulongList:vector",
                                        "self:PPtr<$Filtered>"}));
    // Kept in a variable because Child returns a pointer into the tree, which is used in later
    // statements.
    TypeTree tree = Describe(filtered.Get());
    const TypeTree* shortList = Child(tree, "shortList");
    EXPECT_EQ(shortList->m_Children.front().m_Children.back().m_Type, "SInt16");

    Ref<PrivateBag> bag = MakeRef<PrivateBag>();
    // A private field can still be serialized, as secret shows; the exact list also fails if
    // another field of the class gets through.
    EXPECT_EQ(ChildSummary(Describe(bag.Get())), (std::vector<std::string>{"secret:int"}));
}

TEST_F(SingleValueTest, ClassWithoutFieldsAddsNothing)
{
    Ref<Lamp> lamp = MakeRef<Lamp>();
    EXPECT_TRUE(Describe(lamp.Get()).m_Children.empty());
    // An object without serialized fields leaves no header or padding in the stream, just zero
    // bytes.
    EXPECT_TRUE(Write(lamp.Get()).empty());
}

TEST_F(SingleValueTest, EngineValueTypesStreamInTheirEngineForm)
{
    Ref<Values> v = MakeRef<Values>();
    v->v2 = {1, 2};
    v->rect = {3, 4, 5, 6};
    // Each element holds its own storage index, so the bytes show directly in which order the
    // elements were visited.
    for (int i = 0; i < 16; ++i)
        v->matrix.data()[i] = float(i);  // column-major: element (r, c) at r + 4c
    v->color32 = {0x11, 0x22, 0x33, 0x44};
    v->mask.m_Mask = 0x0F0F;
    Bytes bytes = Write(v.Get());
    // v2 8, v3 12, v4 16, rect 16, rotation 16, matrix 64, bounds 24, color 16, color32 4, mask 4.
    ASSERT_EQ(bytes.size(), 180u);
    Bytes expectedHead;
    PutFloat(expectedHead, 1);
    PutFloat(expectedHead, 2);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), expectedHead);
    // rect starts after v2, v3 and v4: 8 + 12 + 16 = 36. With rect and rotation at 16 bytes each,
    // the matrix starts at 68.
    Bytes rect(bytes.begin() + 36, bytes.begin() + 52);
    Bytes expectedRect;
    for (float f : {3.f, 4.f, 5.f, 6.f})
        PutFloat(expectedRect, f);
    EXPECT_EQ(rect, expectedRect);
    // The matrix goes row by row: e00 e01 e02 e03 = elements 0, 4, 8, 12.
    Bytes matrixHead(bytes.begin() + 68, bytes.begin() + 84);
    Bytes expectedRow;
    for (float f : {0.f, 4.f, 8.f, 12.f})
        PutFloat(expectedRow, f);
    EXPECT_EQ(matrixHead, expectedRow);
    // color32 keeps its channel order as four single bytes, while the mask 0x0F0F is one
    // little-endian 32-bit word.
    EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), (Bytes{0x11, 0x22, 0x33, 0x44, 0x0F, 0x0F, 0, 0}));

    Ref<Values> copy = MakeRef<Values>();
    Read(copy.Get(), bytes);
    // Comparing the whole storage shows that reading undoes the row-by-row order of the stream.
    EXPECT_EQ(std::memcmp(&copy->matrix, &v->matrix, sizeof(Matrix4x4)), 0);
    EXPECT_EQ(copy->rect.height, 6);
    EXPECT_EQ(copy->mask.m_Mask, 0x0F0F);
}

TEST_F(SingleValueTest, EngineValueTypeTrees)
{
    Ref<Values> v = MakeRef<Values>();
    TypeTree tree = Describe(v.Get());
    EXPECT_EQ(ChildSummary(tree),
              (std::vector<std::string>{"v2:Vector2f", "v3:Vector3f", "v4:Vector4f", "rect:Rectf", "rotation:Quaternionf",
                                        "matrix:Matrix4x4f", "bounds:AABB", "color:ColorRGBA", "color32:ColorRGBA",
                                        "mask:BitField"}));
    // The vectors and the quaternion carry the extra bit 0x200000; rect, also made of four floats,
    // does not.
    for (const char* vector : {"v2", "v3", "v4", "rotation"})
        EXPECT_EQ(Child(tree, vector)->m_MetaFlag, 0x200800u) << vector;
    EXPECT_EQ(Child(tree, "rect")->m_Version, 2);
    EXPECT_EQ(Child(tree, "rect")->m_MetaFlag, 0x800u);
    EXPECT_EQ(ChildSummary(*Child(tree, "rect")),
              (std::vector<std::string>{"x:float", "y:float", "width:float", "height:float"}));
    const TypeTree* bounds = Child(tree, "bounds");
    EXPECT_EQ(ChildSummary(*bounds), (std::vector<std::string>{"m_Center:Vector3f", "m_Extent:Vector3f"}));
    EXPECT_TRUE(Child(*bounds, "m_Extent")->m_MetaFlag & 0x200000);
    const TypeTree* matrix = Child(tree, "matrix");
    ASSERT_EQ(matrix->m_Children.size(), 16u);
    // Children follow the stream order, row by row: child 1 is row 0, column 1, and child 4 starts
    // row 1.
    EXPECT_EQ(ChildSummary(*matrix)[1], "e01:float");
    EXPECT_EQ(ChildSummary(*matrix)[4], "e10:float");
    // color and color32 share the type name ColorRGBA, so only the children tell them apart:
    // color32 is one packed unsigned int.
    EXPECT_EQ(ChildSummary(*Child(tree, "color32")), (std::vector<std::string>{"rgba:unsigned int"}));
    EXPECT_EQ(ChildSummary(*Child(tree, "mask")), (std::vector<std::string>{"m_Bits:unsigned int"}));
    EXPECT_EQ(Child(tree, "matrix")->m_ByteSize, 64);
}

TEST_F(SingleValueTest, EnumsOverByteAndIntSerializeOthersAreReportedPerListBuild)
{
    ErrorCapture capture;
    // Both transfers below use this slot, so the second finds the finished table and reports
    // nothing again.
    FieldCommandTableSlot slot{nullptr};
    Ref<Enums> e = MakeRef<Enums>();
    e->byteKind = ByteKind::B;
    e->intKind = IntKind::B;
    // ByteKind::B is 2 and is padded to 4 bytes. IntKind::B is 0x00010000, a value that would be
    // lost if the enum were cut to 16 bits.
    EXPECT_EQ(Write(e.Get(), &slot), (Bytes{2, 0, 0, 0, 0, 0, 1, 0}));
    // One message for the field and one for the array, in each of the four lists.
    int reports = 0;
    for (const std::string& error : capture.errors())
        if (error.find("Unsupported enum type") == 0)
            ++reports;
    // A single Write causes 2 * 4 = 8 messages, because the first use of a slot builds the lists
    // of all four visitors and not just the one for writing.
    EXPECT_EQ(reports, 8);
    EXPECT_NE(capture.errors().front().find("used for field 'shortKind' in class 'Enums'"), std::string::npos);

    TypeTree tree = Describe(e.Get(), &slot);
    EXPECT_EQ(ChildSummary(tree), (std::vector<std::string>{"byteKind:UInt8", "intKind:int"}));
    EXPECT_TRUE(Child(tree, "byteKind")->m_MetaFlag & kAlignAfter);
    EXPECT_EQ(capture.errors().size(), 8u);  // the table is not built again
    ReleaseFieldCommandTable(slot);
}

TEST_F(SingleValueTest, ObjectReferencesTravelAsInstanceIDs)
{
    Ref<Lamp> lamp = MakeLamp(42);
    Ref<References> r = MakeRef<References>();
    r->lamp = lamp;
    r->inner = MakeRef<Inner>();
    Bytes bytes = Write(r.Get());
    Bytes expected;
    PutWord(expected, 42);  // lamp: {instance ID, 0}
    PutWord(expected, 0);
    PutWord(expected, 0);  // point
    PutWord(expected, 0);
    PutWord(expected, 0);  // inner.value, inner.lamp {0, 0}
    PutWord(expected, 0);
    PutWord(expected, 0);
    EXPECT_EQ(bytes, expected);

    Ref<References> copy = MakeRef<References>();
    Read(copy.Get(), bytes);
    // The ID resolves to the very object registered under 42, not to a copy.
    EXPECT_EQ(copy->lamp.Get(), lamp.Get());

    TypeTree tree = Describe(r.Get());
    const TypeTree* node = Child(tree, "lamp");
    EXPECT_EQ(node->m_Type, "PPtr<$Lamp>");
    EXPECT_EQ(ChildSummary(*node), (std::vector<std::string>{"m_FileID:int", "m_PathID:int"}));
}

TEST_F(SingleValueTest, ReferenceToAnObjectOfAnotherClassReadsAsNull)
{
    MakeMesh(44);
    Ref<References> r = MakeRef<References>();
    r->lamp = MakeLamp(42);
    Bytes bytes = Write(r.Get());
    // Changes the low byte of the lamp's instance ID from 42 to 44, which now names the mesh. The
    // object is read back into itself, so its lamp is set beforehand and the null below must come
    // from the read.
    bytes[0] = 44;
    Read(r.Get(), bytes);
    EXPECT_EQ(r->lamp.Get(), nullptr);
}

TEST_F(SingleValueTest, LongClassNamesKeepTheirWholeTypeName)
{
    Ref<FarReference> far = MakeRef<FarReference>();
    // The temporary tree lives until the end of the full expression, so the pointer from Child is
    // still valid when the name is copied.
    EXPECT_EQ(std::string(Child(Describe(far.Get()), "far")->m_Type.c_str()), std::string("PPtr<$") + LongNamed::Name() + ">");
}

TEST_F(SingleValueTest, NestedStructsAndClassesFlattenAndNullClassesAreCreated)
{
    Ref<References> r = MakeRef<References>();
    r->point = {7, 8};
    Bytes bytes = Write(r.Get());
    ASSERT_TRUE(r->inner.Get()) << "writing fills a null nested class";
    // The lamp reference takes bytes 0 to 7, so point.x is at 8 and point.y at 12. Nested values
    // follow directly, with no header or count of their own.
    EXPECT_EQ(bytes[8], 7);
    EXPECT_EQ(bytes[12], 8);

    r->inner->value = 5;
    Ref<References> copy = MakeRef<References>();
    Read(copy.Get(), Write(r.Get()));
    EXPECT_EQ(copy->point.y, 8);
    ASSERT_TRUE(copy->inner.Get());
    EXPECT_EQ(copy->inner->value, 5);

    TypeTree tree = Describe(r.Get());
    EXPECT_EQ(Child(tree, "point")->m_Type, "Point");
    EXPECT_EQ(ChildSummary(*Child(tree, "point")), (std::vector<std::string>{"x:int", "y:int"}));
    EXPECT_EQ(ChildSummary(*Child(tree, "inner")), (std::vector<std::string>{"value:int", "lamp:PPtr<$Lamp>"}));
}

TEST_F(SingleValueTest, CyclicNestedClassesStopAtTheDepthLimitWithOneMessage)
{
    ErrorCapture capture;
    FieldCommandTableSlot slot{nullptr};
    Ref<Cyclic> cyclic = MakeRef<Cyclic>();
    // Building the lists has to end although the two classes contain each other, and it reports
    // the cut once for the whole table, not once per list.
    TypeTree tree = Describe(cyclic.Get(), &slot);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_EQ(capture.errors()[0].find("Serialization depth limit exceeded at 'Pong'. There may be an object composition "
                                       "cycle in one or more of your serialized classes."),
              0u);
    // Fields at depth 8 keep their plain values and lose class and array fields.
    const TypeTree* node = Child(tree, "ping");
    // ping sits at the odd depths and pong at the even ones. The loop starts on ping at depth 1
    // and takes seven steps, ending on pong at depth 8.
    for (int depth = 1; depth < 8; ++depth)
    {
        ASSERT_NE(node, nullptr) << depth;
        node = Child(*node, depth % 2 ? "pong" : "ping");
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(ChildSummary(*node), (std::vector<std::string>{"q:int"}));
    // Reuses the finished table, so the message count stays at 1.
    Write(cyclic.Get(), &slot);
    EXPECT_EQ(capture.errors().size(), 1u);
    ReleaseFieldCommandTable(slot);
}

// The log grows over the whole test: writing adds "before;", describing adds nothing and reading
// adds "after;". The nested object gets the same calls as its owner.
TEST_F(SingleValueTest, SerializationCallbacksRunPerVisitor)
{
    Ref<Receiver> r = MakeRef<Receiver>();
    r->nested = MakeRef<Recorder>();
    Bytes bytes = Write(r.Get());
    EXPECT_EQ(r->log, "before;");
    EXPECT_EQ(r->nested->log, "before;");
    Describe(r.Get());
    EXPECT_EQ(r->log, "before;");
    Read(r.Get(), bytes);
    EXPECT_EQ(r->log, "before;after;");
    EXPECT_EQ(r->nested->log, "before;after;");
}

TEST_F(SingleValueTest, TableIsBuiltOnceAndSharedAcrossThreads)
{
    for (int round = 0; round < 20; ++round)
    {
        FieldCommandTableSlot slot{nullptr};
        const FieldCommandList* seen[2] = {};
        // Both threads start from the same empty slot and may race to build the table, yet must
        // end up with one list. Each stores into its own array element, and both are joined before
        // the results are read.
        std::thread a([&] { seen[0] = GetFieldCommandList(&slot, ScriptRuntime::ClassOf<Primitives>(), {3, 0}); });
        std::thread b([&] { seen[1] = GetFieldCommandList(&slot, ScriptRuntime::ClassOf<Primitives>(), {3, 0}); });
        a.join();
        b.join();
        ASSERT_NE(seen[0], nullptr);
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_EQ(slot.load()->Find({3, 0}), seen[0]);
        // One list for each visitor that has a key. The key {5, 0} belongs to none of them, so the
        // lookup below gives null even though the table exists.
        EXPECT_EQ(slot.load()->GetCount(), 4);
        EXPECT_EQ(GetFieldCommandList(&slot, ScriptRuntime::ClassOf<Primitives>(), {5, 0}), nullptr);
        ReleaseFieldCommandTable(slot);
    }
}

TEST_F(SingleValueTest, RemapListKeepsOnlyReferenceCommands)
{
    FieldCommandTableSlot slot{nullptr};
    // {7, 1} is the key of PPtrRemapTransfer.
    const FieldCommandList* remap = GetFieldCommandList(&slot, ScriptRuntime::ClassOf<References>(), {7, 1});
    ASSERT_NE(remap, nullptr);
    std::vector<std::string> names;
    for (const FieldCommand& command : remap->commands)
        names.push_back(command.name);
    // The struct has no references; the nested class keeps its reference only.
    EXPECT_EQ(names, (std::vector<std::string>{"lamp", "inner", "lamp"}));
    ReleaseFieldCommandTable(slot);
}

TEST_F(SingleValueTest, TruncatedStreamReadsZerosPastItsEndAndReportsIt)
{
    ErrorCapture capture;
    Ref<Primitives> target = SamplePrimitives();
    // The cut falls inside number, which starts at offset 12 and has just 2 of its 4 bytes left.
    // It reads as 0 and not as the partial value 0x0304.
    Read(target.Get(), Bytes(kPrimitiveBytes.begin(), kPrimitiveBytes.begin() + 14));
    EXPECT_TRUE(target->flag);
    EXPECT_EQ(target->byte, 0xAB);
    EXPECT_EQ(target->number, 0);
    EXPECT_EQ(target->ratio, 0);
    ASSERT_TRUE(target->title.Get());
    // The length also reads as 0, so the old "hi" is replaced by an empty string.
    EXPECT_EQ(target->title->Length(), 0);
    EXPECT_FALSE(capture.errors().empty());
}

TEST_F(SingleValueTest, NestedClassThatCannotBeMadeStillConsumesItsBytes)
{
    Ref<HoldsUncreatable> holder = MakeRef<HoldsUncreatable>();
    // The first word, 5, belongs to the object that cannot be made. If it were not consumed, the
    // string after it would take 5 as its length.
    Read(holder.Get(), {5, 0, 0, 0, 1, 0, 0, 0, 'x', 0, 0, 0});
    EXPECT_EQ(holder->held.Get(), nullptr);
    ASSERT_TRUE(holder->after.Get());
    EXPECT_EQ(holder->after->ToUTF8(), "x");
    // Writing keeps the layout too: four zero bytes take the place of the missing object, and the
    // 5 read earlier is lost.
    EXPECT_EQ(Write(holder.Get()), (Bytes{0, 0, 0, 0, 1, 0, 0, 0, 'x', 0, 0, 0}));
}

TEST_F(SingleValueTest, ReferenceLookupsCarryTheLoadingThreadFlag)
{
    Ref<Lamp> lamp = MakeLamp(42);
    Ref<References> r = MakeRef<References>();
    r->lamp = lamp;
    Bytes bytes = Write(r.Get());
    Ref<References> copy = MakeRef<References>();
    Read(copy.Get(), bytes, nullptr, kTransferLoadingThread);
    EXPECT_EQ(copy->lamp.Get(), lamp.Get());
    // Compares the whole flag value, so the lookup must receive the flags of the transfer
    // unchanged.
    EXPECT_EQ(LastLookupFlags(), TransferInstructionFlags(kTransferLoadingThread));
}

TEST_F(SingleValueTest, RemapRunsTheAfterCallbackOnlyWithWriteBack)
{
    for (bool readBack : {false, true})
    {
        Ref<Receiver> r = MakeRef<Receiver>();
        PPtrRemapTransfer remap(kNoTransferInstructionFlags, readBack);
        // The null slot makes this run on a temporary list, so the callbacks do not depend on a
        // cached table.
        TransferScriptFields(remap, r.Get(), r->GetClass(), nullptr);
        EXPECT_EQ(r->log, readBack ? "before;after;" : "before;") << readBack;
    }
}
