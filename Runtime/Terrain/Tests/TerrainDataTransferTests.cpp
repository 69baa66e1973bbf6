/*
 * Pins the stored byte form of terrain data by reading a handmade image of it, checking the fields
 * and writing it back for a byte comparison. The same image then feeds the reference walk, the
 * truncation test and the corruption runs, so a change to its layout affects nearly all the tests
 * here. The type tree test covers the layout from the other side, through field names, types and
 * flags. Reference IDs in the image rise from 11 to 18 in stored order, which lets one list of
 * numbers prove the order of the walk.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/Terrain/Fuzz/TerrainDataFuzzBody.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Little-endian fields of the stored form, written out by hand.
struct FixtureWriter
{
    // Grows with each call; the writers return the object itself, so fields can be chained in
    // stored order.
    Bytes bytes;
    FixtureWriter& I32(int32_t v) { return Raw(&v, 4); }
    FixtureWriter& U32(uint32_t v) { return Raw(&v, 4); }
    FixtureWriter& F32(float v) { return Raw(&v, 4); }
    FixtureWriter& I16(int16_t v) { return Raw(&v, 2); }
    FixtureWriter& U8(uint8_t v) { return Raw(&v, 1); }
    // A stored reference takes 8 bytes: the ID, then a second integer that is 0 throughout this
    // fixture.
    FixtureWriter& PPtr(int32_t id) { return I32(id).I32(0); }
    FixtureWriter& Pad(int count)
    {
        bytes.insert(bytes.end(), size_t(count), 0);
        return *this;
    }
    // Copies the value as it lies in memory, so the little-endian result relies on a little-endian
    // host.
    FixtureWriter& Raw(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
        return *this;
    }
};

// One element in every list, with the record sizes and paddings the stored
// form pins: splat prototype 32 bytes, tree instance 32, tree prototype 12,
// detail prototype 84; one pad byte after three layer indices, two after
// the odd sample count.
struct Fixture
{
    Bytes bytes;
    // Sizes measured while writing, so a miscounted field in the fixture shows up as a wrong
    // record size and not as a puzzling read error.
    size_t splatPrototype, detailPrototype, treeInstance, treePrototype;
};

Fixture MakeFixture()
{
    FixtureWriter w;
    Fixture f;
    // A string is its length, its characters and padding to a multiple of four: 4 + 1 + 3 = 8
    // bytes.
    w.U32(1).U8('T').Pad(3); // m_Name
    // m_SplatDatabase
    w.I32(1);
    size_t start = w.bytes.size();
    // Two references and four floats: 2 * 8 + 4 * 4 = 32 bytes.
    w.PPtr(11).PPtr(12).F32(20).F32(25).F32(1).F32(2);
    f.splatPrototype = w.bytes.size() - start;
    w.I32(1).PPtr(13);
    w.I32(256).I32(128);
    // m_DetailDatabase
    w.I32(1).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6);
    // Byte lists are padded as well: a count of 4 bytes, three entries and one pad byte make 8.
    // The next list has two entries and so needs two.
    w.I32(3).U8(0).U8(1).U8(2).Pad(1);
    w.I32(2).U8(9).U8(8).Pad(2);
    w.I32(1);
    start = w.bytes.size();
    // Over three lines this adds up to two references (16 bytes), six floats (24), eight floats
    // (32), then a float and two integers (12), 84 in all.
    w.PPtr(14).PPtr(15).F32(0.5f).F32(1.5f).F32(0.25f).F32(2.5f).F32(7).F32(0.75f);
    w.F32(0.1f).F32(0.2f).F32(0.3f).F32(0.4f).F32(0.5f).F32(0.6f).F32(0.7f).F32(0.8f);
    w.F32(0.9f).I32(1).I32(1);
    f.detailPrototype = w.bytes.size() - start;
    w.I32(1).I32(8);
    w.I32(1).F32(0.5f).F32(0.25f).F32(0.125f);
    w.F32(0.7f).F32(0.6f).F32(0.5f).F32(0.0f); // WavingGrassTint
    w.F32(0.1f).F32(0.2f).F32(0.3f);
    w.I32(1);
    start = w.bytes.size();
    // The colours are written as whole integers: 0x04030201 is stored low byte first and reads
    // back as the components 1, 2, 3, 4. The record is 20 bytes of floats, 8 of colour and 4 of
    // index. The temporary distance has no place in it.
    w.F32(0.5f).F32(0.0f).F32(0.75f).F32(1.25f).F32(0.8f).U32(0x04030201u).U32(0x08070605u).I32(0);
    f.treeInstance = w.bytes.size() - start;
    w.I32(1);
    start = w.bytes.size();
    // One reference and one float, 8 + 4 = 12 bytes.
    w.PPtr(16).F32(0.5f);
    f.treePrototype = w.bytes.size() - start;
    w.I32(1).PPtr(17);
    // m_Heightmap
    w.I32(3).I16(100).I16(-2).I16(32766).Pad(2);
    w.I32(1).F32(0.0f);
    w.I32(2).F32(0.0f).F32(1.0f);
    w.PPtr(18);
    // Width and height say 17 x 17 although three samples are stored. The read is expected to
    // return both as they stand, since it transfers fields without comparing them.
    w.I32(17).I32(17).I32(0).F32(2).F32(600).F32(3);
    f.bytes = std::move(w.bytes);
    return f;
}

// Returns a reference into the given tree, which must outlive it. A missing name records a failure
// and returns the tree itself, so nested lookups can carry on without a null check.
const TypeTree& Child(const TypeTree& tree, const std::string& name)
{
    for (const TypeTree& child : tree.m_Children)
        if (child.m_Name.c_str() == name)
            return child;
    ADD_FAILURE() << "no field " << name << " under " << tree.m_Name.c_str();
    return tree;
}

class RecordingIDs : public GenerateIDFunctor
{
public:
    int GenerateInstanceID(int oldInstanceID, TransferMetaFlags metaFlags) override
    {
        // Calls are noted in the order they arrive, and the ID is handed back unchanged so that
        // the walk leaves the references as they were.
        seen.emplace_back(oldInstanceID, metaFlags);
        return oldInstanceID;
    }
    std::vector<std::pair<int, TransferMetaFlags>> seen;
};
} // namespace

TEST(TerrainDataTransferTest, HandWrittenFixtureReadsIntoEveryDatabaseAndWritesBackByteForByte)
{
    const Fixture fixture = MakeFixture();
    EXPECT_EQ(fixture.splatPrototype, 32u);
    EXPECT_EQ(fixture.detailPrototype, 84u);
    EXPECT_EQ(fixture.treeInstance, 32u);
    EXPECT_EQ(fixture.treePrototype, 12u);

    TerrainData& data = MakeTerrainData();
    const ReadResult read = ReadObject(data, fixture.bytes);
    EXPECT_FALSE(read.outOfBounds);
    // Ending exactly at the last byte matters as much as staying in bounds: a skipped field would
    // leave bytes over.
    EXPECT_EQ(read.end, fixture.bytes.size());

    EXPECT_STREQ(data.GetName(), "T");
    const SplatDatabase& splats = data.GetSplatDatabase();
    ASSERT_EQ(splats.m_Splats.size(), 1u);
    EXPECT_EQ(splats.m_Splats[0].texture.GetInstanceID(), 11);
    EXPECT_EQ(splats.m_Splats[0].normalMap.GetInstanceID(), 12);
    EXPECT_EQ(splats.m_Splats[0].tileSize, Vector2f(20, 25));
    EXPECT_EQ(splats.m_Splats[0].tileOffset, Vector2f(1, 2));
    EXPECT_EQ(splats.m_AlphamapResolution, 256);
    EXPECT_EQ(splats.m_BaseMapResolution, 128);

    const DetailDatabase& details = data.GetDetailDatabase();
    ASSERT_EQ(details.GetPatches().size(), 1u);
    EXPECT_EQ(details.GetPatches()[0].layerIndices, (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(details.GetPatches()[0].numberOfObjects, (std::vector<uint8_t>{9, 8}));
    EXPECT_FALSE(details.GetPatches()[0].dirty);
    ASSERT_EQ(details.m_DetailPrototypes.size(), 1u);
    EXPECT_EQ(details.m_DetailPrototypes[0].prototypeTexture.GetInstanceID(), 15);
    EXPECT_EQ(details.m_DetailPrototypes[0].noiseSpread, 7.0f);
    EXPECT_EQ(details.m_DetailPrototypes[0].renderMode, 1);
    EXPECT_EQ(details.m_WavingGrassTint.r, 0.7f);
    EXPECT_EQ(details.m_WavingGrassSpeed, 0.3f);

    TreeDatabase& trees = data.GetTreeDatabase();
    ASSERT_EQ(trees.m_Instances.size(), 1u);
    EXPECT_EQ(trees.m_Instances[0].position, Vector3f(0.5f, 0.0f, 0.75f));
    // Follows from the byte order of the packed value; a swap would give 4, 3, 2, 1.
    EXPECT_EQ(trees.m_Instances[0].color, (ColorRGBA32{1, 2, 3, 4}));
    EXPECT_EQ(trees.m_Instances[0].lightmapColor, (ColorRGBA32{5, 6, 7, 8}));
    EXPECT_EQ(trees.m_Instances[0].temporaryDistance, 0.0f) << "not stored: starts from the default";
    ASSERT_EQ(trees.m_TreePrototypes.size(), 1u);
    EXPECT_EQ(trees.m_TreePrototypes[0].prefab.GetInstanceID(), 16);
    EXPECT_EQ(trees.m_TreePrototypes[0].bendFactor, 0.5f);

    const Heightmap& heights = data.GetHeightmap();
    EXPECT_EQ(heights.m_Heights, (std::vector<int16_t>{100, -2, 32766}));
    EXPECT_EQ(heights.m_MinMaxPatchHeights, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(heights.m_DefaultPhysicMaterial.GetInstanceID(), 18);
    EXPECT_EQ(heights.m_Width, 17);
    EXPECT_EQ(heights.m_Scale, Vector3f(2, 600, 3));

    // Since the fixture was not produced by the writer, a mistake made equally in reading and
    // writing cannot cancel itself out here.
    EXPECT_EQ(WriteObject(data), fixture.bytes);
}

TEST(TerrainDataTransferTest, EmptyListsRoundTrip)
{
    TerrainData& empty = MakeTerrainData();
    // The reference bytes come from an untouched object, so lists are stored with a count of zero
    // and must come back empty.
    const Bytes emptyBytes = WriteObject(empty);
    TerrainData& copy = MakeTerrainData();
    ReadObject(copy, emptyBytes);
    EXPECT_TRUE(copy.GetSplatDatabase().m_Splats.empty());
    EXPECT_TRUE(copy.GetTreeDatabase().m_Instances.empty());
    EXPECT_TRUE(copy.GetHeightmap().m_Heights.empty());
    EXPECT_EQ(WriteObject(copy), emptyBytes);

}

TEST(TerrainDataTransferTest, TypeTreeNamesTheDatabasesAndTheirRecords)
{
    TerrainData& data = MakeTerrainData();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    data.VirtualTransfer(transfer);
    EXPECT_STREQ(tree.m_Name.c_str(), "Base");
    EXPECT_STREQ(tree.m_Type.c_str(), "TerrainData");
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
    {
        fields.push_back(child.m_Name.c_str());
        // The first field is the name, which is left out of the flag check; the three databases
        // after it must have bit 0 set.
        if (fields.size() > 1)
        {
            EXPECT_EQ(child.m_MetaFlag & 1u, 1u) << fields.back();
        }
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Name", "m_SplatDatabase", "m_DetailDatabase", "m_Heightmap"}));

    const TypeTree& details = Child(tree, "m_DetailDatabase");
    EXPECT_STREQ(details.m_Type.c_str(), "DetailDatabase");
    std::vector<std::string> detailFields;
    for (const TypeTree& child : details.m_Children)
        detailFields.push_back(child.m_Name.c_str());
    EXPECT_EQ(detailFields, (std::vector<std::string>{"m_Patches", "m_DetailPrototypes", "m_PatchCount",
                                                      "m_PatchSamples", "m_RandomRotations", "WavingGrassTint",
                                                      "m_WavingGrassStrength", "m_WavingGrassAmount",
                                                      "m_WavingGrassSpeed", "m_TreeInstances", "m_TreePrototypes",
                                                      "m_PreloadTextureAtlasData"}));
    // A list appears in the tree as a field holding "Array", which holds "data", the description
    // of one element. Reaching a record therefore takes three steps from its database.
    const TypeTree& prototype = Child(Child(Child(details, "m_DetailPrototypes"), "Array"), "data");
    EXPECT_STREQ(prototype.m_Type.c_str(), "DetailPrototype");
    EXPECT_EQ(prototype.m_Version, 2);
    const TypeTree& splat = Child(Child(Child(Child(tree, "m_SplatDatabase"), "m_Splats"), "Array"), "data");
    EXPECT_STREQ(Child(splat, "texture").m_Type.c_str(), "PPtr<Texture2D>");
    EXPECT_STREQ(Child(Child(tree, "m_Heightmap"), "m_DefaultPhysicMaterial").m_Type.c_str(), "PPtr<PhysicMaterial>");
    EXPECT_TRUE(Child(Child(tree, "m_Heightmap"), "m_Heights").m_MetaFlag & 0x4000) << "aligned";
}

TEST(TerrainDataTransferTest, ReferenceVisitorWalksEveryReferenceInOrderInsideFlaggedDatabases)
{
    TerrainData& data = MakeTerrainData();
    ReadObject(data, MakeFixture().bytes);
    RecordingIDs ids;
    PPtrRemapTransfer transfer(kNoTransferInstructionFlags, true);
    transfer.SetGenerateIDFunctor(&ids);
    data.VirtualTransfer(transfer);
    std::vector<int> order;
    for (const auto& [id, flags] : ids.seen)
    {
        order.push_back(id);
        // The same bit that the type tree test finds on the database fields must reach the
        // references nested within them.
        EXPECT_TRUE(flags & 1u) << "reference " << id;
    }
    EXPECT_EQ(order, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18}));
}

TEST(TerrainDataTransferTest, TruncatedDataIsReportedOutOfBounds)
{
    Bytes bytes = MakeFixture().bytes;
    // The image ends with the 12-byte scale, so cutting 10 bytes leaves two bytes of its x
    // component and the read runs out in the middle of a float.
    bytes.resize(bytes.size() - 10);
    TerrainData& data = MakeTerrainData();
    LogCapture capture;
    EXPECT_TRUE(ReadObject(data, bytes).outOfBounds);
}

TEST(TerrainDataTransferTest, CutAndCorruptedFormsReadWithoutFault)
{
    const Bytes bytes = MakeFixture().bytes;
    LogCapture capture;
    // Tries prefixes of 1, 4, 7 and so on bytes, which end inside fields as well as between them.
    // Nothing is asserted: the test passes if each call returns normally.
    for (size_t cut = 1; cut < bytes.size(); cut += 3)
        FuzzTerrainDataInput(bytes.data(), cut);
    for (size_t at = 0; at < bytes.size(); at += 2)
    {
        // A new copy each round keeps the damage to a single byte, so a failure can be traced to
        // one position.
        Bytes flipped = bytes;
        // The mask inverts four of the eight bits, the highest and lowest among them, so a small
        // count can become huge or negative when its top byte is hit.
        flipped[at] ^= 0xA5;
        FuzzTerrainDataInput(flipped.data(), flipped.size());
    }
}
