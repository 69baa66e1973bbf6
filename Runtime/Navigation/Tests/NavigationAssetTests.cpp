#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/PersistentObjectSource.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"
#include "Runtime/Navigation/Fuzz/NavMeshFuzzBody.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace navtest;

namespace
{
// The object is produced by class ID and cast without a check, so T::kClassID has to be the ID of
// T itself.
template<class T> T& Make()
{
    return *static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Copies the text of each captured print whatever its severity, so a plain message would be listed
// as well.
std::vector<std::string> Errors(const LogCapture& capture)
{
    std::vector<std::string> texts;
    for (const CapturedPrint& print : capture.Prints())
        texts.push_back(print.text);
    return texts;
}

bool Mentions(const std::vector<std::string>& texts, const std::string& what)
{
    for (const std::string& text : texts)
        if (text.find(what) != std::string::npos)
            return true;
    return false;
}

// A set holding a single tile, at grid position 0, 0. The flag asks for the tile to carry a height
// mesh, which later decides whether an asset gets a height query.
std::vector<uint8_t> GridTileSet(bool heightMesh = false)
{
    const dtNavMeshSetup setup = StandardSetup();
    NavBuildTile tile = GridTile(setup, 0, 0, 5);
    tile.heightMesh = heightMesh;
    return NavMeshTileBuilder(setup).buildTileSet({tile});
}

// Looks through direct children and takes the first match. A missing name is recorded as a test
// failure, and the tree itself is returned so that the caller still holds a valid reference and
// the test can run on.
const TypeTree& Child(const TypeTree& tree, const std::string& name)
{
    for (const TypeTree& child : tree.m_Children)
        if (child.m_Name.c_str() == name)
            return child;
    ADD_FAILURE() << "no field " << name;
    return tree;
}
} // namespace

TEST(NavMeshLayersTest, DefaultsCostsAndIndexChecks)
{
    NavMeshLayers& layers = Make<NavMeshLayers>();
    // Layer 5 is given values that differ from the defaults, to show what Reset touches: the cost
    // returns to 1 and editType to 3, while the name stays.
    layers.GetLayer(5).name = "Mud";
    layers.GetLayer(5).cost = 4.0f;
    layers.GetLayer(5).editType = 0;
    layers.Reset();
    EXPECT_EQ(layers.GetLayer(0).name, "Default");
    EXPECT_EQ(layers.GetLayer(1).name, "Not Walkable");
    EXPECT_EQ(layers.GetLayer(2).name, "Jump");
    EXPECT_EQ(layers.GetLayerCost(2), 2.0f);
    EXPECT_EQ(layers.GetLayer(1).editType, 0);
    EXPECT_EQ(layers.GetLayer(5).name, "Mud") << "user layers keep their names";
    EXPECT_EQ(layers.GetLayerCost(5), 1.0f);
    EXPECT_EQ(layers.GetLayer(5).editType, 3);
    EXPECT_EQ(layers.GetNavMeshLayerFromName("Jump"), 2);
    EXPECT_EQ(layers.GetNavMeshLayerFromName("Nowhere"), -1);

    // 31 is the last valid index and must be read without a print. 32 is one past the end and
    // gives a cost of 0 with exactly one print.
    layers.GetLayer(31).cost = 7.0f;
    LogCapture capture;
    EXPECT_EQ(layers.GetLayerCost(31), 7.0f);
    EXPECT_TRUE(capture.Prints().empty());
    EXPECT_EQ(layers.GetLayerCost(32), 0.0f);
    ASSERT_EQ(capture.Prints().size(), 1u);
    EXPECT_TRUE(Mentions(Errors(capture), "Index out of bounds"));
}

TEST(NavMeshLayersTest, TypeTreeNamesTheLayersAndFlagsWhatIsFixed)
{
    NavMeshLayers& layers = Make<NavMeshLayers>();
    layers.Reset();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    layers.VirtualTransfer(transfer);
    EXPECT_EQ(std::string(tree.m_Type.c_str()), "NavMeshLayers");
    const TypeTree& notWalkable = Child(tree, "Built-in Layer 1");
    EXPECT_EQ(std::string(notWalkable.m_Type.c_str()), "NavMeshLayerData");
    // Bit 0x10 is the mark looked for. Layer 1 has it on both name and cost, layer 0 on its name
    // but not its cost, and the last user layer on neither.
    EXPECT_TRUE(Child(notWalkable, "name").m_MetaFlag & 0x10);
    EXPECT_TRUE(Child(notWalkable, "cost").m_MetaFlag & 0x10);
    // Both bits of 0x11 are required, so the masked value is compared; a plain truth test would
    // pass with one of them.
    EXPECT_EQ(Child(notWalkable, "editType").m_MetaFlag & 0x11, 0x11u);
    // Reset names three layers, so with 32 in all and user layers counted from 0, the last is 31 -
    // 3 = 28.
    const TypeTree& last = Child(tree, "User Layer 28");
    EXPECT_FALSE(Child(last, "name").m_MetaFlag & 0x10);
    EXPECT_FALSE(Child(last, "cost").m_MetaFlag & 0x10);
    EXPECT_FALSE(Child(Child(tree, "Built-in Layer 0"), "cost").m_MetaFlag & 0x10);
    EXPECT_TRUE(Child(Child(tree, "Built-in Layer 0"), "name").m_MetaFlag & 0x10);
}

TEST(NavMeshLayersTest, RecordsSurviveTheBinaryForm)
{
    NavMeshLayers& layers = Make<NavMeshLayers>();
    layers.Reset();
    layers.GetLayer(4).name = "Stairs";
    layers.GetLayer(4).cost = 3.5f;
    NavMeshLayers& copy = Make<NavMeshLayers>();
    const Bytes bytes = WriteObject(layers);
    const ReadResult read = ReadObject(copy, bytes);
    EXPECT_FALSE(read.outOfBounds);
    // Reading must stop exactly at the end of the data. This catches a field that is written but
    // not read, which comparing a few values could miss.
    EXPECT_EQ(read.end, bytes.size());
    EXPECT_EQ(copy.GetLayer(4).name, "Stairs");
    EXPECT_EQ(copy.GetLayerCost(4), 3.5f);
    EXPECT_EQ(copy.GetLayer(1).name, "Not Walkable");
}

TEST(NavMeshAssetTest, LoadsThatGiveNoMeshAndTheOneThatFails)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> data;
        bool error;
    };
    // A well-formed set that holds no tiles. Like empty data it gives no mesh, yet it is not an
    // error and must print nothing.
    const std::vector<uint8_t> emptySet = NavMeshTileBuilder(StandardSetup()).buildTileSet({});
    std::vector<uint8_t> broken = GridTileSet();
    broken.resize(broken.size() / 2);
    std::vector<uint8_t> wrongMagic = GridTileSet();
    // Inverts all bits of the first byte, so it is certain to differ from the right one.
    wrongMagic[0] ^= 0xFF;
    for (const Case& c : {Case{"empty", {}, false}, Case{"no tiles", emptySet, false},
                          Case{"cut short", broken, true}, Case{"wrong magic", wrongMagic, true}})
    {
        SCOPED_TRACE(c.what);
        NavMesh& asset = Make<NavMesh>();
        asset.m_MeshData = c.data;
        // A new capture for each case, so the count below covers the prints of this load alone.
        LogCapture capture;
        asset.AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_EQ(asset.GetNavMesh(), nullptr);
        EXPECT_EQ(asset.GetNavMeshQuery(), nullptr);
        EXPECT_EQ(Mentions(Errors(capture), "Creating NavMesh failed"), c.error);
        EXPECT_EQ(capture.Prints().size(), c.error ? 1u : 0u);
    }
}

TEST(NavMeshAssetTest, AGoodTileSetGivesAMeshAQueryAndAHeightQueryWhenAsked)
{
    struct Case
    {
        bool heightMesh;
        bool heightmaps;
        bool heightQuery;
    };
    // Either source of heights is enough for a height query: a height mesh in the tile or one
    // heightmap record, even a default one. With neither, the mesh and its plain query still
    // exist.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}})
    {
        NavMesh& asset = Make<NavMesh>();
        asset.m_MeshData = GridTileSet(c.heightMesh);
        if (c.heightmaps)
            asset.m_Heightmaps.push_back(HeightmapData{});
        asset.AwakeFromLoad(kDefaultAwakeFromLoad);
        ASSERT_NE(asset.GetNavMesh(), nullptr);
        EXPECT_EQ(asset.GetNavMesh()->tileCount(), 1);
        EXPECT_NE(asset.GetNavMeshQuery(), nullptr);
        EXPECT_EQ(asset.GetHeightMeshQuery() != nullptr, c.heightQuery) << c.heightMesh << c.heightmaps;
        // Cleanup drops the mesh at once, without the asset being destroyed.
        asset.Cleanup();
        EXPECT_EQ(asset.GetNavMesh(), nullptr);
    }
}

TEST(NavMeshAssetTest, TheStoredFormRoundTripsAndAShortHeightmapCountIsAReadError)
{
    NavMesh& asset = Make<NavMesh>();
    // These bytes are no tile set, which does not matter here: neither object is woken, so nothing
    // tries to build a mesh from them.
    asset.m_MeshData = {1, 2, 3, 4, 5};
    asset.m_Heightmaps.push_back(HeightmapData{Vector3f(1, 2, 3), PPtr<Object>()});
    const Bytes bytes = WriteObject(asset);
    NavMesh& copy = Make<NavMesh>();
    ReadResult read = ReadObject(copy, bytes);
    EXPECT_FALSE(read.outOfBounds);
    EXPECT_EQ(read.end, bytes.size());
    EXPECT_EQ(copy.m_MeshData, asset.m_MeshData);
    ASSERT_EQ(copy.m_Heightmaps.size(), 1u);
    EXPECT_EQ(copy.m_Heightmaps[0].position.z, 3.0f);

    // The heightmap count, the last word before the records, claims a million.
    Bytes lying = bytes;
    // Counts back from the end: one record is a position of 3 x 4 bytes and an object reference of
    // 8, and the count before it takes 4, so it starts 24 bytes before the end.
    const size_t countAt = lying.size() - 1 * (3 * 4) - 8 - 4;
    // Little-endian 40 42 0F 00 is 0x000F4240, which is 1,000,000.
    lying[countAt] = 0x40, lying[countAt + 1] = 0x42, lying[countAt + 2] = 0x0F, lying[countAt + 3] = 0;
    NavMesh& victim = Make<NavMesh>();
    read = ReadObject(victim, lying);
    EXPECT_TRUE(read.outOfBounds);
    EXPECT_LE(victim.m_Heightmaps.size(), lying.size()) << "bounded by the data, not by the count";
}

namespace
{
// A flat terrain stand-in at a height the test sets, covering x and z in 0..10.
class FlatTerrains : public ITerrainManager
{
public:
    // Measured from the terrain's own position, whose y is added when a height is asked for.
    float height = 0.0f;
    NxHeightField* GetNxHeightField(Heightmap&) override { return nullptr; }
    int GetHeightmapMaterialIndex(const Heightmap&) const override { return 0; }
    Vector3f GetHeightmapSize(const Heightmap&) const override { return Vector3f(10, 0, 10); }
    bool GetInterpolatedHeight(const Object*, const Vector3f& position, const Vector3f& point,
                               float& out) const override
    {
        // The borders count as inside on all four sides, and out is left untouched when the point
        // is off the terrain.
        if (point.x < position.x || point.x > position.x + 10 || point.z < position.z || point.z > position.z + 10)
            return false;
        out = position.y + height;
        return true;
    }
};

// Installs the terrains for the length of a scope. The destructor body runs before the member is
// destroyed, so the global pointer is cleared while its target still exists, also when an ASSERT
// leaves the test early.
struct TerrainInstalled
{
    FlatTerrains terrains;
    TerrainInstalled() { SetITerrainManager(&terrains); }
    ~TerrainInstalled() { SetITerrainManager(nullptr); }
};
} // namespace

TEST(HeightMeshQueryTest, TheClosestSampleWinsAndATieGoesToTheTerrain)
{
    NavMesh& asset = Make<NavMesh>();
    asset.m_MeshData = GridTileSet(true);
    NavMesh& terrainData = Make<NavMesh>(); // any object stands for the terrain's data
    asset.m_Heightmaps.push_back(HeightmapData{Vector3f(0, 0, 0), PPtr<Object>(&terrainData)});
    asset.AwakeFromLoad(kDefaultAwakeFromLoad);
    const HeightMeshQuery* query = asset.GetHeightMeshQuery();
    ASSERT_NE(query, nullptr);
    const dtNavMesh& mesh = *asset.GetNavMesh();
    const dtMeshTile* tile = mesh.tileAt(0);
    const dtPolygon* poly = &tile->polys[0];
    const float climb = tile->header->walkableClimb * 1.05f;

    // Installed after the asset was woken, so the query has to look up the terrain manager when a
    // height is asked for and not when it is built.
    TerrainInstalled installed;
    struct Case
    {
        const char* what;
        float pointY;
        float terrain;
        float expected;
    };
    // The ground mesh lies at 0; the probe is raised by the climb range.
    for (const Case& c : {Case{"mesh closer", 0.0f, 5.0f, 0.0f}, Case{"terrain closer", 0.0f, climb * 0.5f, climb * 0.5f},
                          Case{"equally far", 0.0f, 2.0f * climb, 2.0f * climb}})
    {
        SCOPED_TRACE(c.what);
        installed.terrains.height = c.terrain;
        const float point[3] = {1, c.pointY, 1};
        float height = -1.0f;
        EXPECT_TRUE(dtStatusSucceeded(query->getHeight(tile, poly, point, &height)));
        EXPECT_FLOAT_EQ(height, c.expected);
    }

    // Off both the mesh and the 10 x 10 terrain. The call reports failure but still writes a
    // height, so the -1 put in beforehand must be gone.
    const float outside[3] = {50, 0.25f, 50};
    float height = -1.0f;
    EXPECT_TRUE(dtStatusFailed(query->getHeight(tile, poly, outside, &height)));
    EXPECT_EQ(height, 0.25f) << "no sample: the point's own height";
}

TEST(NavMeshSettingsTest, TheLevelsMeshIsBuiltAndItsConnectionsReachable)
{
    NavMeshSettings& settings = Make<NavMeshSettings>();
    settings.AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(settings.GetDtNavMesh(), nullptr);
    EXPECT_FALSE(settings.SetConnectionUserId(1, 5));
    settings.SetConnectionCost(1, 2.0f); // nothing to change, no fault
    settings.SetConnectionActive(1, false);

    NavMesh& asset = Make<NavMesh>();
    const dtNavMeshSetup setup = StandardSetup();
    asset.m_MeshData = NavMeshTileBuilder(setup).buildTileSet({WallTile(setup, true)});
    settings.SetNavMesh(&asset);
    // The asset itself is never woken here: waking the settings has to be enough to get its mesh
    // built.
    settings.AwakeFromLoad(kDefaultAwakeFromLoad);
    dtNavMesh* mesh = settings.GetDtNavMesh();
    ASSERT_NE(mesh, nullptr);
    const dtMeshTile* tile = mesh->tileAt(0);
    // A polygon reference is the tile's reference with the polygon's index in the low bits.
    // offMeshBase is the index of the tile's first connection polygon.
    const dtPolyRef link = mesh->tileRefOf(tile) | dtPolyRef(tile->header->offMeshBase);
    EXPECT_TRUE(settings.SetConnectionUserId(link, 42));
    EXPECT_FALSE(settings.SetConnectionUserId(0, 42));
}

// Records every load asked of it: a destructor runs under the object mutex,
// where a load would take the persistent manager's locks in the wrong order.
class LoadRecordingSource : public PersistentObjectSource
{
public:
    Object* ReadObject(int instanceID) override
    {
        // The request is noted and then answered with null, so a load shows up in reads but brings
        // no object into being.
        reads.push_back(instanceID);
        return nullptr;
    }
    Object* ReadObjectThreaded(int instanceID) override { return ReadObject(instanceID); }
    // Claims that each object can be had, so that a caller which asks first is not put off loading
    // and its attempt is still recorded.
    bool IsObjectAvailable(int) override { return true; }
    void MakeObjectUnpersistent(int, bool) override {}

    std::vector<int> reads;
};

TEST(NavMeshSettingsTest, DestroyedSettingsNeverLoadTheirMeshAndReleaseALoadedOneFromTheCrowd)
{
    LoadRecordingSource source;
    SetPersistentObjectSource(&source);
    // A mesh of a file, unloaded since: only its ID is left in memory.
    constexpr int kMeshOfAFile = 1 << 20;
    // Produced directly and not through Make, because the mesh needs this ID where Make passes 0.
    Object* mesh = Object::Produce(NavMesh::kClassID, kMeshOfAFile, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(mesh, nullptr);
    NavMeshSettings& withUnloadedMesh = Make<NavMeshSettings>();
    withUnloadedMesh.SetNavMesh(static_cast<NavMesh*>(mesh));
    // The order matters: the mesh goes first, so the settings are destroyed while holding an ID
    // with no object in memory behind it. Resolving that ID would ask the source for a load.
    DestroySingleObject(mesh);
    DestroySingleObject(&withUnloadedMesh);
    EXPECT_TRUE(source.reads.empty()) << "a mesh on disk is not read to be forgotten";
    // The source is a local, so the global pointer to it is cleared once it has served.
    SetPersistentObjectSource(nullptr);

    NavMesh& asset = Make<NavMesh>();
    const dtNavMeshSetup setup = StandardSetup();
    asset.m_MeshData = NavMeshTileBuilder(setup).buildTileSet({WallTile(setup, true)});
    NavMeshSettings& settings = Make<NavMeshSettings>();
    settings.SetNavMesh(&asset);
    settings.AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(GetNavMeshManager()->GetCrowdNavMesh(), nullptr);
    // The settings go while the asset is still alive, and the crowd must drop the mesh at that
    // point, before the asset that owns it is destroyed.
    DestroySingleObject(&settings);
    EXPECT_EQ(GetNavMeshManager()->GetCrowdNavMesh(), nullptr) << "the crowd lets go of a loaded mesh";
    DestroySingleObject(&asset);
}

TEST(NavMeshAssetTest, EveryCutOfAStoredMeshLoadsWithoutFault)
{
    NavMesh& asset = Make<NavMesh>();
    asset.m_MeshData = GridTileSet(true);
    asset.m_Heightmaps.push_back(HeightmapData{Vector3f(1, 2, 3), PPtr<Object>()});
    const Bytes bytes = WriteObject(asset);
    LogCapture quiet;
    // The cuts are sampled at lengths 1, 8, 15 and so on. Nothing is asserted about the results:
    // the test passes when each call returns.
    for (size_t cut = 1; cut <= bytes.size(); cut += 7)
        FuzzNavMeshInput(bytes.data(), cut);
    Bytes flipped = bytes;
    for (size_t at = 8; at < flipped.size(); at += 13)
    {
        // The damage adds up, since flipped is not restored between rounds: the third input has
        // bytes 8, 21 and 34 changed. The first 8 bytes stay as they were.
        flipped[at] ^= 0x5A;
        FuzzNavMeshInput(flipped.data(), flipped.size());
    }
}
