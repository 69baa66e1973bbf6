// The stored forms of the mesh filter, mesh renderer and text mesh, written
// byte for byte against hand-made fixtures and read back.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/TextMesh.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Reset runs before any field is set, so the fields a test leaves alone hold their reset values
// when the object is written. No game object is attached, which is why the fixtures begin with
// eight zero bytes. The caller owns the object and ends it with DestroySingleObject.
template<class T> T* ProduceDetached()
{
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

// Detached objects write their references as {instance ID, 0}.
const Bytes kMeshFilterBytes = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_GameObject
    0x2a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_Mesh 42
};

// 64 bytes, little-endian: 0.5 is 0x3f000000 and is stored as 00 00 00 3f. The five characters of
// the text take three bytes of padding to reach a multiple of four, the two 16-bit fields share
// one word, and the bool is padded to a full word before the font reference.
const Bytes kTextMeshBytes = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_GameObject
    0x05, 0x00, 0x00, 0x00, '1', '2', ':', '3',     // m_Text "12:34"
    '4', 0x00, 0x00, 0x00,                          //   padding
    0x00, 0x00, 0x00, 0x3f,                         // m_OffsetZ 0.5
    0x00, 0x00, 0x00, 0x40,                         // m_CharacterSize 2
    0x00, 0x00, 0xc0, 0x3f,                         // m_LineSpacing 1.5
    0x04, 0x00, 0x02, 0x00,                         // m_Anchor 4, m_Alignment 2
    0x00, 0x00, 0x00, 0x41,                         // m_TabSize 8
    0x0c, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // m_FontSize 12, m_FontStyle 1
    0x00, 0x00, 0x00, 0x00,                         // m_RichText false, padding
    0x2b, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_Font 43
    0x11, 0x22, 0x33, 0x44,                         // m_Color
};

// One direct child of a type tree root, reduced to what the tests compare. The defaulted equality
// includes the flags, so a changed flag fails a test just as a changed name or type does.
struct FilterNode
{
    std::string name;
    std::string type;
    TransferMetaFlags flags;
    bool operator==(const FilterNode&) const = default;
};

// gtest finds this by argument-dependent lookup when a comparison fails. Flags are printed in hex
// to match the literals in the expected lists.
void PrintTo(const FilterNode& node, std::ostream* out) { *out << node.name << " " << node.type << " 0x" << std::hex << node.flags; }

// The caller passes the tree in so that it can still look at the root, such as its version, after
// the children are copied out. Nested nodes, such as the parts of a PPtr, are not listed.
std::vector<FilterNode> ChildrenOf(Object& object, TypeTree& tree)
{
    GenerateTypeTree(object, tree);
    std::vector<FilterNode> nodes;
    // The two alignment flags are masked off, so the expected lists leave them out; padding is
    // covered by the byte fixtures instead.
    for (const TypeTree& child : tree.m_Children)
        nodes.push_back({child.m_Name.c_str(), child.m_Type.c_str(),
                         child.m_MetaFlag & ~TransferMetaFlags(kAnyChildAlignsMetaFlag | kAlignAfterMetaFlag)});
    return nodes;
}
} // namespace

TEST(FilterTransfer, MeshFilterFixtureRoundTripsAndTheOldFieldNameIsKnown)
{
    auto* written = ProduceDetached<MeshFilter>();
    written->SetSharedMesh(PPtr<Mesh>(42));
    EXPECT_EQ(kMeshFilterBytes, WriteObject(*written));

    auto* read = ProduceDetached<MeshFilter>();
    const ReadResult result = ReadObject(*read, kMeshFilterBytes);
    EXPECT_FALSE(result.outOfBounds);
    // An end equal to the size shows that the reader consumed the whole fixture. Stopping early
    // would not set outOfBounds.
    EXPECT_EQ(kMeshFilterBytes.size(), result.end);
    EXPECT_EQ(42, read->GetSharedMesh().GetInstanceID());

    // The rename table is asked directly; no bytes are read under the old name here.
    const FieldRenameSet* old = FindOldFieldNames("MeshFilter", "m_Mesh");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->count("m_LodMesh"), 1u);

    TypeTree tree;
    const std::vector<FilterNode> expected = {{"m_GameObject", "PPtr<GameObject>", 0x10041},
                                              {"m_Mesh", "PPtr<Mesh>", 0x800}};
    EXPECT_EQ(expected, ChildrenOf(*read, tree));
    DestroySingleObject(written);
    DestroySingleObject(read);
}

TEST(FilterTransfer, MeshRendererIsStoredAsItsRendererPart)
{
    auto* renderer = ProduceDetached<MeshRenderer>();
    TypeTree tree;
    GenerateTypeTree(*renderer, tree);
    EXPECT_EQ(std::string("Base"), tree.m_Name.c_str());
    // The type names the base part and not the mesh renderer, so data stored for one has the
    // layout of a plain Renderer.
    EXPECT_EQ(std::string("Renderer"), tree.m_Type.c_str());
    DestroySingleObject(renderer);
}

TEST(FilterTransfer, TextMeshFixtureRoundTripsAtVersion3)
{
    auto* written = ProduceDetached<TextMesh>();
    // The values differ from field to field, so that two swapped fields of the same size would
    // show up in the bytes.
    written->m_Text = "12:34";
    written->m_OffsetZ = 0.5f;
    written->m_CharacterSize = 2.0f;
    written->m_LineSpacing = 1.5f;
    written->m_Anchor = 4;
    written->m_Alignment = 2;
    written->m_TabSize = 8.0f;
    written->m_FontSize = 12;
    written->m_FontStyle = 1;
    written->m_RichText = false;
    written->m_Font = PPtr<Font>(43);
    written->m_Color = ColorRGBA32{0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(kTextMeshBytes, WriteObject(*written));

    auto* read = ProduceDetached<TextMesh>();
    const ReadResult result = ReadObject(*read, kTextMeshBytes);
    EXPECT_FALSE(result.outOfBounds);
    EXPECT_EQ(kTextMeshBytes.size(), result.end);
    // Writing the read object again covers the fields that have no check of their own below, such
    // as the tab size and the colour.
    EXPECT_EQ(kTextMeshBytes, WriteObject(*read));
    EXPECT_EQ("12:34", read->m_Text);
    EXPECT_EQ(43, read->m_Font.GetInstanceID());

    TypeTree tree;
    const std::vector<FilterNode> nodes = ChildrenOf(*read, tree);
    // The version is on the root, which ChildrenOf has just filled in.
    EXPECT_EQ(3, tree.m_Version);
    // Children are compared in stored order, the same order as the rows of the byte fixture.
    const std::vector<FilterNode> expected = {
        {"m_GameObject", "PPtr<GameObject>", 0x10041}, {"m_Text", "string", 0},      {"m_OffsetZ", "float", 0},
        {"m_CharacterSize", "float", 0},               {"m_LineSpacing", "float", 0}, {"m_Anchor", "SInt16", 0},
        {"m_Alignment", "SInt16", 0},                  {"m_TabSize", "float", 0},     {"m_FontSize", "int", 0},
        {"m_FontStyle", "int", 0},                     {"m_RichText", "bool", 0},     {"m_Font", "PPtr<Font>", 0},
        {"m_Color", "ColorRGBA", 0},
    };
    EXPECT_EQ(expected, nodes);
    DestroySingleObject(written);
    DestroySingleObject(read);
}

TEST(FilterTransfer, TruncatedTextMeshBytesAreReportedOutOfBounds)
{
    auto* read = ProduceDetached<TextMesh>();
    // 30 of the 64 bytes: the cut falls inside m_LineSpacing, which takes bytes 28 to 31, so the
    // read fails in the middle of a field and not at a boundary.
    const Bytes truncated(kTextMeshBytes.begin(), kTextMeshBytes.begin() + 30);
    LogCapture log;
    EXPECT_TRUE(ReadObject(*read, truncated).outOfBounds);
    DestroySingleObject(read);
}
