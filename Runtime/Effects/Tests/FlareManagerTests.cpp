// The flare manager's slots and per-camera fades: slots reused lowest first,
// fades in at the fade speed and out at half of it, occlusion through the
// registered ray cast, sources on ignored layers left alone.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Effects/FlareManager.h"
#include "Runtime/Effects/LensFlare.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"

#include <gtest/gtest.h>

namespace
{
// A ray cast that reports a hit on each single cast, so the flare counts as occluded. It leaves
// the result argument unfilled and keeps the last length, direction and mask for the test to
// check.
class BlockingRaycast : public IRaycast
{
public:
    int BatchIntersect(const DynamicArray<RaycastSegment>&, DynamicArray<BatchRaycastHit>&, std::uint32_t,
                       bool) override
    {
        return 0;
    }
    bool Raycast(const Ray& ray, float distance, std::uint32_t layerMask, RaycastResult&) override
    {
        lastLength = distance;
        lastDirection = ray.direction;
        lastMask = layerMask;
        return true;
    }
    float lastLength = 0;
    Vector3f lastDirection{0, 0, 0};
    std::uint32_t lastMask = 0;
};

// Gives each test one camera already known to the flare manager, and no ray cast unless the test
// registers one.
class FlareManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetRenderManager().SetWindowRect(Rectf{0, 0, 200, 200});
        m_CameraObject = CreateGameObject("flare camera", {"Transform", "Camera"});
        m_Camera = m_CameraObject->QueryComponent<Camera>();
        FlareManager::Get().AddCamera(*m_Camera);
    }
    void TearDown() override
    {
        // A test's ray cast lives on the test's stack and is gone by now, so the pointer is
        // cleared before anything else is torn down.
        SetRaycastInterface(nullptr);
        DestroyObjectHighLevel(m_CameraObject);
        // The next test gets a new manager, so its first flare has slot 0 again.
        DestroyFlareManager();
    }
    // Adds a flare with fade speed 3 and no flare asset. The default layer bit 1 and ignore mask 4
    // share no bit, so the source is not ignored.
    int Source(const Vector3f& position, bool directional = false, std::uint32_t layerBit = 1,
               std::uint32_t ignoreMask = 1u << 2)
    {
        FlareManager& manager = FlareManager::Get();
        const int handle = manager.AddFlare();
        manager.UpdateFlare(handle, nullptr, position, directional, 1.0f, ColorRGBAf{1, 1, 1, 1}, 3.0f, layerBit,
                            ignoreMask);
        return handle;
    }
    // The camera must be registered, since GetFades returns null otherwise; the handle is the
    // index into its fades.
    float Fade(int handle) { return (*FlareManager::Get().GetFades(*m_Camera))[std::size_t(handle)]; }

    Ruvov::GameObject* m_CameraObject = nullptr;
    Camera* m_Camera = nullptr;
};

// Slot 1 is freed before slot 0, yet 0 comes back first, so the order of freeing does not count.
// Slot 2 is still taken, which makes the third new flare slot 3 and the fades four long.
TEST_F(FlareManagerTest, FreedSlotsAreReusedLowestFirstWithTheirFadesReset)
{
    FlareManager& manager = FlareManager::Get();
    const int a = Source({0, 0, 10}), b = Source({0, 0, 10}), c = Source({0, 0, 10});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    manager.UpdateFades(*m_Camera, 0.1f);
    // Slot 1 must have a fade before it is freed, or the later check for 0 would prove nothing.
    EXPECT_GT(Fade(1), 0.0f);
    manager.DeleteFlare(1);
    manager.DeleteFlare(0);
    EXPECT_EQ(manager.AddFlare(), 0);
    EXPECT_EQ(manager.AddFlare(), 1);
    EXPECT_EQ(Fade(1), 0.0f);
    EXPECT_EQ(manager.AddFlare(), 3);
    EXPECT_EQ(manager.GetFades(*m_Camera)->size(), 4u);
}

// With dt 0.1 and speed 3 a visible flare gains 0.3 and a hidden one loses 0.15, clamped to 0..1:
// 0.9 stops at 1 instead of 1.2, and 0.5 drops to 0.35.
TEST_F(FlareManagerTest, FadesMoveTowardsVisibilityInAtTheSpeedOutAtHalf)
{
    struct Case
    {
        const char* what;
        Vector3f position;
        bool directional;
        std::uint32_t layerBit, ignoreMask;
        float start, expected; // after one update with dt 0.1 and speed 3
    };
    // In the last row layer bit 4 is also in the ignore mask, so the fade stays at 0.7 although
    // the source is behind the camera and would otherwise drop to 0.55.
    const Case cases[] = {
        {"in view fades in", {0, 0, 10}, false, 1, 4, 0.0f, 0.3f},
        {"fading in stops at 1", {0, 0, 10}, false, 1, 4, 0.9f, 1.0f},
        {"behind the camera fades out at half speed", {0, 0, -10}, false, 1, 4, 1.0f, 0.85f},
        {"fading out stops at 0", {0, 0, -10}, false, 1, 4, 0.1f, 0.0f},
        {"past the far plane is not visible", {0, 0, 2000}, false, 1, 4, 0.5f, 0.35f},
        {"outside the viewport is not visible", {50, 0, 10}, false, 1, 4, 0.5f, 0.35f},
        {"a directional source ahead is visible", {0, 0, 1}, true, 1, 4, 0.0f, 0.3f},
        {"a source on a layer it ignores never fades", {0, 0, -10}, false, 4, 4, 0.7f, 0.7f},
    };
    for (const Case& c : cases)
    {
        FlareManager& manager = FlareManager::Get();
        const int handle = Source(c.position, c.directional, c.layerBit, c.ignoreMask);
        // Casting the const away plants the start value directly, without running updates to reach
        // it.
        const_cast<std::vector<float>&>(*manager.GetFades(*m_Camera))[std::size_t(handle)] = c.start;
        manager.UpdateFades(*m_Camera, 0.1f);
        EXPECT_NEAR(Fade(handle), c.expected, 1e-6f) << c.what;
        // Freeing the slot leaves one flare per case, and the next case gets the same slot back.
        manager.DeleteFlare(handle);
    }
}

TEST_F(FlareManagerTest, AnOccludingHitKeepsTheFlareHiddenAndTheRayReachesTheSource)
{
    BlockingRaycast raycast;
    SetRaycastInterface(&raycast);
    const int handle = Source({0, 0.7f, 2.4f}, false, 1, 1u << 2);
    FlareManager::Get().UpdateFades(*m_Camera, 0.1f);
    EXPECT_EQ(Fade(handle), 0.0f);
    EXPECT_FLOAT_EQ(raycast.lastLength, 2.5f);
    EXPECT_FLOAT_EQ(raycast.lastDirection.y, 0.28f);
    EXPECT_EQ(raycast.lastMask, ~(1u << 2));
}

// Removing the camera drops its fades, and a later update for it has to return without touching
// any.
TEST_F(FlareManagerTest, ACameraWithoutAFlareLayerHasNoFades)
{
    Source({0, 0, 10});
    FlareManager::Get().RemoveCamera(*m_Camera);
    EXPECT_EQ(FlareManager::Get().GetFades(*m_Camera), nullptr);
    FlareManager::Get().UpdateFades(*m_Camera, 0.1f); // nothing to update
}
} // namespace

namespace
{
// A LensFlare holds a slot while enabled and active, kept up to date by
// transform changes; a FlareLayer gives its camera fades.
class LensFlareTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (Ruvov::GameObject* gameObject : m_Objects)
            DestroyObjectHighLevel(gameObject);
        // The manager goes after the objects, since an enabled LensFlare still holds a slot in it.
        DestroyFlareManager();
    }
    Ruvov::GameObject* Make(std::initializer_list<const char*> components)
    {
        m_Objects.push_back(CreateGameObject("flare object", components));
        return m_Objects.back();
    }
    std::vector<Ruvov::GameObject*> m_Objects;
};

TEST_F(LensFlareTest, AnEnabledSourceHoldsASlotThatFollowsItsTransform)
{
    Ruvov::GameObject* source = Make({"Transform", "LensFlare"});
    auto* lens = source->QueryComponent<LensFlare>();
    ASSERT_NE(lens->GetFlareHandle(), -1);
    const FlareEntry* entry = &FlareManager::Get().GetEntries()[std::size_t(lens->GetFlareHandle())];
    EXPECT_TRUE(entry->inUse);
    // 6 is bits 1 and 2, the component's ignore mask when nothing sets it; layer bit 1 is layer 0.
    EXPECT_EQ(entry->ignoreMask, 6u);
    EXPECT_EQ(entry->layerBit, 1u);
    source->GetTransform()->SetLocalPosition(Vector3f(1, 2, 3));
    // Looked up again after the move, because a pointer into the entries would dangle if they were
    // reallocated.
    entry = &FlareManager::Get().GetEntries()[std::size_t(lens->GetFlareHandle())];
    EXPECT_EQ(entry->position.y, 2.0f);
    // Saved before disabling, which sets the component's handle to -1 and so leaves nothing to
    // index the entry with.
    const int handle = lens->GetFlareHandle();
    lens->SetEnabled(false);
    EXPECT_EQ(lens->GetFlareHandle(), -1);
    EXPECT_FALSE(FlareManager::Get().GetEntries()[std::size_t(handle)].inUse);
    source->GetTransform()->SetLocalPosition(Vector3f(9, 9, 9));
    EXPECT_EQ(FlareManager::Get().GetEntries()[std::size_t(handle)].position.y, 2.0f) << "a disabled source changes nothing";
}

TEST_F(LensFlareTest, AFlareLayerGivesItsCameraFadesWhileEnabled)
{
    Ruvov::GameObject* cameraObject = Make({"Transform", "Camera", "FlareLayer"});
    Camera* camera = cameraObject->QueryComponent<Camera>();
    EXPECT_NE(FlareManager::Get().GetFades(*camera), nullptr);
    cameraObject->QueryComponent<FlareLayer>()->SetEnabled(false);
    EXPECT_EQ(FlareManager::Get().GetFades(*camera), nullptr);
}
} // namespace
