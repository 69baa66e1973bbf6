/*
 * Checks how array and list fields of script objects are written, read, remapped and described as
 * type trees. The cases fill an Arrays object and compare its bytes with a stream built by hand,
 * or read a stream into an object and inspect the result. StreamWith puts zero counts around the
 * one field under test, so its index has to follow the field order of Arrays: flags, names,
 * points, numbers, colors, lamps, structs, inners. Reference cases also run Remap with a functor
 * that turns ID 42 into 43.
 */
#include "Runtime/MonoSerialize/Tests/FieldFixture.h"

#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace FieldFixture;

namespace
{
class ArrayFieldTest : public ::testing::Test
{
protected:
    void SetUp() override { Start(); }
    // Engine objects must not outlast a test: one case makes a lamp with ID 43, while another
    // relies on 43 being unknown.
    void TearDown() override { ForgetEngineObjects(); }
};

// Arrays has eight serialized array fields; a null one writes count 0.
constexpr int kArrayFieldCount = 8;

// The stream of an Arrays object whose fields before `index` are null, then
// `field`, then null fields to the end.
Bytes StreamWith(int index, const Bytes& field)
{
    // A null field is a four-byte zero count. For index 2 and a 40-byte field the result is 8 + 40
    // + 20 = 68 bytes.
    Bytes bytes(4 * index, 0);
    bytes.insert(bytes.end(), field.begin(), field.end());
    bytes.resize(bytes.size() + 4 * (kArrayFieldCount - index - 1), 0);
    return bytes;
}

// Records the IDs it is asked about, in order, and the flags of the latest call. It changes 42
// alone, so a test can tell a visited reference from one that was stored back.
class MapInstanceIDs : public GenerateIDFunctor
{
public:
    int GenerateInstanceID(int oldInstanceID, TransferMetaFlags metaFlags) override
    {
        seen.push_back(oldInstanceID);
        seenFlags = metaFlags;
        return oldInstanceID == 42 ? 43 : oldInstanceID;
    }
    std::vector<int> seen;
    TransferMetaFlags seenFlags = 0;
};

// With readBack false the functor still sees the IDs, but the references in the object stay as
// they were.
void Remap(System::Object* instance, MapInstanceIDs& functor, bool readBack)
{
    PPtrRemapTransfer transfer(kNoTransferInstructionFlags, readBack);
    transfer.SetGenerateIDFunctor(&functor);
    TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
}
} // namespace

TEST_F(ArrayFieldTest, GoldenStreamsOfBoolStringAndVectorArrays)
{
    struct Case
    {
        const char* what;
        int index;
        void (*fill)(Arrays&);
        Bytes field;
    };
    // Three bools take 4 bytes of count, 3 of data and 1 of padding. The two strings take a count,
    // then a length of 2 with the text padded to four bytes, then a length of 0: 4 + 8 + 4 = 16.
    const Case cases[] = {
        {"three bools take 8 bytes", 0,
         [](Arrays& a) {
             a.flags = Array<bool>::New(3);
             a.flags[0] = a.flags[2] = true;
         },
         {3, 0, 0, 0, 1, 0, 1, 0}},
        {"[\"ab\", \"\"] takes 16 bytes", 1,
         [](Arrays& a) {
             a.names = Array<Text>::New(2);
             a.names[0] = System::String::New("ab");
             a.names[1] = System::String::New("");
         },
         {2, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 0, 0, 0, 0, 0, 0}},
        {"a null string element writes as empty", 1,
         [](Arrays& a) { a.names = Array<Text>::New(1); },
         {1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        Ref<Arrays> a = MakeRef<Arrays>();
        c.fill(*a);
        EXPECT_EQ(Write(a.Get()), StreamWith(c.index, c.field)) << c.what;
    }

    Ref<Arrays> a = MakeRef<Arrays>();
    a->points = Array<Vector3>::New(3);
    for (int i = 0; i < 3; ++i)
        a->points[i] = {float(i), float(i) + 0.5f, -1};
    Bytes points;
    PutWord(points, 3);
    for (int i = 0; i < 3; ++i)
        for (float f : {float(i), float(i) + 0.5f, -1.f})
            PutFloat(points, f);
    // The count takes 4 bytes and three vectors of three floats take 36.
    ASSERT_EQ(points.size(), 40u);
    Bytes bytes = Write(a.Get());
    EXPECT_EQ(bytes, StreamWith(2, points));

    // The result of Read equals the stream size, so the zero counts after the points are consumed
    // as well.
    Ref<Arrays> copy = MakeRef<Arrays>();
    EXPECT_EQ(Read(copy.Get(), bytes), bytes.size());
    ASSERT_EQ(copy->points.Count(), 3);
    EXPECT_EQ(copy->points[2].y, 2.5f);
    EXPECT_EQ(copy->names.Count(), 0);
    ASSERT_FALSE(copy->names.IsNull()) << "a read gives a null array an empty one";
}

// The second element is left null before the write, so the case shows that null turns into an
// empty string object on the way through the stream.
TEST_F(ArrayFieldTest, StringArrayReadsBackEmptyStringsNotNull)
{
    Ref<Arrays> a = MakeRef<Arrays>();
    a->names = Array<Text>::New(2);
    a->names[0] = System::String::New("ab");
    Ref<Arrays> copy = MakeRef<Arrays>();
    Read(copy.Get(), Write(a.Get()));
    ASSERT_EQ(copy->names.Count(), 2);
    EXPECT_EQ(copy->names[0]->ToUTF8(), "ab");
    ASSERT_TRUE(copy->names[1].Get());
    EXPECT_EQ(copy->names[1]->Length(), 0);
}

TEST_F(ArrayFieldTest, BoolElementsReadFromAnyNonZeroByteAreTrue)
{
    // One false, the regular true and two irregular bytes. Four elements fill a word, so no
    // padding follows them.
    const Bytes stored = {0x00, 0x01, 0x4C, 0xFF};
    Bytes field = {4, 0, 0, 0};
    field.insert(field.end(), stored.begin(), stored.end());
    Ref<Arrays> a = MakeRef<Arrays>();
    Read(a.Get(), StreamWith(0, field));
    ASSERT_EQ(a->flags.Count(), 4);
    // The raw bytes: reading a bool that holds 0x4C would itself be undefined.
    Bytes held(4, 0xEE);
    std::memcpy(held.data(), a->flags.begin(), held.size());
    EXPECT_EQ(held, (Bytes{0, 1, 1, 1}));
    // What was read writes back as plain bools.
    Bytes expected = {4, 0, 0, 0, 0, 1, 1, 1};
    EXPECT_EQ(Write(a.Get()), StreamWith(0, expected));
}

// An item array of 8 with 3 in use writes 3 elements. Reading a count of 3 fills the same array in
// place. A count of 5 brings a new array of exactly 5, although the 8 places would have been
// enough.
TEST_F(ArrayFieldTest, ListWritesItsCountAndKeepsItsItemArrayOnlyWhileTheCountHolds)
{
    Ref<Arrays> a = MakeRef<Arrays>();
    a->numbers = MakeRef<List<std::int32_t>>();
    a->numbers->_items = Array<std::int32_t>::New(8);
    a->numbers->_size = 3;
    for (int i = 0; i < 3; ++i)
        a->numbers->_items[i] = 10 + i;
    Bytes field = {3, 0, 0, 0, 10, 0, 0, 0, 11, 0, 0, 0, 12, 0, 0, 0};
    EXPECT_EQ(Write(a.Get()), StreamWith(3, field));

    System::Array* items = a->numbers->_items.Get();
    // Bytes 0 to 3 are the count, so byte 4 is the low byte of the first element and turns 10 into
    // 20.
    field[4] = 20;
    Read(a.Get(), StreamWith(3, field));
    EXPECT_EQ(a->numbers->_items.Get(), items);
    EXPECT_EQ(a->numbers->_items.Count(), 8);
    EXPECT_EQ(a->numbers->_items[0], 20);

    Bytes five = {5, 0, 0, 0};
    for (int i = 0; i < 5; ++i)
        PutWord(five, 30 + i);
    Read(a.Get(), StreamWith(3, five));
    EXPECT_NE(a->numbers->_items.Get(), items);
    EXPECT_EQ(a->numbers->_items.Count(), 5);
    EXPECT_EQ(a->numbers->Count(), 5);
    EXPECT_EQ((*a->numbers)[4], 34);
}

// The null checks come before the read because the read replaces the nulls; they show that writing
// leaves null fields alone.
TEST_F(ArrayFieldTest, NullArraysAndListsWriteCountZeroAndReadAsEmpty)
{
    Ref<Arrays> a = MakeRef<Arrays>();
    EXPECT_EQ(Write(a.Get()), Bytes(4 * kArrayFieldCount, 0));
    EXPECT_TRUE(a->flags.IsNull());
    EXPECT_EQ(a->numbers.Get(), nullptr);

    Read(a.Get(), Bytes(4 * kArrayFieldCount, 0));
    ASSERT_FALSE(a->flags.IsNull());
    EXPECT_EQ(a->flags.Count(), 0);
    ASSERT_TRUE(a->numbers.Get()) << "a read gives a null list a new one";
    EXPECT_EQ(a->numbers->Count(), 0);
    EXPECT_FALSE(a->numbers->_items.IsNull());
    EXPECT_FALSE(a->inners.IsNull());
}

TEST_F(ArrayFieldTest, ColorArrayWrittenElementwiseReadsBackBitForBit)
{
    Ref<Arrays> a = MakeRef<Arrays>();
    a->colors = Array<Color>::New(2);
    a->colors[0] = {0.1f, 0.2f, 0.3f, 1};
    // Not-a-number, negative zero, a denormal and a value above 1 would reveal any conversion or
    // clamping. The check uses memcmp because not-a-number never compares equal and -0 equals 0.
    a->colors[1] = {std::numeric_limits<float>::quiet_NaN(), -0.0f, 1e-40f, 7};
    Ref<Arrays> copy = MakeRef<Arrays>();
    Read(copy.Get(), Write(a.Get()));
    ASSERT_EQ(copy->colors.Count(), 2);
    EXPECT_EQ(std::memcmp(copy->colors.begin(), a->colors.begin(), 2 * sizeof(Color)), 0);
}

TEST_F(ArrayFieldTest, ObjectReferenceArraysReadWriteAndRemap)
{
    Ref<Lamp> lamp = MakeLamp(42);
    Ref<Lamp> other = MakeLamp(43);
    Ref<Arrays> a = MakeRef<Arrays>();
    a->lamps = Array<Ref<Lamp>>::New(2);
    a->lamps[0] = lamp;
    Bytes field;
    // The count is followed by two words for each reference: 42 and 0 for the lamp, 0 and 0 for
    // the null element.
    for (std::uint32_t word : {2u, 42u, 0u, 0u, 0u})
        PutWord(field, word);
    Bytes bytes = Write(a.Get());
    EXPECT_EQ(bytes, StreamWith(5, field));

    Ref<Arrays> copy = MakeRef<Arrays>();
    Read(copy.Get(), bytes);
    ASSERT_EQ(copy->lamps.Count(), 2);
    EXPECT_EQ(copy->lamps[0].Get(), lamp.Get());
    EXPECT_EQ(copy->lamps[1].Get(), nullptr);

    // The functor is asked about each element, the null one as ID 0, yet without write-back the
    // array keeps its lamp.
    MapInstanceIDs observe;
    Remap(copy.Get(), observe, false);
    EXPECT_EQ(observe.seen, (std::vector<int>{42, 0}));
    EXPECT_EQ(observe.seenFlags, 0x800u);
    EXPECT_EQ(copy->lamps[0].Get(), lamp.Get());

    // Now 42 becomes 43 and the result is stored. The other lamp was created so that this ID has
    // an object to find.
    MapInstanceIDs map;
    Remap(copy.Get(), map, true);
    EXPECT_EQ(copy->lamps[0].Get(), other.Get());
}

TEST_F(ArrayFieldTest, RemapWithWriteBackGivesNullArraysEmptyOnes)
{
    Ref<Arrays> a = MakeRef<Arrays>();
    MapInstanceIDs functor;
    // The pass without write-back has to come first, since the second one replaces the null array
    // that both need as their starting point.
    Remap(a.Get(), functor, false);
    EXPECT_TRUE(a->lamps.IsNull());
    Remap(a.Get(), functor, true);
    ASSERT_FALSE(a->lamps.IsNull());
    EXPECT_EQ(a->lamps.Count(), 0);
    EXPECT_TRUE(a->flags.IsNull()) << "plain arrays have no remap command";
}

TEST_F(ArrayFieldTest, NestedClassArraysRunTheElementCommandsPerElement)
{
    Ref<Lamp> lamp = MakeLamp(42);
    Ref<Arrays> a = MakeRef<Arrays>();
    a->structs = Array<Point>::New(2);
    a->structs[0] = {1, 2};
    a->structs[1] = {3, 4};
    a->inners = Array<Ref<Inner>>::New(2);
    a->inners[1] = MakeRef<Inner>();
    a->inners[1]->value = 9;
    a->inners[1]->lamp = lamp;
    Bytes bytes = Write(a.Get());
    ASSERT_TRUE(a->inners[0].Get()) << "writing fills a null class element";

    Bytes structs, inners;
    for (std::uint32_t word : {2u, 1u, 2u, 3u, 4u})
        PutWord(structs, word);
    // Each Inner takes three words, its value and a two-word reference. The first element, filled
    // in by the write, gives zeros and the second gives 9, 42, 0.
    for (std::uint32_t word : {2u, 0u, 0u, 0u, 9u, 42u, 0u})
        PutWord(inners, word);
    // Six null fields come before structs, each with a four-byte count.
    Bytes expected(24, 0);
    expected.insert(expected.end(), structs.begin(), structs.end());
    expected.insert(expected.end(), inners.begin(), inners.end());
    EXPECT_EQ(bytes, expected);

    Ref<Arrays> copy = MakeRef<Arrays>();
    Read(copy.Get(), bytes);
    ASSERT_EQ(copy->structs.Count(), 2);
    EXPECT_EQ(copy->structs[1].y, 4);
    ASSERT_EQ(copy->inners.Count(), 2);
    EXPECT_EQ(copy->inners[1]->value, 9);
    EXPECT_EQ(copy->inners[1]->lamp.Get(), lamp.Get());

    // The IDs arrive in element order: 0 from the first Inner, which has no lamp, then 42 from the
    // second. Storing the mapped ID clears the reference, as no lamp 43 was made in this test.
    MapInstanceIDs map;
    Remap(copy.Get(), map, true);
    EXPECT_EQ(map.seen, (std::vector<int>{0, 42}));
    EXPECT_EQ(copy->inners[1]->lamp.Get(), nullptr) << "43 is not a known object here";
}

TEST_F(ArrayFieldTest, ArrayTypeTrees)
{
    Ref<Arrays> a = MakeRef<Arrays>();
    TypeTree tree = Describe(a.Get());
    EXPECT_EQ(ChildSummary(tree),
              (std::vector<std::string>{"flags:vector", "names:vector", "points:vector", "numbers:vector", "colors:vector",
                                        "lamps:vector", "structs:Point", "inners:Inner"}));
    // The tree follows the stream: the field node holds an array node, whose children are the
    // count and one sample element.
    const TypeTree* flags = Child(tree, "flags");
    // 0x4900 is 0x4000 + 0x800 + 0x100. The mask leaves out higher bits, so those may be set
    // without failing the check.
    EXPECT_EQ(flags->m_MetaFlag & 0x4FFF, 0x4900u) << "bool elements add 0x100; alignment after the field";
    const TypeTree& array = flags->m_Children.front();
    EXPECT_TRUE(array.m_IsArray);
    EXPECT_TRUE(array.m_MetaFlag & 0x4000);
    EXPECT_EQ(ChildSummary(array), (std::vector<std::string>{"size:int", "data:UInt8"}));
    EXPECT_EQ(array.m_Children.back().m_ByteSize, 1);

    const TypeTree& point = Child(tree, "points")->m_Children.front().m_Children.back();
    EXPECT_EQ(point.m_Type, "Vector3f");
    EXPECT_TRUE(point.m_MetaFlag & 0x200000);
    // Vectors of three floats already end on a multiple of four bytes, so unlike the bools they
    // need no alignment after the field.
    EXPECT_FALSE(Child(tree, "points")->m_MetaFlag & 0x4000);
    EXPECT_EQ(Child(tree, "lamps")->m_Children.front().m_Children.back().m_Type, "PPtr<$Lamp>");

    const TypeTree& innerData = Child(tree, "inners")->m_Children.front().m_Children.back();
    EXPECT_EQ(innerData.m_Type, "Generic Mono");
    EXPECT_EQ(ChildSummary(innerData), (std::vector<std::string>{"value:int", "lamp:PPtr<$Lamp>"}));
}

TEST_F(ArrayFieldTest, CorruptCountsAreRefusedAndLogged)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    // Two zero counts pass over flags and names, so the large count meets points. It is below
    // TempVector's limit of 0x7FFFFFFF, so that limit alone would let it through.
    Bytes huge;
    PutWord(huge, 0);
    PutWord(huge, 0);
    PutWord(huge, 0x7FFFFFF0);  // points: far more than the data holds
    // Six zero counts lead to structs, whose elements run nested commands; the count of -1 is met
    // there.
    Bytes negativeNested(24, 0);
    PutWord(negativeNested, 0xFFFFFFFF);
    // The first case gives flags a count of -1, and the third promises three bools but supplies a
    // single byte.
    const Case cases[] = {
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"huge count", huge},
        {"truncated elements", {3, 0, 0, 0, 1}},
        {"negative nested-class count", negativeNested},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case keeps an earlier message from satisfying a later check.
        ErrorCapture capture;
        Ref<Arrays> a = MakeRef<Arrays>();
        Read(a.Get(), c.bytes);
        ASSERT_FALSE(capture.errors().empty()) << c.what;
        EXPECT_NE(capture.errors().back().find("could not be transferred: vector::reserve"), std::string::npos) << c.what;
    }
}

TEST_F(ArrayFieldTest, ListCountBeyondItsItemArrayWritesOnlyTheItems)
{
    Ref<Arrays> a = MakeRef<Arrays>();
    a->numbers = MakeRef<List<std::int32_t>>();
    a->numbers->_items = Array<std::int32_t>::New(2);
    // The list claims 10 items but its array has 2, so the smaller number is written as the count,
    // followed by two zero ints.
    a->numbers->_size = 10;
    EXPECT_EQ(Write(a.Get()), StreamWith(3, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}
