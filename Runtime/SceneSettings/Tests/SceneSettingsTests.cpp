// Occlusion areas, portals and the level's scene settings: their stored
// forms against hand-made fixtures, portals reporting their gates, and the
// tome loaded through the kit, refused with the warning, written back and
// announced to the renderer scene; a closed door of a level hiding a renderer.
#include "Platform/Occlusion/Testing/TomeWriter.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/SceneSettings/OcclusionArea.h"
#include "Runtime/SceneSettings/OcclusionPortal.h"
#include "Runtime/SceneSettings/OcclusionServices.h"
#include "Runtime/SceneSettings/SceneOcclusion.h"
#include "Runtime/SceneSettings/SceneSettings.h"
#include "Runtime/SceneSettings/Testing/OcclusionBytes.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <utility>
#include <vector>

// The fake kit's tome is only a copy of the bytes it was loaded from, so what is written back can
// be compared with what was read. The tests over the real services compare tome addresses and
// never look into this type.
struct OcclusionTome
{
    std::vector<uint8_t> bytes;
};

namespace
{
// A stand-in kit: bytes starting with 'T' load, a second byte 'X' fails the
// status test; everything it does is recorded.
struct FakeKit
{
    // One short text for each recorded call, in call order. "load" is recorded even when the load
    // is refused, so a refused tome still leaves a trace.
    std::vector<std::string> calls;
    // The answer of currentTome. A test sets it to make a tome count as the one in use.
    const OcclusionTome* current = nullptr;
};
// The lambdas below capture nothing and reach the running test's kit through this pointer, which
// is set in SetUp and null again after TearDown.
FakeKit* gKit = nullptr;

// Fills only the entries these tests go through; the others keep the defaults of
// OcclusionServices.
OcclusionServices FakeServices()
{
    OcclusionServices s;
    s.loadTome = [](const uint8_t* bytes, std::size_t size) -> OcclusionTome* {
        gKit->calls.push_back("load");
        // The size is tested first, so empty input is refused without reading a byte. "Tome1" and
        // "TX-wrong-version" both load, while "garbage" gives null.
        return size > 0 && bytes[0] == 'T' ? new OcclusionTome{std::vector<uint8_t>(bytes, bytes + size)} : nullptr;
    };
    // A one-byte tome counts as usable. "TX-wrong-version" fails here after it has loaded, so the
    // caller holds a tome that it must release.
    s.isTomeUsable = [](const OcclusionTome& t) { return t.bytes.size() < 2 || t.bytes[1] != 'X'; };
    s.releaseTome = [](OcclusionTome* t) {
        gKit->calls.push_back("release");
        delete t;
    };
    // Size and bytes together hand back exactly what was loaded, which makes the write test a
    // byte-for-byte comparison.
    s.tomeByteSize = [](const OcclusionTome& t) { return t.bytes.size(); };
    s.tomeBytes = [](const OcclusionTome& t) { return t.bytes.data(); };
    s.occlusionDataChanged = [] { gKit->calls.push_back("changed"); };
    s.setPortalState = [](int gate, bool open) { gKit->calls.push_back("gate " + std::to_string(gate) + (open ? " open" : " closed")); };
    s.currentTome = [] { return gKit->current; };
    return s;
}

class OcclusionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the services are installed, because each recording lambda follows gKit
        // without a null test.
        gKit = &kit;
        SetOcclusionServices(FakeServices());
    }
    void TearDown() override
    {
        // The services go first; in the other order a late call could follow a null gKit.
        SetOcclusionServices(OcclusionServices());
        gKit = nullptr;
    }
    // Makes an object and gives it its default values through Reset. The caller destroys it, or
    // attaches it to a game object that is destroyed later.
    template<class T> T* Produce()
    {
        auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        object->Reset();
        return object;
    }

    FakeKit kit;
    LogCapture log;
};

} // namespace

TEST_F(OcclusionTest, OcclusionAreaFixtureAtVersion2)
{
    auto* area = Produce<OcclusionArea>();
    EXPECT_EQ(area->m_Size, Vector3f(1, 1, 1));
    EXPECT_TRUE(area->m_IsViewVolume);
    area->m_Center = Vector3f(0, -2, 0.5f);
    // Eight zero bytes are an empty reference: four for the instance ID and four zero bytes after
    // it, as in PortalBytes.
    Bytes expected(8, 0); // m_GameObject
    // The size is stored before the center here, the reverse of the portal's order.
    for (float v : {1.0f, 1.0f, 1.0f, 0.0f, -2.0f, 0.5f})
        OcclusionFloat(expected, v);
    Le32(expected, 1); // m_IsViewVolume, padding
    EXPECT_EQ(WriteObject(*area), expected);

    // Made without Reset, so the object does not start with the defaults and the values checked
    // after the read come from the bytes.
    auto* read = static_cast<OcclusionArea*>(Object::Produce(OcclusionArea::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_EQ(read->m_Size, Vector3f(0, 0, 0)) << "made without Reset";
    // The read must use up the whole fixture: 8 bytes of reference, 24 of floats and 4 of padded
    // flag make 36.
    EXPECT_EQ(ReadObject(*read, expected).end, expected.size());
    EXPECT_EQ(read->m_Center, Vector3f(0, -2, 0.5f));
    TypeTree tree;
    GenerateTypeTree(*read, tree);
    EXPECT_EQ(tree.m_Version, 2);
    DestroySingleObject(area);
    DestroySingleObject(read);
}

TEST_F(OcclusionTest, PortalFixtureAndItsOpenStateForCulling)
{
    auto* portal = Produce<OcclusionPortal>();
    const Bytes closed = PortalBytes(0, false);
    ASSERT_EQ(ReadObject(*portal, closed).end, closed.size());
    EXPECT_EQ(WriteObject(*portal), closed);
    // The six floats are all different, so a swap of center and size would show: the size must be
    // the second triple.
    EXPECT_EQ(portal->m_Size, Vector3f(4, 5, 6));
    EXPECT_TRUE(portal->IsOpenForCulling()) << "no game object";

    Ruvov::GameObject* active = MakeGameObject("door");
    // The same closed portal now blocks, because it belongs to an active game object.
    active->AttachComponent(*portal);
    EXPECT_FALSE(portal->IsOpenForCulling());
    Ruvov::GameObject* inactive = MakeGameObject("off", false);
    auto* other = Produce<OcclusionPortal>();
    inactive->AttachComponent(*other);
    // This read comes after the attachment, so the bytes carry the object's own ID; an ID of 0
    // would overwrite the link to it.
    ReadObject(*other, PortalBytes(inactive->GetInstanceID(), false));
    EXPECT_TRUE(other->IsOpenForCulling()) << "closed but on an inactive object";
    DestroySingleObject(active);
    DestroySingleObject(inactive);
}

TEST_F(OcclusionTest, PortalsReportTheirGateOnlyWhenTheyHaveOne)
{
    Ruvov::GameObject* door = MakeGameObject("door");
    auto* portal = Produce<OcclusionPortal>();
    door->AttachComponent(*portal);
    ReadObject(*portal, PortalBytes(door->GetInstanceID(), false));
    // Both calls would report a state if the portal had a gate. It has none yet, so the kit must
    // stay untouched.
    portal->AwakeFromLoad(kDefaultAwakeFromLoad);
    portal->Deactivate(kNormalDeactivate);
    EXPECT_TRUE(kit.calls.empty()) << "no gate, no report";

    portal->SetGateIndex(3);
    portal->AwakeFromLoad(kDefaultAwakeFromLoad);
    portal->Deactivate(kNormalDeactivate);
    // AwakeFromLoad reports the stored state, closed. Deactivate reports open although the stored
    // state has not changed, so a door that is switched off leaves no blocked gate behind.
    EXPECT_EQ(kit.calls, (std::vector<std::string>{"gate 3 closed", "gate 3 open"}));
    DestroySingleObject(door);
}

TEST_F(OcclusionTest, SceneSettingsLoadsAUsableTomeAndWritesItBack)
{
    auto* settings = Produce<SceneSettings>();
    // The text has 5 bytes, so its block is 4 + 5 + 3 of padding = 12. The renderer list takes 4 +
    // 2 * 8 = 20 and the portal list 4 + 8 = 12, which makes 44 bytes in all.
    const Bytes stored = SceneSettingsBytes("Tome1", {11, 12}, {13});
    ASSERT_EQ(ReadObject(*settings, stored).end, stored.size());
    ASSERT_NE(settings->GetTome(), nullptr);
    EXPECT_EQ(settings->GetTomeExtraWord(), 0);
    ASSERT_EQ(settings->GetPVSObjectsArray().size(), 2u);
    // The IDs belong to no object made here. The arrays keep the IDs themselves, so they can be
    // checked and written back unchanged.
    EXPECT_EQ(settings->GetPVSObjectsArray()[1].GetInstanceID(), 12);
    EXPECT_EQ(settings->GetPVSPortalsArray()[0].GetInstanceID(), 13);
    EXPECT_EQ(WriteObject(*settings), stored);
    EXPECT_TRUE(log.Prints().empty());

    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The tome now counts as the one in use when its settings are destroyed.
    kit.current = settings->GetTome();
    DestroySingleObject(settings);
    // The read loads and AwakeFromLoad announces. Destruction announces once more before it
    // releases, so that users of the tome can let go of it while it still exists.
    EXPECT_EQ(kit.calls, (std::vector<std::string>{"load", "changed", "changed", "release"}));
}

TEST_F(OcclusionTest, RefusedTomesWarnAndLeaveNoTomeButTheArraysStillLoad)
{
    // Three ways to end without a tome: it loads but fails the status test, it does not load at
    // all, or there are no bytes.
    for (const std::string& data : {std::string("TX-wrong-version"), std::string("garbage"), std::string("")})
    {
        kit.calls.clear();
        // A capture for each round, so that the first print is this round's warning and not one
        // left from the round before.
        LogCapture capture;
        auto* settings = Produce<SceneSettings>();
        const Bytes stored = SceneSettingsBytes(data, {21}, {});
        ASSERT_EQ(ReadObject(*settings, stored).end, stored.size()) << data;
        EXPECT_EQ(settings->GetTome(), nullptr) << data;
        EXPECT_EQ(settings->GetPVSObjectsArray().size(), 1u) << data;
        const bool warned = !capture.Prints().empty() &&
                            capture.Prints()[0].text.find("Loading deprecated Occlusion Culling is not supported. "
                                                          "Please rebake the occlusion culling data.") != std::string::npos;
        // An empty block means a level without occlusion data, which is no reason to warn.
        EXPECT_EQ(warned, !data.empty()) << data;
        EXPECT_EQ(WriteObject(*settings), SceneSettingsBytes("", {21}, {})) << "no tome writes an empty block";
        DestroySingleObject(settings);
        // Only this input gets as far as a tome that has to be freed; "garbage" never produced
        // one.
        if (data == "TX-wrong-version")
        {
            EXPECT_EQ(kit.calls, (std::vector<std::string>{"load", "release"})) << "the rejected tome is released";
        }
    }
}

TEST_F(OcclusionTest, SceneSettingsTypeTree)
{
    auto* settings = Produce<SceneSettings>();
    TypeTree tree;
    GenerateTypeTree(*settings, tree);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str());
    // The tree names the three fields in the order in which SceneSettingsBytes lays them out.
    EXPECT_EQ(names, (std::vector<std::string>{"m_PVSData vector", "m_PVSObjectsArray vector",
                                               "m_PVSPortalsArray vector"}));
    const TypeTree* element = FindTypeTreeByPath(tree, "m_PVSPortalsArray.Array.data");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(std::string("PPtr<OcclusionPortal>"), element->m_Type.c_str());
    DestroySingleObject(settings);
}

namespace
{
// The real services over our kit and the renderer scene, a camera at the
// origin and a level of two rooms joined by one door.
class SceneOcclusionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The services must be in place before the next line, which calls through them.
        InstallSceneOcclusion();
        GetOcclusionServices().initializeRendererScene();
        RenderManager::UpdateAllRenderers();
        Ruvov::GameObject* cameraObject = CreateGameObjectWithHideFlags("cam", 0, 0, {"Transform", "Camera"});
        objects.push_back(cameraObject);
        camera = cameraObject->QueryComponent<Camera>();
        cameraObject->Activate();
    }
    void TearDown() override
    {
        // The context lets go of the settings before they are destroyed, so it never holds a freed
        // pointer. A test that destroys them itself sets the member to null.
        SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
        if (settings != nullptr)
            DestroySingleObject(settings);
        for (Ruvov::GameObject* gameObject : objects)
            DestroyObjectHighLevel(gameObject);
        // The destroyed renderers and changed occlusion data are worked off while the scene still
        // has its data source and services; those are removed last.
        RenderManager::UpdateAllRenderers();
        RendererScene& scene = GetRendererScene();
        scene.ApplyOcclusionDataIfChanged();
        scene.ApplyPendingRemovals();
        scene.SetOcclusionDataSource(nullptr, nullptr);
        SetOcclusionServices(OcclusionServices());
    }
    // Makes a renderer that the fixture destroys. The position is set before activation, so the
    // renderer is already in place when it becomes active.
    TestRenderer* AddRenderer(const char* name, const Vector3f& position)
    {
        Ruvov::GameObject* gameObject = CreateGameObjectWithHideFlags(name, 0, 0, {"Transform", "TestRenderer"});
        objects.push_back(gameObject);
        gameObject->GetTransform()->SetPosition(position);
        gameObject->Activate();
        return gameObject->QueryComponent<TestRenderer>();
    }
    // Runs one frame's culling by hand: renderer updates, then changed occlusion data, then the
    // camera. Gives the names of the visible objects, sorted so that the order of the visible set
    // does not matter. The cast holds because AddRenderer makes all the renderers.
    std::vector<std::string> Cull()
    {
        RenderManager::UpdateAllRenderers();
        GetRendererScene().ApplyOcclusionDataIfChanged(); // as the render manager does before its cameras
        VisibleSet visible;
        camera->CullDefault(visible);
        std::vector<std::string> names;
        for (const VisibleRendererRecord& record : visible.visibleRenderers)
            names.push_back(static_cast<TestRenderer*>(record.renderer)->GetGameObjectPtr()->GetName());
        std::sort(names.begin(), names.end());
        return names;
    }

    Camera* camera = nullptr;
    SceneSettings* settings = nullptr;
    std::vector<Ruvov::GameObject*> objects;
};
} // namespace

TEST_F(SceneOcclusionTest, AClosedPortalOfTheLevelsTomeHidesTheRendererBehindIt)
{
    TestRenderer* here = AddRenderer("here", {0, 0, 5});
    TestRenderer* nextRoom = AddRenderer("next room", {0, 0, 30});
    Ruvov::GameObject* door = CreateGameObjectWithHideFlags("door", 0, 0, {"Transform"});
    objects.push_back(door);
    door->Activate();
    auto* portal = static_cast<OcclusionPortal*>(Object::Produce(OcclusionPortal::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    portal->Reset();
    door->AttachComponent(*portal);
    ReadObject(*portal, PortalBytes(door->GetInstanceID(), false));

    Occlusion::TomeWriter writer;
    // The rooms meet at z = 20. The camera at the origin and "here" at z = 5 lie in the first,
    // "next room" at z = 30 in the second.
    const std::uint32_t room0 = std::uint32_t(writer.AddCluster(writer.Box(-50, -50, -50, 50, 50, 20)));
    const std::uint32_t room1 = std::uint32_t(writer.AddCluster(writer.Box(-50, -50, 20, 50, 50, 100)));
    // The first argument is the index into the renderer list stored below: 0 is "here", 1 is "next
    // room". Each box reaches one unit around its object's position.
    writer.AddObject(0, room0, writer.Box(-1, -1, 4, 1, 1, 6));
    writer.AddObject(1, room1, writer.Box(-1, -1, 29, 1, 1, 31));
    // Portals are numbered after the renderers, so with two renderers the first portal is 2 + 0.
    // The gate's box, from z = 19 to 21, spans the wall between the rooms.
    writer.AddGate(2, room0, room1, writer.Box(-2, -2, 19, 2, 2, 21)); // user index 2: the first portal
    const std::vector<std::uint8_t> tome = writer.Write();
    const Bytes stored = SceneSettingsBytes(std::string(tome.begin(), tome.end()),
                                            {here->GetInstanceID(), nextRoom->GetInstanceID()}, {portal->GetInstanceID()});
    settings = static_cast<SceneSettings*>(Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_EQ(ReadObject(*settings, stored).end, stored.size());
    ASSERT_NE(settings->GetTome(), nullptr);
    SetManagerPtrInContext(ManagerContext::kSceneSettings, settings);
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);

    EXPECT_EQ(Cull(), (std::vector<std::string>{"here"}));
    // The test sets no gate index itself; the portal received the index of the only gate in the
    // tome.
    EXPECT_EQ(portal->GetGateIndex(), 0);
    EXPECT_EQ(reinterpret_cast<const void*>(GetRendererScene().GetOcclusionTome()),
              reinterpret_cast<const void*>(settings->GetTome()));
    portal->Deactivate(kNormalDeactivate); // a deactivated door never blocks the view
    EXPECT_EQ(Cull(), (std::vector<std::string>{"here", "next room"}));
    // Waking the portal again reports its stored closed state; nothing has to be read anew.
    portal->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(Cull(), (std::vector<std::string>{"here"}));
    EXPECT_EQ(WriteObject(*settings), stored) << "the kit hands back the bytes it loaded";

    // Reading the level again lets the scene go of the old tome before it is freed.
    ReadObject(*settings, stored);
    EXPECT_EQ(GetRendererScene().GetOcclusionTome(), nullptr);
    // The read alone leaves the scene without a tome; this call announces the new one, and the
    // next cull takes it up.
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(Cull(), (std::vector<std::string>{"here"}));
    SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
    DestroySingleObject(settings);
    // Keeps TearDown from destroying the settings a second time.
    settings = nullptr;
    EXPECT_EQ(GetRendererScene().GetOcclusionTome(), nullptr);
    // Without a tome nothing hides the second renderer, which shows that it was the occlusion data
    // and not the camera's view that removed it.
    EXPECT_EQ(Cull(), (std::vector<std::string>{"here", "next room"}));
}
