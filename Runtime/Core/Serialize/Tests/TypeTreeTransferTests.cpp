/*
 * Checks the tree that the type-tree visitor builds from an object: types, names, sizes, indices,
 * meta flags, offsets and parent links. BuildTree runs an object through the visitor as the root
 * Base, and Flatten turns a tree into rows that can be compared with a literal table. Other cases
 * call BeginTransfer and EndTransfer by hand, in pairs, so that a node closes before its sibling
 * opens. The last case covers copying a tree without the visitor.
 */
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Core/Serialize/TransferStringVector.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

namespace
{
struct NodeRow
{
    int depth;
    const char* type;
    const char* name;
    int byteSize;
    int index;
    int isArray;
    unsigned metaFlags;
    bool operator==(const NodeRow& o) const
    {
        // Texts are compared by content, since the literals and the copied strings have different
        // addresses.
        return depth == o.depth && std::string(type) == o.type && std::string(name) == o.name && byteSize == o.byteSize &&
               index == o.index && isArray == o.isArray && metaFlags == o.metaFlags;
    }
};

// Lets a failed comparison print readable rows. The stream is set back to decimal because the base
// would otherwise stick and later rows would print in hex.
std::ostream& operator<<(std::ostream& out, const NodeRow& r)
{
    return out << "{" << r.depth << " " << r.type << " " << r.name << " size " << r.byteSize << " index " << r.index
               << " array " << r.isArray << " meta 0x" << std::hex << r.metaFlags << std::dec << "}";
}

struct Flattened
{
    std::vector<NodeRow> rows;
};

// Appends the node before its children, so rows come out in pre-order. The rows point into
// storage, which has to outlive them; a std::list is used because appending never moves its
// existing strings.
void Flatten(const TypeTree& node, int depth, Flattened& out, std::list<std::string>& storage)
{
    storage.emplace_back(node.m_Type.c_str());
    const char* type = storage.back().c_str();
    storage.emplace_back(node.m_Name.c_str());
    out.rows.push_back({depth, type, storage.back().c_str(), node.m_ByteSize, node.m_Index, node.m_IsArray, node.m_MetaFlag});
    for (const TypeTree& child : node.m_Children)
    {
        // Rows hold no parent link, so it is checked during the walk.
        EXPECT_EQ(child.m_Father, &node);
        Flatten(child, depth + 1, out, storage);
    }
}

template<class T>
TypeTree BuildTree(T& object, TransferInstructionFlags flags = kNoTransferInstructionFlags)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, flags, &object, sizeof(object));
    transfer.Transfer(object, "Base");
    // Ending the root leaves no node open; a non-null node here would mean an unpaired begin.
    EXPECT_EQ(transfer.GetActiveNode(), nullptr);
    return tree;
}

struct SingleInt
{
    std::int32_t m_Value = 0;
    static const char* GetTypeString() { return "SingleInt"; }
    template<class T> void Transfer(T& transfer) { transfer.Transfer(m_Value, "m_Value"); }
};

struct WithDebugField
{
    std::int32_t a = 0, debug = 0, b = 0;
    static const char* GetTypeString() { return "WithDebugField"; }
    template<class T> void Transfer(T& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(debug, "debug", kDebugPropertyMetaFlag);
        transfer.Transfer(b, "b");
    }
};

struct WithTags
{
    std::vector<std::string> tags;
    static const char* GetTypeString() { return "WithTags"; }
    template<class T> void Transfer(T& transfer) { TransferStringVector(transfer, tags, "tags", 0x800); }
};
} // namespace

TEST(TypeTreeTransfer, SampleObjectShapeInPreOrder)
{
    SampleObject object = MakeSampleObject();
    TypeTree tree = BuildTree(object);
    Flattened flat;
    std::list<std::string> storage;
    Flatten(tree, 0, flat, storage);

    // Index numbers run 0 to 15 in row order. A size of -1 marks variable length, and it spreads
    // upward: the string makes the root -1 too. The PPtr has a fixed size, 4 + 4 = 8. Align after
    // m_Values puts 0x4000 on that node, while the root only gets 0x8000 for having an aligning
    // node below it.
    const std::vector<NodeRow> expected = {
        {0, "SampleObject", "Base", -1, 0, 0, 0x8000},
        {1, "int", "m_Int", 4, 1, 0, 0},
        {1, "string", "m_Name", -1, 2, 0, 0x8000},
        {2, "Array", "Array", -1, 3, 1, 0x4001},
        {3, "int", "size", 4, 4, 0, 0x1},
        {3, "char", "data", 1, 5, 0, 0x1},
        {1, "vector", "m_Values", -1, 6, 0, 0x4000},
        {2, "Array", "Array", -1, 7, 1, 0},
        {3, "int", "size", 4, 8, 0, 0},
        {3, "SInt16", "data", 2, 9, 0, 0},
        {1, "TypelessData", "m_Blob", -1, 10, 1, 0x4000},
        {2, "int", "size", 4, 11, 0, 0},
        {2, "UInt8", "data", 1, 12, 0, 0},
        {1, "PPtr<Material>", "m_Material", 8, 13, 0, 0},
        {2, "int", "m_FileID", 4, 14, 0, 0x1},
        {2, "int", "m_PathID", 4, 15, 0, 0x1},
    };
    EXPECT_EQ(flat.rows, expected);
    EXPECT_EQ(tree.m_Father, nullptr);
}

TEST(TypeTreeTransfer, SingleIntFieldSumsToFourBytes)
{
    SingleInt object;
    TypeTree tree = BuildTree(object);
    EXPECT_EQ(tree.m_ByteSize, 4);
    EXPECT_EQ(tree.m_Index, 0);
    ASSERT_EQ(tree.m_Children.size(), 1u);
    EXPECT_EQ(tree.m_Children.front().m_ByteSize, 4);
    EXPECT_EQ(tree.m_Children.front().m_Index, 1);
}

// Offsets are distances from the object's start, so they exist only for fields that lie inside the
// object given to the visitor; a node without such a field gets -1.
TEST(TypeTreeTransfer, ByteOffsetsAndPointersOnlyForFieldsInsideTheObject)
{
    SampleObject object;
    TypeTree tree = BuildTree(object);
    auto child = tree.m_Children.begin();
    EXPECT_EQ(tree.m_ByteOffset, 0);
    EXPECT_EQ(tree.m_DirectPtr, &object);
    EXPECT_EQ(child->m_ByteOffset, int(offsetof(SampleObject, m_Int)));
    ++child;
    EXPECT_EQ(child->m_ByteOffset, int(offsetof(SampleObject, m_Name)));
    EXPECT_EQ(child->m_DirectPtr, &object.m_Name);
    // The array node has no data; the element describes a stand-in value.
    const TypeTree& array = child->m_Children.front();
    EXPECT_EQ(array.m_ByteOffset, -1);
    EXPECT_EQ(array.m_DirectPtr, nullptr);
    EXPECT_EQ(array.m_Children.back().m_ByteOffset, -1);

    // Without an object nothing gets an offset.
    TypeTree bare;
    TypeTreeTransfer transfer(bare, 0);
    transfer.Transfer(object, "Base");
    EXPECT_EQ(bare.m_ByteOffset, -1);
    EXPECT_EQ(bare.m_Children.front().m_ByteOffset, -1);
}

TEST(TypeTreeTransfer, DebugPropertiesLoseTheirIndexOnlyUnderFlag0x20)
{
    struct Case
    {
        TransferInstructionFlags flags;
        int debugIndex, nextIndex;
    };
    // Without the flag, a, debug and b get 1, 2 and 3. With it, debug gets -1 and uses up no
    // number, so b moves down to 2.
    for (Case c : {Case{0, 2, 3}, Case{kTransferNoDebugPropertyIndices, -1, 2}})
    {
        WithDebugField object;
        TypeTree tree = BuildTree(object, c.flags);
        auto child = std::next(tree.m_Children.begin());
        EXPECT_EQ(child->m_Index, c.debugIndex) << "flags " << c.flags;
        EXPECT_EQ(std::next(child)->m_Index, c.nextIndex) << "flags " << c.flags;
    }
}

TEST(TypeTreeTransfer, ChildrenInheritMetaFlagsExceptAnyChildAligns)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    transfer.BeginTransfer("Base", "Root", nullptr, 0x8001);
    transfer.BeginTransfer("child", "int", nullptr, 0x10);
    transfer.SetByteSize(4);
    // The child takes 0x1 from the parent but not 0x8000: 0x1 | 0x10 = 0x11.
    EXPECT_EQ(transfer.GetActiveNode()->m_MetaFlag, 0x11u);
    transfer.EndTransfer();
    transfer.EndTransfer();
    EXPECT_EQ(tree.m_MetaFlag, 0x8001u);   // the root inherits nothing
}

TEST(TypeTreeTransfer, NodeLevelOperationsForReplayedFields)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    transfer.BeginTransfer("Base", "Script", nullptr, 0);
    transfer.BeginTransfer("m_Flag", "UInt8", nullptr, 0x900);
    transfer.SetByteSize(1);
    transfer.EndTransfer();
    // Align marks the last finished child, so it comes after m_Flag has ended and before m_Rect
    // begins. The root, still open, gets only the any-child-aligns flag.
    transfer.Align();
    transfer.BeginTransfer("m_Rect", "Rectf", nullptr, 0);
    transfer.SetVersion(2);
    transfer.AddMetaFlag(0x200000);
    transfer.EndTransfer();
    transfer.EndTransfer();

    const TypeTree& flag = tree.m_Children.front();
    EXPECT_EQ(flag.m_MetaFlag, 0x900u | kAlignAfterMetaFlag);
    EXPECT_EQ(tree.m_MetaFlag, unsigned(kAnyChildAlignsMetaFlag));
    EXPECT_EQ(tree.m_Children.back().m_Version, 2);
    EXPECT_EQ(tree.m_Children.back().m_MetaFlag, 0x200000u);
    // The root's size is the sum of its children: m_Flag counts 1 and the childless m_Rect 0. The
    // padding after m_Flag is not part of it.
    EXPECT_EQ(tree.m_ByteSize, 1);
}

TEST(TypeTreeTransfer, AlignWithoutChildrenMarksNothing)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    transfer.BeginTransfer("Base", "Empty", nullptr, 0);
    // No child has ended yet, so there is no last field to mark, and the root's own flags stay 0.
    transfer.Align();
    transfer.EndTransfer();
    EXPECT_EQ(tree.m_MetaFlag, 0u);
    EXPECT_EQ(tree.m_ByteSize, 0);
}

TEST(TypeTreeTransfer, TypelessDataFlagIsSetByTheLengthAndClearedByTheData)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    transfer.BeginTransfer("Base", "Blob", nullptr, 0);
    std::uint32_t size = 0;
    transfer.TransferTypeless(size, "m_Data", 0x10);
    EXPECT_TRUE(transfer.IsTypelessDataRequired());
    // The length call opens a state that the data call closes, so the two belong together and in
    // this order. The null pointer goes with a length of 0.
    transfer.TransferTypelessData(size, nullptr);
    EXPECT_FALSE(transfer.IsTypelessDataRequired());
    transfer.EndTransfer();
    const TypeTree& blob = tree.m_Children.front();
    EXPECT_EQ(blob.m_Children.back().m_MetaFlag, 0x10u);   // "data" carries the blob's flags
}

TEST(TypeTreeTransfer, RebuildingIntoAUsedTreeKeepsOnlyTheNewDescription)
{
    SampleObject sample;
    // This first build leaves five children and a root size of -1; none of that may remain after
    // the second build.
    TypeTree tree = BuildTree(sample);
    SingleInt single;
    TypeTreeTransfer transfer(tree, 0, &single, sizeof(single));
    transfer.Transfer(single, "Base");
    EXPECT_EQ(tree.m_Type, "SingleInt");
    EXPECT_EQ(tree.m_Children.size(), 1u);
    EXPECT_EQ(tree.m_ByteSize, 4);
}

TEST(TypeTreeTransfer, StringVectorShape)
{
    WithTags object;
    TypeTree tree = BuildTree(object);
    const TypeTree& tags = tree.m_Children.front();
    EXPECT_EQ(tags.m_Type, "vector");
    // 0x8800 is the caller's 0x800 plus 0x8000, since the strings inside are padded.
    EXPECT_EQ(tags.m_MetaFlag, 0x8800u);
    const TypeTree& data = tags.m_Children.front().m_Children.back();
    EXPECT_EQ(data.m_Type, "string");
    EXPECT_EQ(data.m_Name, "data");
    EXPECT_EQ(data.m_Children.front().m_Type, "Array");
    EXPECT_EQ(data.m_Children.front().m_Children.back().m_Type, "char");
}

TEST(TypeTree, CopyOntoALargerTreeLeavesTheSourceShape)
{
    TypeTree source;
    source.m_Type = "Source";
    for (const char* name : {"a", "b", "c"})
        source.AddChild().m_Name = name;
    // A grandchild makes the copy go one level deeper, so parent links are tested below the top as
    // well.
    source.m_Children.front().AddChild().m_Name = "inner";

    TypeTree target;
    int marker = 0;
    target.m_ByteOffset = 12;
    target.m_DirectPtr = &marker;
    // Five children against three in the source: three are overwritten and two removed.
    for (int i = 0; i < 5; ++i)
        target.AddChild().m_Name = "old";

    target = source;
    EXPECT_EQ(target.m_Type, "Source");
    ASSERT_EQ(target.m_Children.size(), 3u);
    for (const TypeTree& child : target.m_Children)
        EXPECT_EQ(child.m_Father, &target);
    EXPECT_EQ(target.m_Children.front().m_Children.front().m_Father, &target.m_Children.front());
    EXPECT_EQ(target.m_Children.back().m_Name, "c");
    EXPECT_EQ(target.m_ByteOffset, 12);     // not part of the description
    EXPECT_EQ(target.m_DirectPtr, &marker);
}
