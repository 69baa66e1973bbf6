// Halos: the manager's ids and entries, the near fade, and the entries a
// Halo component and a light with its halo keep while enabled and active.
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/Halo.h"
#include "Runtime/Effects/HaloManager.h"
#include "Runtime/Effects/Light.h"

#include <gtest/gtest.h>

namespace
{
// Checks that the manager's halo entries follow the things that own them. A new HaloManager is put
// into the manager context for each test, which drives it directly or through a Halo component or
// a Light on an object from Make. Those components hold an id into the manager's list, with 0
// meaning no entry. A light passes its settings on in UpdateDerivedValues, so the tests call that
// before they look at the entries.
class HaloTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Manager = static_cast<HaloManager*>(Object::Produce(HaloManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kHaloManager, m_Manager);
    }
    void TearDown() override
    {
        // Objects go first, while the manager is still registered, because a halo or light that is
        // still enabled takes its entry out of the manager as it is destroyed.
        for (Ruvov::GameObject* object : m_Objects)
            DestroyObjectHighLevel(object);
        SetManagerPtrInContext(ManagerContext::kHaloManager, nullptr);
        DestroySingleObject(m_Manager);
    }
    Ruvov::GameObject& Make(const char* component)
    {
        Ruvov::GameObject* object = CreateGameObject("source", {"Transform", component});
        m_Objects.push_back(object);
        return *object;
    }

    HaloManager* m_Manager = nullptr;
    std::vector<Ruvov::GameObject*> m_Objects;
};

TEST_F(HaloTest, IdsFollowTheLastEntryAndAFreedLastIdComesBack)
{
    EXPECT_EQ(m_Manager->AddHalo(), 1);
    EXPECT_EQ(m_Manager->AddHalo(), 2);
    EXPECT_EQ(m_Manager->AddHalo(), 3);
    m_Manager->DeleteHalo(2);
    EXPECT_EQ(m_Manager->AddHalo(), 4); // after the last entry, not in the gap
    m_Manager->DeleteHalo(4);
    EXPECT_EQ(m_Manager->AddHalo(), 4);
    m_Manager->DeleteHalo(99); // unknown ids change nothing
    m_Manager->UpdateHalo(99, {1, 2, 3}, {1, 2, 3, 4}, 7, 8);
    // Ids 1, 3 and 4 are left, so index 1 holds id 3. Its size is still 1, so the update for id 99
    // reached no neighbouring entry.
    ASSERT_EQ(m_Manager->GetEntries().size(), 3u);
    EXPECT_EQ(m_Manager->GetEntries()[1].id, 3);
    EXPECT_EQ(m_Manager->GetEntries()[1].size, 1.0f); // a new entry's size
}

TEST_F(HaloTest, HalosFadeOverTheLastSizeUnitsInFrontOfTheCamera)
{
    struct Case
    {
        float z;
        ColorRGBA32 expected;
    };
    const ColorRGBA32 color{200, 100, 255, 128};
    // With size 5, k goes from 0 at distance 5 to 255 at distance 10, and each channel becomes
    // channel x (k + 1) / 256, rounded down. At 7.5, red is 200 x 129 / 256 = 100.8, giving 100,
    // and alpha is 128 x 129 / 256 = 64.5, giving 64.
    const Case cases[] = {
        {-12.0f, color},          // beyond 2 x size: as it is
        {-7.5f, {100, 50, 128, 64}}, // k = 128: x 129 / 256
        {-5.0f, {0, 0, 0, 0}},    // k = 0: x 1 / 256
        {-10.0f, {200, 100, 255, 128}}, // k = 255: x 256 / 256
    };
    for (const Case& c : cases)
        EXPECT_EQ(HaloNearFade(color, c.z, 5.0f), c.expected) << c.z;
}

TEST_F(HaloTest, AHaloComponentKeepsOneEntryWhileEnabled)
{
    Ruvov::GameObject& object = Make("Halo");
    Halo& halo = *object.QueryComponent<Halo>();
    ASSERT_NE(halo.GetHaloID(), 0);
    object.GetTransform()->SetPosition({1, 2, 3});
    ASSERT_EQ(m_Manager->GetEntries().size(), 1u);
    // This refers to an element of the manager's list, so every read of it comes before the halo
    // is disabled and the list emptied.
    const HaloEntry& entry = m_Manager->GetEntries()[0];
    EXPECT_EQ(entry.position, Vector3f(1, 2, 3));
    EXPECT_EQ(entry.color, (ColorRGBA32{128, 128, 128, 255}));
    EXPECT_EQ(entry.size, 5.0f);
    EXPECT_EQ(entry.layerBit, 1u);
    halo.SetEnabled(false);
    EXPECT_TRUE(m_Manager->GetEntries().empty());
    EXPECT_EQ(halo.GetHaloID(), 0);
    halo.SetEnabled(true);
    EXPECT_EQ(m_Manager->GetEntries().size(), 1u);
}

TEST_F(HaloTest, ALightsHaloTakesItsColourAndRangeScaledByTheHaloStrength)
{
    Ruvov::GameObject& object = Make("Light");
    Light& light = *object.QueryComponent<Light>();
    EXPECT_EQ(light.GetHaloHandle(), 0);
    light.SetDrawHalo(true);
    light.SetColor(ColorRGBAf{1.0f, 0.5f, 0.0f, 1.0f});
    light.SetIntensity(2.0f);
    light.SetRange(4.0f);
    light.UpdateDerivedValues();
    ASSERT_EQ(m_Manager->GetEntries().size(), 1u);
    // Without render settings the strength is 0.5: colour x 0.5 x 2 x 1, size 0.5 x 4.
    const HaloEntry& entry = m_Manager->GetEntries()[0];
    // Green is 0.5 x 0.5 x 2 = 0.5, which is 127.5 of 255 and is stored as 128.
    EXPECT_EQ(entry.color, (ColorRGBA32{255, 128, 0, 255}));
    EXPECT_EQ(entry.size, 2.0f);
    light.SetDrawHalo(false);
    light.UpdateDerivedValues();
    EXPECT_TRUE(m_Manager->GetEntries().empty());
    EXPECT_EQ(light.GetHaloHandle(), 0);
    light.SetDrawHalo(true);
    light.UpdateDerivedValues();
    DestroyObjectHighLevel(&object);
    // The object is already destroyed, so it must leave the list or TearDown would destroy it a
    // second time.
    m_Objects.clear();
    EXPECT_TRUE(m_Manager->GetEntries().empty()); // a destroyed light leaves at once
}
} // namespace
