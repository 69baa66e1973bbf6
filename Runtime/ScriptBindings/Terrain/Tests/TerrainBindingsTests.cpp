// Script code driving a terrain component through the script API and its
// natives: the settings kept in step with the native instance, registration
// with the terrain module, the data's users and the change messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Lifecycle/Testing/ManualFrameClock.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Terrain/TerrainBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"
#include "ScriptAPI/Terrain/Terrain.h"
#include "ScriptAPI/Terrain/TerrainCollider.h"

namespace TerrainBindingsTests
{
namespace
{
namespace S = DivivUvozev;

// Does the process-wide scripting setup on the first call and nothing on later ones, because the
// initializer of a function-local static runs once. The order matters: the natives and the
// registration callback must be in place before InitializeScriptingRuntime, and the script classes
// are registered after it.
void StartScripting()
{
    static bool started = [] {
        InstallTerrainBindings();
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        S::RegisterEngineImage();
        S::RegisterRenderingClasses();
        S::RegisterTerrainClasses();
        return true;
    }();
    (void)started;
}

// The class and message of the script exception the call raises, or "".
std::string Raised(const std::function<void()>& call)
{
    // Only script exceptions are turned into text; another C++ exception passes through to the
    // test framework and fails the test there.
    try
    {
        call();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        // The text is the full class name, a colon and the message. An exception without a message
        // still gets the colon, as in "System.NullReferenceException:", so it cannot be mistaken
        // for the empty result of a call that raised nothing.
        return e.GetException()->GetClass()->FullName() + ":" + (e.GetException()->Message() ? e.GetException()->Message()->ToUTF8() : std::string());
    }
    return "";
}
} // namespace

// Gives a test a running script side, a manual frame clock and factories for game objects,
// terrains and terrain data. What the factories make is recorded in made and datas, and TearDown
// destroys whatever the test has left alive.
class TerrainBindingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The capture is created before the startup and released last in TearDown, so it is alive
        // during both.
        console = std::make_unique<LogCapture>();
        StartScripting();
        auto* mono = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        mono->GetAssemblyNames() = {"DivivUvozev.dll"};
        mono->AwakeFromLoad(kDefaultAwakeFromLoad);
        RegisterDefaultTagsAndLayers();
        SetFrameClock(&clock);
        // A fatal failure here makes the test framework skip the test body, so the tests can rely
        // on the terrain manager without checking it again.
        ASSERT_NE(GetTerrainManager(), nullptr);
    }
    void TearDown() override
    {
        // Game objects go before the terrain data, so that terrains are disabled and leave the
        // data's users while that data still exists. The PPtr gives null for an object the test
        // has already destroyed, which is then skipped.
        for (const PPtr<Ruvov::GameObject>& gameObject : made)
            if (Ruvov::GameObject* alive = gameObject)
                DestroyObjectHighLevel(alive);
        made.clear();
        for (const PPtr<TerrainData>& data : datas)
            if (TerrainData* alive = data)
                DestroySingleObject(alive);
        datas.clear();
        // The clock is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture goes away.
        SetFrameClock(nullptr);
        console.reset();
    }

    // Records the engine object before handing out the script one, so a test that stops early
    // still has it removed.
    Ref<S::GameObject> NewGameObject(const char* name)
    {
        Ref<S::GameObject> created = S::GameObject::New(System::String::New(name));
        made.push_back(&Engine(created));
        return created;
    }
    static Ruvov::GameObject& Engine(const Ref<S::GameObject>& gameObject)
    {
        return ScriptingObjectToChecked<Ruvov::GameObject>(gameObject.Get());
    }
    // Adding the component also enables it. The terrain is therefore registered and active on
    // return, but has no data; tests that need it among the data's users set the data and call
    // OnEnable again.
    Ref<S::Terrain> NewTerrain(const char* name) { return NewGameObject(name)->AddComponent<S::Terrain>(); }
    // Makes the engine object first and returns its script wrapper. The engine object stays alive
    // until TearDown or an explicit destroy, even when the returned reference is dropped at once.
    Ref<S::TerrainData> NewTerrainData()
    {
        auto* data = static_cast<TerrainData*>(Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        datas.push_back(data);
        return ScriptingWrapperFor<S::TerrainData>(data);
    }
    static TerrainData& Engine(const Ref<S::TerrainData>& data) { return ScriptingObjectToChecked<TerrainData>(data.Get()); }
    // Follows the handle the script component stores. The cast is unchecked and the handle is
    // zeroed when the component is destroyed, so call this only on a living terrain and drop the
    // reference before destroying it.
    static TerrainInstance& Native(const Ref<S::Terrain>& terrain)
    {
        return *static_cast<TerrainInstance*>(terrain->InstanceObject());
    }

    ManualFrameClock clock;
    std::unique_ptr<LogCapture> console;
    std::vector<PPtr<Ruvov::GameObject>> made;
    std::vector<PPtr<TerrainData>> datas;
};

// Expects an empty list of problems; comparing against an empty vector makes a failure print the
// entries.
TEST_F(TerrainBindingsTest, EveryScriptSlotFindsItsNative)
{
    EXPECT_EQ(std::vector<std::string>{}, S::CheckTerrainInternalCalls());
}

TEST_F(TerrainBindingsTest, ANewTerrainReportsItsInitialSettingsAndPushesThemToItsInstance)
{
    Ref<S::Terrain> terrain = NewTerrain("Ground");
    const TerrainInstance& native = Native(terrain);
    struct Case
    {
        const char* name;
        float script;
        float instance;
        float expected;
    };
    // Members of a braced list are evaluated from left to right, so the getter runs before the
    // instance field beside it is read. A getter pushes its field when the two differ, so the
    // instance column shows the state after that push. Integers, flags and enums are cast to float
    // to share one table; the expected values are whole numbers that float holds exactly, so plain
    // equality works.
    const Case cases[] = {
        {"treeDistance", terrain->treeDistance(), native.m_TreeDistance, 5000.0f},
        {"treeBillboardDistance", terrain->treeBillboardDistance(), native.m_TreeBillboardDistance, 50.0f},
        {"treeCrossFadeLength", terrain->treeCrossFadeLength(), native.m_TreeCrossFadeLength, 5.0f},
        {"treeMaximumFullLODCount", float(terrain->treeMaximumFullLODCount()), float(native.m_TreeMaximumFullLODCount), 50.0f},
        {"detailObjectDistance", terrain->detailObjectDistance(), native.m_DetailObjectDistance, 80.0f},
        {"detailObjectDensity", terrain->detailObjectDensity(), native.m_DetailObjectDensity, 1.0f},
        {"heightmapPixelError", terrain->heightmapPixelError(), native.m_HeightmapPixelError, 5.0f},
        {"basemapDistance", terrain->basemapDistance(), native.m_BasemapDistance, 1000.0f},
        {"heightmapMaximumLOD", float(terrain->heightmapMaximumLOD()), float(native.m_HeightmapMaximumLOD), 0.0f},
        {"castShadows", float(terrain->castShadows()), float(native.m_CastShadows), 1.0f},
        {"lightmapIndex", float(terrain->lightmapIndex()), float(native.m_LightmapIndex), -1.0f},
        {"lightmapSize", float(terrain->lightmapSize()), float(native.m_LightmapSize), 1024.0f},
        {"drawTreesAndFoliage", float(terrain->drawTreesAndFoliage()), float(native.m_DrawTreesAndFoliage), 1.0f},
        {"collectDetailPatches", float(terrain->collectDetailPatches()), float(native.m_CollectDetailPatches), 1.0f},
        {"editorRenderFlags", float(terrain->editorRenderFlags()), float(native.m_RenderFlags), 7.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, c.script) << c.name;
        EXPECT_EQ(c.expected, c.instance) << c.name;
    }
    EXPECT_EQ(nullptr, terrain->terrainData().Get());
    EXPECT_EQ(nullptr, terrain->materialTemplate().Get());
    // The instance must refer to the same engine game object that the script component sits on.
    EXPECT_EQ(&Engine(terrain->gameObject()), &native.GetGameObject());
}

TEST_F(TerrainBindingsTest, SettersWriteTheFieldAndTheInstanceWithTheInstancesOwnRules)
{
    Ref<S::Terrain> terrain = NewTerrain("Ground");
    const TerrainInstance& native = Native(terrain);

    // The script field keeps the value as given while the instance clamps it: 2.0 stays 2.0 in the
    // field and becomes 1.0 natively, and -0.5 becomes 0.0.
    terrain->set_detailObjectDensity(2.0f);
    EXPECT_EQ(2.0f, terrain->m_DetailObjectDensity);
    EXPECT_EQ(1.0f, native.m_DetailObjectDensity) << "the instance keeps the density in 0..1";
    terrain->set_detailObjectDensity(-0.5f);
    EXPECT_EQ(0.0f, native.m_DetailObjectDensity);

    terrain->set_lightmapSize(512);
    EXPECT_EQ(512, terrain->m_LightmapSize);
    EXPECT_EQ(1024, native.m_LightmapSize) << "the size setter stores nothing";

    // splatmapDistance and basemapDistance are two names for one value, so writing through either
    // shows up in the other.
    terrain->set_splatmapDistance(321.0f);
    EXPECT_EQ(321.0f, terrain->basemapDistance());
    EXPECT_EQ(321.0f, native.m_BasemapDistance);
    terrain->set_basemapDistance(12.0f);
    EXPECT_EQ(12.0f, terrain->splatmapDistance());

    // The shift is added to the current index, which starts at -1: -1 + 3 = 2. SetLightmapIndex
    // replaces the index instead.
    terrain->ShiftLightmapIndex(3);
    EXPECT_EQ(2, terrain->lightmapIndex());
    EXPECT_EQ(2, native.m_LightmapIndex);
    terrain->SetLightmapIndex(7);
    EXPECT_EQ(7, native.m_LightmapIndex);

    terrain->set_editorRenderFlags(S::TerrainRenderFlags::heightmap);
    EXPECT_EQ(1, native.m_RenderFlags);
    EXPECT_EQ(S::TerrainRenderFlags::heightmap, terrain->editorRenderFlags());
}

// The script field is the authority. The test changes the instance behind the script's back, and
// reading the property must both return the field and put it back into the instance.
TEST_F(TerrainBindingsTest, AGetterPushesItsFieldWhenTheInstanceHoldsAnotherValue)
{
    Ref<S::Terrain> terrain = NewTerrain("Ground");
    TerrainInstance& native = Native(terrain);
    native.m_TreeDistance = 1.0f;
    native.m_CastShadows = false;
    // The wrapper returned here is a temporary, but datas tracks the engine object, so the pointer
    // stays valid. The script field is still null, and the getter below must push that null over
    // it.
    native.m_TerrainData = PPtr<TerrainData>(&Engine(NewTerrainData()));

    EXPECT_EQ(5000.0f, terrain->treeDistance());
    EXPECT_EQ(5000.0f, native.m_TreeDistance);
    EXPECT_TRUE(terrain->castShadows());
    EXPECT_TRUE(native.m_CastShadows);
    EXPECT_EQ(nullptr, terrain->terrainData().Get());
    EXPECT_EQ(nullptr, native.GetTerrainData());

    Ref<S::TerrainData> data = NewTerrainData();
    terrain->set_terrainData(data);
    EXPECT_EQ(&Engine(data), native.GetTerrainData());
    // The getter returns the very wrapper that was set, not a second one for the same data.
    EXPECT_EQ(data.Get(), terrain->terrainData().Get());
}

TEST_F(TerrainBindingsTest, EnablingRegistersTheTerrainAsUserAndActiveDisablingUndoesBoth)
{
    Ref<S::TerrainData> data = NewTerrainData();
    Ref<S::Terrain> first = NewTerrain("First");
    Ref<S::Terrain> second = NewTerrain("Second");
    // Both were enabled when added, without data: registered, no user yet.
    EXPECT_EQ(second.Get(), S::Terrain::activeTerrain().Get());
    // The first OnEnable ran without data, so it is run again by hand now that the data is set.
    // That makes the terrain a user of the data and takes the active place from the second
    // terrain.
    first->set_terrainData(data);
    first->OnEnable();
    EXPECT_TRUE(data->HasUser(first->gameObject()));
    EXPECT_FALSE(data->HasUser(second->gameObject()));
    EXPECT_EQ(first.Get(), S::Terrain::activeTerrain().Get());
    System::ArrayOf<Ref<S::Terrain>> all = S::Terrain::activeTerrains();
    ASSERT_EQ(2, all.Count()) << "enabling again keeps one entry";
    // The order shows that enabling again leaves the first terrain at its old position instead of
    // moving it to the end.
    EXPECT_EQ(first.Get(), all[0].Get());
    EXPECT_EQ(second.Get(), all[1].Get());

    // Disabling the active terrain leaves the active place empty, although the second terrain is
    // still in the list.
    first->set_enabled(false);
    EXPECT_FALSE(data->HasUser(first->gameObject()));
    EXPECT_EQ(nullptr, S::Terrain::activeTerrain().Get()) << "no other terrain takes the active place";
    ASSERT_EQ(1, S::Terrain::activeTerrains().Count());
    second->set_enabled(false);
    EXPECT_EQ(0, S::Terrain::activeTerrains().Count());
}

TEST_F(TerrainBindingsTest, HasUserRaisesForADestroyedDataAndAnswersFalseForANullGameObject)
{
    Ref<S::TerrainData> data = NewTerrainData();
    EXPECT_FALSE(data->HasUser(nullptr));
    // The null user is recorded under ID 0, the same ID that HasUser(nullptr) looks up, so the
    // answer changes from false to true.
    Engine(data).AddUser(nullptr);
    EXPECT_TRUE(data->HasUser(nullptr)) << "a null game object counts as instance ID 0";
    // The script wrapper outlives the engine object. A call through it must then end in a script
    // exception, here one without a message.
    DestroySingleObject(&Engine(data));
    EXPECT_EQ("System.NullReferenceException:", Raised([&] { data->HasUser(nullptr); }));
}

TEST_F(TerrainBindingsTest, TerrainChangesReachTheInstanceAsPendingFlagsOrAFlush)
{
    Ref<S::TerrainData> data = NewTerrainData();
    Ref<S::Terrain> terrain = NewTerrain("Ground");
    terrain->set_terrainData(data);
    // The terrain has to be among the data's users before the notifications below can reach its
    // instance.
    terrain->OnEnable();
    const TerrainInstance& native = Native(terrain);

    // The two flags combine to 3, which the instance keeps as pending.
    Engine(data).NotifyUsers(kTerrainChangedHeightmap | kTerrainChangedTreeInstances);
    EXPECT_EQ(3, native.m_PendingChanges) << "held for the next cull";
    Engine(data).NotifyUsers(kTerrainChangedFlushEverythingImmediately);
    EXPECT_EQ(3, native.m_PendingChanges) << "a flush is not kept";
    // New bits are added to the pending ones without clearing them: 3 | 512 = 515.
    Engine(data).NotifyUsers(512);
    EXPECT_EQ(3 | 512, native.m_PendingChanges);
}

TEST_F(TerrainBindingsTest, DestroyingTheComponentUnregistersAndZeroesTheHandleBeforeCleanup)
{
    Ref<S::TerrainData> data = NewTerrainData();
    Ref<S::Terrain> terrain = NewTerrain("Ground");
    terrain->set_terrainData(data);
    terrain->OnEnable();
    // The owner is fetched while the component still exists; it is needed for the HasUser check
    // after the component is gone.
    Ref<S::GameObject> owner = terrain->gameObject();
    S::Object::DestroyImmediate(terrain);
    // The script object can still be read through its reference after the destroy, so the field is
    // checked directly and not through a property.
    EXPECT_EQ(nullptr, terrain->m_TerrainInstance);
    EXPECT_EQ(0, S::Terrain::activeTerrains().Count());
    EXPECT_EQ(nullptr, S::Terrain::activeTerrain().Get());
    EXPECT_FALSE(data->HasUser(owner));
}

TEST_F(TerrainBindingsTest, NeighboursLinkInstancesAndNullOrDestroyedOnesClearASide)
{
    Ref<S::Terrain> centre = NewTerrain("Centre");
    Ref<S::Terrain> left = NewTerrain("Left");
    Ref<S::Terrain> top = NewTerrain("Top");
    Ref<S::Terrain> gone = NewTerrain("Gone");
    // The reference to this terrain stays non-null after the destroy, so the call below covers a
    // destroyed neighbour as well as a null one.
    S::Object::DestroyImmediate(gone);

    // The arguments are left, top, right and bottom, in that order.
    centre->SetNeighbors(left, top, nullptr, gone);
    const TerrainInstance& native = Native(centre);
    EXPECT_EQ(&Native(left), native.GetNeighbor(TerrainInstance::kLeft));
    EXPECT_EQ(&Native(top), native.GetNeighbor(TerrainInstance::kTop));
    EXPECT_EQ(nullptr, native.GetNeighbor(TerrainInstance::kRight));
    EXPECT_EQ(nullptr, native.GetNeighbor(TerrainInstance::kBottom));

    // A call replaces all four sides, so passing null also removes links made by an earlier call.
    centre->SetNeighbors(nullptr, nullptr, nullptr, nullptr);
    for (TerrainInstance::Neighbor side : {TerrainInstance::kLeft, TerrainInstance::kTop, TerrainInstance::kRight,
                                           TerrainInstance::kBottom})
        EXPECT_EQ(nullptr, native.GetNeighbor(side)) << side;
}

// Works out one sample by hand. The sample at (x, z) is stored at index x * 17 + z with height x *
// 10 + z, so swapping the axes would be noticed: (2, 3) gives 23 but (3, 2) gives 32.
TEST_F(TerrainBindingsTest, SampleHeightAndPositionFollowTheGameObject)
{
    Ref<S::TerrainData> data = NewTerrainData();
    Heightmap& heightmap = Engine(data).GetHeightmap();
    heightmap.Resize(0);
    heightmap.m_Scale = Vector3f(2.0f, 32766.0f, 2.0f); // 32 x 32 units, heights as stored
    for (int x = 0; x < 17; ++x)
        for (int z = 0; z < 17; ++z)
            heightmap.m_Heights[size_t(x) * 17 + size_t(z)] = int16_t(x * 10 + z);
    Ref<S::Terrain> terrain = NewTerrain("Ground");
    terrain->set_terrainData(data);
    Engine(terrain->gameObject()).GetTransform()->SetPosition(Vector3f(100.0f, 7.0f, -50.0f));

    const S::Vector3 position = terrain->GetPosition();
    EXPECT_EQ(100.0f, position.x);
    EXPECT_EQ(7.0f, position.y);
    EXPECT_EQ(-50.0f, position.z);
    // Sample (2, 3), above the terrain's own position.
    EXPECT_NEAR(23.0f, terrain->SampleHeight(S::Vector3(104.0f, 999.0f, -44.0f)), 1e-3f);
}

TEST_F(TerrainBindingsTest, ReconnectingReRegistersTerrainsThatLostTheirPlaceAmongTheUsers)
{
    S::Terrain::ReconnectTerrainData(); // no active terrains: nothing happens
    Ref<S::TerrainData> data = NewTerrainData();
    Ref<S::Terrain> withData = NewTerrain("WithData");
    Ref<S::Terrain> without = NewTerrain("Without");
    withData->set_terrainData(data);
    withData->OnEnable();
    // Removes the user directly on the data, so the terrain is still enabled and listed but no
    // longer known to its data. Reconnecting has to repair exactly this state.
    Engine(data).RemoveUser(&Engine(withData->gameObject()));

    S::Terrain::ReconnectTerrainData();
    EXPECT_TRUE(data->HasUser(withData->gameObject()));
    System::ArrayOf<Ref<S::Terrain>> all = S::Terrain::activeTerrains();
    ASSERT_EQ(1, all.Count()) << "the terrain without data is disabled";
    EXPECT_EQ(withData.Get(), all[0].Get());
    EXPECT_EQ(withData.Get(), S::Terrain::activeTerrain().Get());
}

TEST_F(TerrainBindingsTest, CreateTerrainGameObjectMakesATerrainThenItsColliderBothOnTheData)
{
    Ref<S::TerrainData> data = NewTerrainData();
    Ref<S::GameObject> created = S::Terrain::CreateTerrainGameObject(data);
    Ruvov::GameObject& node = Engine(created);
    // This game object did not come from NewGameObject, so it is recorded by hand, and before the
    // assertions that could leave the test early.
    made.push_back(&node);
    EXPECT_STREQ("Terrain", node.GetName());
    ASSERT_EQ(3, node.GetComponentCount());
    const Ref<S::Terrain> terrain = created->GetComponent<S::Terrain>();
    ASSERT_NE(nullptr, terrain.Get());
    // The terrain is a script class, so the engine component behind it is a MonoBehaviour, while
    // the collider is an engine class with its own class ID. The indices also fix the order:
    // terrain first, collider second.
    EXPECT_EQ(&ScriptingObjectToChecked<::MonoBehaviour>(terrain.Get()), node.GetComponentAt(1));
    EXPECT_EQ(TerrainCollider::kClassID, node.GetComponentClassIDAt(2));
    const auto* collider = static_cast<const TerrainCollider*>(node.GetComponentAt(2));
    EXPECT_EQ(Engine(data).GetInstanceID(), collider->GetTerrainData().GetInstanceID());
    EXPECT_EQ(&Engine(data), Native(terrain).GetTerrainData());
    EXPECT_TRUE(data->HasUser(created)) << "the terrain was enabled with its data";
    EXPECT_EQ(terrain.Get(), S::Terrain::activeTerrain().Get());

    // Null data still yields a game object with both components. Its terrain is enabled too, which
    // makes two active terrains at the end.
    Ref<S::GameObject> bare = S::Terrain::CreateTerrainGameObject(nullptr);
    made.push_back(&Engine(bare));
    const auto* bareCollider = Engine(bare).QueryComponent<TerrainCollider>();
    ASSERT_NE(nullptr, bareCollider);
    EXPECT_EQ(0, bareCollider->GetTerrainData().GetInstanceID());
    EXPECT_EQ(nullptr, bare->GetComponent<S::Terrain>()->terrainData().Get());
    EXPECT_EQ(2, S::Terrain::activeTerrains().Count());
}

// Here the script class wraps an engine component directly, so the setter is checked on that
// component's own reference. Instance IDs are compared, and a cleared reference has ID 0.
TEST_F(TerrainBindingsTest, TheScriptColliderSetsAndClearsItsNativeTerrainData)
{
    Ref<S::TerrainData> data = NewTerrainData();
    Ref<S::TerrainCollider> collider = NewGameObject("Ground")->AddComponent<S::TerrainCollider>();
    ASSERT_NE(nullptr, collider.Get());
    const TerrainCollider& native = ScriptingObjectToChecked<TerrainCollider>(collider.Get());
    collider->set_terrainData(data);
    EXPECT_EQ(Engine(data).GetInstanceID(), native.GetTerrainData().GetInstanceID());
    collider->set_terrainData(nullptr);
    EXPECT_EQ(0, native.GetTerrainData().GetInstanceID());
}
} // namespace TerrainBindingsTests
