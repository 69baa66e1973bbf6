/*
 * Pins down the stored form of a renderer from three sides: the exact bytes, how short input is
 * handled, and the field layout the type tree describes. One byte table serves as the expected
 * output of a write and as the input of the reads, so a change in field order, width or padding
 * shows up on both paths. The type tree test then checks the same fields by name, type, size and
 * flags, which raw bytes can't tell apart.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Renderers/Tests/RendererTestSupport.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A detached renderer, written outside a file (references as {instance ID, 0}).
const Bytes kRendererPartBytes = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_GameObject
    0x01, 0x00, 0x01, 0x05,                         // m_Enabled, m_CastShadows, m_ReceiveShadows, m_LightmapIndex
    0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80, 0x3f, // m_LightmapTilingOffset 2, 1
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3f, //                        0, 0.5
    0x02, 0x00, 0x00, 0x00,                         // m_Materials: 2
    0x2a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //   42
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //   null
    0x02, 0x00, 0x00, 0x00,                         // m_SubsetIndices: 2
    0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, //   3, 1
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_StaticBatchRoot
    0x01, 0x00, 0x00, 0x00,                         // m_UseLightProbes, padding
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_LightProbeAnchor
    0x00, 0x00, 0x00, 0x00,                         // m_SortingLayerID
    0xfe, 0xff, 0x00, 0x00,                         // m_SortingOrder -2, padding
};

// Sets only what must differ from a new renderer. The enabled and receive-shadows bytes, the null
// second material and the second subset index of 1 come from the defaults, so a changed default
// breaks the byte comparison too.
TestRenderer* MakeStoredRenderer()
{
    TestRenderer* renderer = MakeDetachedTestRenderer();
    renderer->SetCastShadows(false);
    renderer->SetLightmapIndex(5);
    renderer->SetLightmapTilingOffset({2.0f, 1.0f, 0.0f, 0.5f});
    renderer->SetMaterialCount(2);
    renderer->SetMaterial(PPtr<Ruvov::Material>(42), 0);
    renderer->SetSubsetIndex(0, 3);
    renderer->SetUseLightProbes(true);
    renderer->SetSortingOrder(-2);
    return renderer;
}

// The defaulted comparison lets two whole vectors of nodes be compared in one expectation, field
// by field.
struct RendererNode
{
    std::string name;
    std::string type;
    int byteSize;
    TransferMetaFlags flags;
    bool operator==(const RendererNode&) const = default;
};

// GoogleTest finds this through argument-dependent lookup when an expectation fails, so it has to
// stay in the same namespace as RendererNode.
void PrintTo(const RendererNode& node, std::ostream* out)
{
    *out << node.name << " " << node.type << " " << node.byteSize << " 0x" << std::hex << node.flags;
}
} // namespace

TEST(RendererTransfer, WritesTheFixtureAndReadsItBack)
{
    TestRenderer* written = MakeStoredRenderer();
    EXPECT_EQ(kRendererPartBytes, WriteObject(*written));

    TestRenderer* read = MakeDetachedTestRenderer();
    const ReadResult result = ReadObject(*read, kRendererPartBytes);
    EXPECT_FALSE(result.outOfBounds);
    // The read must stop exactly at the end, here byte 88; a skipped field or missed padding would
    // leave it short.
    EXPECT_EQ(kRendererPartBytes.size(), result.end);
    EXPECT_FALSE(read->GetCastShadows());
    EXPECT_TRUE(read->GetReceiveShadows());
    EXPECT_EQ(5, read->GetLightmapIndex());
    EXPECT_EQ((Vector4f{2.0f, 1.0f, 0.0f, 0.5f}), read->GetLightmapTilingOffset());
    // An assertion rather than an expectation, because the lines below index into the material
    // list.
    ASSERT_EQ(2, read->GetMaterialCount());
    EXPECT_EQ(42, read->GetMaterial(0).GetInstanceID());
    EXPECT_EQ(3, read->GetSubsetIndex(0));
    EXPECT_EQ(1, read->GetSubsetIndex(1));
    EXPECT_TRUE(read->GetUseLightProbes());
    EXPECT_EQ(-2, read->GetSortingOrder());
    // Writing the object again also covers the fields without a check above, such as the batch
    // root and the probe anchor.
    EXPECT_EQ(kRendererPartBytes, WriteObject(*read));

    read->AwakeFromLoad(kDidLoadFromDisk);
    // The order -2 is 0xFFFE in 16 bits and fills the upper half of the key; the lower half is 0.
    EXPECT_EQ(0xFFFE0000u, read->GetSortingKey()) << "the key follows the stored order on wake-up";
}

TEST(RendererTransfer, TruncatedBytesAreReportedOutOfBounds)
{
    TestRenderer* read = MakeDetachedTestRenderer();
    // Forty bytes end right after the first material reference (28 up to the tiling offset, 4 for
    // the count, 8 for the reference), so the read runs out inside a list that announced two
    // elements.
    const Bytes truncated(kRendererPartBytes.begin(), kRendererPartBytes.begin() + 40);
    LogCapture log;
    EXPECT_TRUE(ReadObject(*read, truncated).outOfBounds);
}

TEST(RendererTransfer, TypeTreeNamesTypesAndMetaFlags)
{
    TestRenderer* renderer = MakeDetachedTestRenderer();
    TypeTree tree;
    GenerateTypeTree(*renderer, tree);
    std::vector<RendererNode> nodes;
    // The flag that says a child aligns is masked out, so the expected values below leave it out
    // as well.
    for (const TypeTree& child : tree.m_Children)
        nodes.push_back({child.m_Name.c_str(), child.m_Type.c_str(), child.m_ByteSize,
                         child.m_MetaFlag & ~TransferMetaFlags(kAnyChildAlignsMetaFlag)});
    // The order is that of the stored bytes. A size of -1 marks the variable-length vectors, and
    // sizes exclude padding: m_SortingOrder counts 2 although the fixture spends 4 bytes on it.
    const std::vector<RendererNode> expected = {
        {"m_GameObject", "PPtr<GameObject>", 8, 0x10041},
        {"m_Enabled", "bool", 1, 1},
        {"m_CastShadows", "bool", 1, 0},
        {"m_ReceiveShadows", "bool", 1, 0},
        {"m_LightmapIndex", "UInt8", 1, 0x800001},
        {"m_LightmapTilingOffset", "Vector4f", 16, 0x800001 | 0x200000},
        {"m_Materials", "vector", -1, 0},
        {"m_SubsetIndices", "vector", -1, 1},
        {"m_StaticBatchRoot", "PPtr<Transform>", 8, 1},
        {"m_UseLightProbes", "bool", 1, kAlignAfterMetaFlag},
        {"m_LightProbeAnchor", "PPtr<Transform>", 8, kAlignAfterMetaFlag},
        {"m_SortingLayerID", "unsigned int", 4, 1},
        {"m_SortingOrder", "SInt16", 2, 1 | kAlignAfterMetaFlag},
    };
    EXPECT_EQ(expected, nodes);

    // The list above covers direct children only, so element and reference types are looked up by
    // path.
    const TypeTree* data = FindTypeTreeByPath(tree, "m_Materials.Array.data");
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(std::string("PPtr<Material>"), data->m_Type.c_str());
    const TypeTree* subset = FindTypeTreeByPath(tree, "m_SubsetIndices.Array.data");
    ASSERT_NE(nullptr, subset);
    EXPECT_EQ(std::string("unsigned int"), subset->m_Type.c_str());
    const TypeTree* pathID = FindTypeTreeByPath(tree, "m_StaticBatchRoot.m_PathID");
    ASSERT_NE(nullptr, pathID);
    EXPECT_EQ(std::string("int"), pathID->m_Type.c_str());
}
