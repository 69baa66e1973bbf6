// LOD groups: the stored form, registration with the manager and the
// claimed renderers, removal renumbering the last group, transform changes,
// and the levels each camera draws with their cross-fades.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/LODGroup.h"
#include "Runtime/Filters/LODGroupManager.h"
#include "Runtime/Filters/Tests/FilterTestSupport.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
// The tests share one manager, reached through a getter, so groups are found by the index they
// hold in it and never by an assumed position.
class LODTest : public FilterTest
{
protected:
    void SetUp() override
    {
        FilterTest::SetUp();
        manager = &GetLODGroupManager();
        // Bias and maximum level belong to the manager and not to a group. A test that changes
        // them would alter the selection of later tests if they were not put back here.
        manager->SetLODBias(1);
        manager->SetMaximumLODLevel(0);
    }
    // A group at the origin with levels 0.6, 0.3 and 0.1; level i lists
    // renderers[i] when given.
    LODGroup* NewGroup(std::vector<MeshRenderer*> renderers = {}, bool enabled = true)
    {
        // The object stays inactive until the levels, renderers and enabled flag are in place, so
        // activation already sees the finished group.
        Ruvov::GameObject* gameObject = NewGameObject(false);
        auto* group = Add<LODGroup>(*gameObject);
        group->ResetToDefaultSetup();
        // The renderer list may have at most as many entries as the default setup has levels,
        // three, since m_LODs is indexed without a check.
        for (std::size_t i = 0; i < renderers.size(); ++i)
            group->m_LODs[i].renderers.push_back(LODRenderer{renderers[i]});
        group->m_Enabled = enabled;
        gameObject->Activate();
        group->AwakeFromLoad(kDefaultAwakeFromLoad);
        return group;
    }
    // Runs the selection for all entries and returns the mask and fade of this one. Bit i of the
    // mask stands for level i, so 1 is level 0, 2 is level 1 and 3 is both. The group must be
    // registered: an index of -1 would turn into a huge offset.
    std::pair<int, float> Select(LODGroup& group, const LODParameters& camera)
    {
        std::vector<uint8_t> masks(std::size_t(manager->GetEntryCount()));
        std::vector<float> fades(masks.size());
        manager->CalculateLODMasks(camera, masks.data(), fades.data());
        const int index = group.GetLODGroupIndex();
        return {masks[std::size_t(index)], fades[std::size_t(index)]};
    }
    // The groups sit at the origin, so the distance along z is the whole distance. With a 60
    // degree view, the visible height at distance d is 2 * tan(30°) * d, about 1.155 * d.
    static LODParameters AtDistance(float distance)
    {
        LODParameters camera;
        camera.cameraPosition = Vector3f(0, 0, distance);
        camera.fieldOfView = 60;
        return camera;
    }

    LODGroupManager* manager = nullptr;
};

void LODFloat(Bytes& b, float v) { Le32(b, std::bit_cast<uint32_t>(v)); }
} // namespace

TEST_F(LODTest, StoredFormMatchesTheFixture)
{
    auto* group = static_cast<LODGroup*>(Object::Produce(LODGroup::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    group->Reset();
    group->m_LocalReferencePoint = Vector3f(1, 2, 3);
    group->m_Size = 2;
    group->m_ScreenRelativeTransitionHeight = 0.1f;
    group->m_LODs = {LOD{0.5f, {LODRenderer{PPtr<Renderer>(42)}}}, LOD{0.2f, {}}};
    Bytes expected(8, 0);
    // The eight zero bytes above are the empty game object reference. These five floats are the
    // reference point, the size and the transition height.
    for (float v : {1.0f, 2.0f, 3.0f, 2.0f, 0.1f})
        LODFloat(expected, v);
    // The level count, then for each level its height, its renderer count and an eight-byte
    // reference per renderer. The second level has no renderers and ends with its zero count.
    Le32(expected, 2);
    LODFloat(expected, 0.5f);
    Le32(expected, 1);
    Le32(expected, 42);
    Le32(expected, 0);
    LODFloat(expected, 0.2f);
    Le32(expected, 0);
    // The enabled flag is a single byte with nothing after it, and the size check on the read
    // below depends on that.
    expected.push_back(1); // m_Enabled
    EXPECT_EQ(WriteObject(*group), expected);

    auto* read = static_cast<LODGroup*>(Object::Produce(LODGroup::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_EQ(ReadObject(*read, expected).end, expected.size());
    ASSERT_EQ(read->m_LODs.size(), 2u);
    EXPECT_EQ(read->m_LODs[0].renderers[0].renderer.GetInstanceID(), 42);
    TypeTree tree;
    GenerateTypeTree(*read, tree);
    EXPECT_EQ(tree.m_Version, 1);
    // Each array adds "Array.data" to the path, so the renderer inside a level is reached through
    // two of them.
    const TypeTree* reference = FindTypeTreeByPath(tree, "m_LODs.Array.data.renderers.Array.data.renderer");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(std::string("PPtr<Renderer>"), reference->m_Type.c_str());

    // Eleven levels are cut to eight, which is as many as the eight-bit masks used in Select can
    // hold.
    read->m_LODs.resize(11);
    read->CheckConsistency();
    EXPECT_EQ(read->m_LODs.size(), 8u);
    DestroySingleObject(group);
    DestroySingleObject(read);
}

// A level is kept while the object's share of the screen height is above the level's height. At
// size 1 the share is 1 / (1.155 * d), so heights 0.6, 0.3 and 0.1 switch at distances of about
// 1.443, 2.887 and 8.660. The cases sit just on either side of these.
TEST_F(LODTest, LevelsFollowTheScreenHeightAndTheMaximumLevel)
{
    LODGroup* group = NewGroup();
    struct Case
    {
        float distance;
        int mask;
    };
    for (const Case& c : {Case{0.5f, 1}, Case{1.44f, 1}, Case{1.45f, 2}, Case{2.88f, 2}, Case{2.89f, 4},
                          Case{8.65f, 4}, Case{8.67f, 0}})
        EXPECT_EQ(Select(*group, AtDistance(c.distance)).first, c.mask) << c.distance;

    // At 0.5 level 0 would be chosen, but selection now starts at level 1, hence mask 2.
    manager->SetMaximumLODLevel(1);
    EXPECT_EQ(Select(*group, AtDistance(0.5f)).first, 2);
    // The three levels are 0 to 2, so starting at 3 leaves nothing to draw.
    manager->SetMaximumLODLevel(3);
    EXPECT_EQ(Select(*group, AtDistance(0.5f)).first, 0) << "a start level past the levels culls";
    // The start level goes back to 0 first, so that the bias is the only change under test: level
    // 0 now lasts to about 2.887 and still holds at 2.8.
    manager->SetMaximumLODLevel(0);
    manager->SetLODBias(2);
    EXPECT_EQ(Select(*group, AtDistance(2.8f)).first, 1) << "bias 2 keeps level 0 twice as far";
}

TEST_F(LODTest, CrossFadesDrawTwoLevelsWithAFallingFade)
{
    Ruvov::GameObject* gameObject = NewGameObject();
    auto* group = Add<LODGroup>(*gameObject);
    group->ResetToDefaultSetup();
    // The transition height has to be set before AwakeFromLoad, since the fade width checked below
    // must already be in the manager's entry.
    group->m_ScreenRelativeTransitionHeight = 0.1f;
    group->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The factor between real distance and the manager's switch distances at 60 degrees, about
    // 1.155.
    const float k = 2.0f * std::tan(3.14159265f / 6.0f);
    // The band is the gap between the inverse heights 0.6 - 0.1 and 0.6: 2 - 1.667 = 0.333. It
    // lies before the switch distance, from 1.333 to 1.667 in scaled units.
    const float fadeWidth = 1.0f / 0.5f - 1.0f / 0.6f;
    EXPECT_NEAR(manager->GetEntry(group->GetLODGroupIndex()).fadeWidth, fadeWidth, 1e-5f);
    // Half way into the band before level 0's switch distance.
    const float d = (1.0f / 0.6f - fadeWidth * 0.5f) / k;
    // The scaled distance is 1.5, halfway through the band, so d is about 1.299. Levels 0 and 1
    // are both drawn (mask 3) and the fade has fallen from 1 to 0.5.
    const auto [mask, fade] = Select(*group, AtDistance(d));
    EXPECT_EQ(mask, 3);
    EXPECT_NEAR(fade, 0.5f, 1e-3f);
    // At 0.5 the scaled distance is about 0.577, short of the band: level 0 alone, with a fade of
    // exactly 1.
    EXPECT_EQ(Select(*group, AtDistance(0.5f)), (std::pair<int, float>{1, 1.0f}));
}

TEST_F(LODTest, BadHeightsAndTransitionsKeepMasksAndFadesFinite)
{
    struct Case
    {
        std::vector<float> heights;
        float transition;
    };
    // Inputs where a plain inverse would divide by zero or turn negative: a last height of 0 or
    // below, a transition equal to the height (0.6 - 0.6) or larger than it, and a single level of
    // height 0.
    const Case cases[] = {{{0.6f, 0.0f}, 0.1f}, {{0.6f, -0.2f}, 0.0f}, {{0.6f, 0.3f}, 0.6f}, {{0.6f}, 0.9f},
                          {{0.0f}, 0.1f}};
    for (const Case& c : cases)
    {
        Ruvov::GameObject* gameObject = NewGameObject();
        auto* group = Add<LODGroup>(*gameObject);
        for (float h : c.heights)
            group->m_LODs.push_back(LOD{h, {}});
        group->m_ScreenRelativeTransitionHeight = c.transition;
        group->AwakeFromLoad(kDefaultAwakeFromLoad);
        const LODGroupEntry& entry = manager->GetEntry(group->GetLODGroupIndex());
        EXPECT_TRUE(std::isfinite(entry.fadeWidth)) << c.transition;
        for (float d : {0.1f, 1.0f, 10.0f, 1000.0f})
        {
            const auto [mask, fade] = Select(*group, AtDistance(d));
            EXPECT_TRUE(std::isfinite(fade)) << c.transition << " at " << d;
            // No bit may be set for a level the group does not have: with two heights the mask
            // must stay below 4.
            EXPECT_LT(mask, 1 << c.heights.size()) << c.transition << " at " << d;
        }
    }
}

TEST_F(LODTest, OrthographicCamerasSelectBySizeOnly)
{
    LODGroup* group = NewGroup();
    LODParameters camera;
    camera.isOrthographic = true;
    // The object has size 1 on a screen 2 high, a share of 0.5. That lies between 0.6 and 0.3, so
    // level 1 (mask 2) is chosen at each depth.
    camera.orthoSize = 1.0f; // screen height 2: the object is half of it
    for (float z : {0.0f, 50.0f, 5000.0f})
    {
        camera.cameraPosition = Vector3f(0, 0, z);
        EXPECT_EQ(Select(*group, camera).first, 2) << z;
    }
}

TEST_F(LODTest, GroupsClaimTheirRenderersAndADisabledGroupHasNoEntry)
{
    MeshRenderer* near = NewRenderer(NewMesh());
    MeshRenderer* far = NewRenderer(NewMesh());
    LODGroup* group = NewGroup({near, far});
    EXPECT_EQ(near->GetLODGroup(), group);
    int index = 0, mask = 0;
    group->GetLODGroupIndexAndMask(*far, index, mask);
    EXPECT_EQ(index, group->GetLODGroupIndex());
    // The second renderer is listed in level 1 only, so its mask is 1 << 1.
    EXPECT_EQ(mask, 2);

    MeshRenderer* other = NewRenderer(NewMesh());
    LODGroup* disabled = NewGroup({other}, false);
    // Index 0 means a group without an entry of its own, while -1, seen after Deactivate below,
    // means it is not registered. A disabled group still claims its renderers.
    EXPECT_EQ(disabled->GetLODGroupIndex(), 0);
    EXPECT_EQ(other->GetLODGroup(), disabled);

    // Listed in a second group: it stays with the first, with a warning.
    LODGroup* second = NewGroup({near});
    EXPECT_EQ(near->GetLODGroup(), group);
    EXPECT_NE(log.Text().find("is registered with more than one LODGroup ('filtered' and 'filtered')"),
              std::string::npos);
    (void)second;

    group->Deactivate(kNormalDeactivate);
    EXPECT_EQ(group->GetLODGroupIndex(), -1);
    // The claim is dropped and does not pass to the second group, although that group lists the
    // renderer too.
    EXPECT_EQ(near->GetLODGroup(), nullptr);
    EXPECT_TRUE(group->GetCachedRenderers().empty());
}

TEST_F(LODTest, RemovingAGroupFromTheMiddleRenumbersTheLast)
{
    LODGroup* a = NewGroup();
    LODGroup* b = NewGroup();
    LODGroup* c = NewGroup();
    // Taken before the removal, because the group's own index is -1 afterwards.
    const int bIndex = b->GetLODGroupIndex();
    const int count = manager->GetEntryCount();
    b->Deactivate(kNormalDeactivate);
    EXPECT_EQ(b->GetLODGroupIndex(), -1);
    // The last entry fills the gap, so indices stay dense but are not stable. The group's index
    // and the entry's group pointer must both follow the move, or a selection would be read from
    // the wrong entry.
    EXPECT_EQ(c->GetLODGroupIndex(), bIndex);
    EXPECT_EQ(manager->GetEntry(bIndex).group, c);
    EXPECT_EQ(manager->GetEntryCount(), count - 1);
    EXPECT_EQ(Select(*c, AtDistance(0.5f)).first, 1) << "the moved group still selects";
    (void)a;
}

TEST_F(LODTest, MovesKeepTheSwitchDistancesAndScalingRecomputesThem)
{
    LODGroup* group = NewGroup();
    Transform& transform = TransformOf(*group);
    transform.SetPosition(Vector3f(0, 0, -10));
    const LODGroupEntry& moved = manager->GetEntry(group->GetLODGroupIndex());
    EXPECT_EQ(moved.position, Vector3f(0, 0, -10));
    // Switch distances depend on size and heights only: size 1 at height 0.6 gives 1.667 wherever
    // the group stands.
    EXPECT_NEAR(moved.switchDistances[0], 1.0f / 0.6f, 1e-5f);
    // The largest scale by absolute value counts, here 3 from the -3, so the first distance
    // becomes 3 / 0.6 = 5.
    transform.SetLocalScale(Vector3f(1, -3, 2));
    EXPECT_NEAR(manager->GetEntry(group->GetLODGroupIndex()).switchDistances[0], 3.0f / 0.6f, 1e-4f);
}

// The levels reach the renderer scene and the cull: a camera keeps the
// renderers of the level it selects, whichever side wrote the node first.
TEST_F(LODTest, ACameraCullKeepsOnlyTheRenderersOfTheSelectedLevel)
{
    MeshRenderer* detailed = NewRenderer(NewMesh());
    MeshRenderer* coarse = NewRenderer(NewMesh());
    MeshRenderer* plain = NewRenderer(NewMesh()); // in no group
    LODGroup* group = NewGroup({detailed, coarse});
    group->m_LODs[2].renderers.push_back(LODRenderer{coarse}); // listed in two levels
    RenderManager::UpdateAllRenderers(); // the renderers join the scene after their group
    const SceneNode& node = GetRendererScene().GetNode(coarse->GetSceneHandle());
    EXPECT_EQ(node.lodGroup, group->GetLODGroupIndex());
    // Levels 1 and 2 both list this renderer, so its bits add up: 2 + 4 = 6.
    EXPECT_EQ(node.lodMask, 6u);
    group->AwakeFromLoad(kDefaultAwakeFromLoad); // registering again writes the nodes itself
    EXPECT_EQ(GetRendererScene().GetNode(coarse->GetSceneHandle()).lodMask, 6u);
    EXPECT_EQ(GetRendererScene().GetNode(detailed->GetSceneHandle()).lodMask, 1u);

    Ruvov::GameObject* cameraObject = NewGameObject(false);
    Camera* camera = Add<Camera>(*cameraObject);
    cameraObject->Activate();
    // The renderers are updated after the camera moves and before the cull. The half-unit offsets
    // in x and y lengthen the distance a little: 1 becomes about 1.22, 2 about 2.12 and 5 about
    // 5.05.
    auto cull = [&](float distance) {
        TransformOf(*camera).SetPosition(Vector3f(0.5f, 0.5f, -distance));
        RenderManager::UpdateAllRenderers();
        VisibleSet visible;
        camera->CullDefault(visible);
        std::vector<BaseRenderer*> kept;
        for (const VisibleRendererRecord& record : visible.visibleRenderers)
            kept.push_back(record.renderer);
        // Sorted by address on both sides, since the order of the visible records is not what is
        // tested.
        std::sort(kept.begin(), kept.end());
        return kept;
    };
    auto sorted = [](std::vector<BaseRenderer*> renderers) {
        std::sort(renderers.begin(), renderers.end());
        return renderers;
    };
    EXPECT_EQ(cull(1.0f), sorted({detailed, plain}));
    EXPECT_EQ(cull(2.0f), sorted({coarse, plain}));
    EXPECT_EQ(cull(5.0f), sorted({coarse, plain})) << "the third level lists it too";
    EXPECT_EQ(cull(20.0f), sorted({plain})) << "beyond the last level";

    group->Deactivate(kNormalDeactivate);
    // A mask of 0 takes the node out of level selection, so at 20, where the group drew nothing,
    // both renderers are kept again.
    EXPECT_EQ(GetRendererScene().GetNode(coarse->GetSceneHandle()).lodMask, 0u);
    EXPECT_EQ(cull(20.0f), sorted({detailed, coarse, plain}));
}
