// The GUI element registry and the GUI layer's hit test: queued changes
// applied by the next draw, greatest z wins, the lower instance ID on a tie,
// layer 2 and layers outside the culling mask never hit, half-open edges,
// and answers kept between draws that still follow every change.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/GUIElementManager.h"
#include "Runtime/Effects/GUILayer.h"
#include "Runtime/Effects/GUITexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
constexpr float kWindow = 200.0f;

class GUILayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetRenderManager().SetWindowRect(Rectf{0, 0, kWindow, kWindow});
        Ruvov::GameObject* cameraObject = CreateGameObject("gui camera", {"Transform", "Camera", "GUILayer"});
        m_Objects.push_back(cameraObject);
        m_Camera = cameraObject->QueryComponent<Camera>();
        m_Layer = cameraObject->QueryComponent<GUILayer>();
    }
    void TearDown() override
    {
        // The elements first, the layer's pending removals applied, then the
        // layer's own camera object: the layer is not used once destroyed.
        for (std::size_t i = m_Objects.size(); i-- > 1;)
            DestroyObjectHighLevel(m_Objects[i]);
        m_Layer->RenderGUILayer(); // nothing left over for the next test
        DestroyObjectHighLevel(m_Objects[0]);
        m_Objects.clear();
    }
    // A texture element over the viewport rectangle (x, y, w, h) at local z.
    GUITexture* AddElement(float x, float y, float w, float h, float z, int layer = 0)
    {
        Ruvov::GameObject* gameObject = CreateGameObject("element", {"Transform", "GUITexture"});
        m_Objects.push_back(gameObject);
        gameObject->SetLayer(std::uint32_t(layer));
        Transform* transform = gameObject->GetTransform();
        transform->SetLocalPosition(Vector3f(x + w * 0.5f, y + h * 0.5f, z));
        transform->SetLocalScale(Vector3f(w, h, 1.0f));
        return gameObject->QueryComponent<GUITexture>();
    }
    GUIElement* HitAt(float x, float y)
    {
        m_Layer->RenderGUILayer(); // applies the queued changes
        return m_Layer->HitTest(x, y);
    }

    std::vector<Ruvov::GameObject*> m_Objects;
    Camera* m_Camera = nullptr;
    GUILayer* m_Layer = nullptr;
};

TEST_F(GUILayerTest, NoElementsNoHit) { EXPECT_EQ(HitAt(100, 100), nullptr); }

TEST_F(GUILayerTest, TheGreatestZWinsAndTheLowerInstanceIDOnATie)
{
    GUITexture* low = AddElement(0.0f, 0.0f, 0.5f, 0.5f, 1.0f);
    GUITexture* high = AddElement(0.25f, 0.25f, 0.5f, 0.5f, 2.0f);
    GUITexture* tieA = AddElement(0.6f, 0.6f, 0.3f, 0.3f, 5.0f);
    GUITexture* tieB = AddElement(0.6f, 0.6f, 0.3f, 0.3f, 5.0f);
    GUITexture* lowerID = tieA->GetInstanceID() < tieB->GetInstanceID() ? tieA : tieB;
    struct Case
    {
        float x, y;
        GUIElement* expected;
    };
    for (const Case& c : {Case{20, 20, low}, Case{60, 60, high}, Case{110, 110, high}, Case{160, 160, lowerID},
                          Case{195, 195, nullptr}})
        EXPECT_EQ(HitAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST_F(GUILayerTest, LayerTwoAndLayersOutsideTheMaskAreNeverHit)
{
    AddElement(0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 2);
    AddElement(0.0f, 0.0f, 1.0f, 1.0f, 3.0f, 9);
    GUITexture* plain = AddElement(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0);
    m_Camera->SetCullingMask(~(1u << 9));
    EXPECT_EQ(HitAt(100, 100), plain);
}

// The element covers pixels [50, 150) both ways.
TEST_F(GUILayerTest, LeftAndBottomEdgesHitRightAndTopEdgesDoNot)
{
    GUITexture* element = AddElement(0.25f, 0.25f, 0.5f, 0.5f, 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float x, y;
        bool hit;
    };
    for (const Case& c : {Case{50, 50, true}, Case{149.9f, 149.9f, true}, Case{150, 100, false}, Case{100, 150, false},
                          Case{49.9f, 100, false}, Case{nan, 100, false}, Case{100, nan, false}})
        EXPECT_EQ(HitAt(c.x, c.y) == element, c.hit) << c.x << ", " << c.y;
}

TEST_F(GUILayerTest, APointOutsideTheCameraViewportHitsNothing)
{
    AddElement(0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    m_Camera->SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 0.5f, 1.0f});
    EXPECT_NE(HitAt(20, 100), nullptr);
    EXPECT_EQ(HitAt(150, 100), nullptr);
    EXPECT_EQ(HitAt(-1, 100), nullptr);
}

TEST_F(GUILayerTest, QueuedChangesApplyInOrderAtTheNextDraw)
{
    GUITexture* element = AddElement(0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(m_Layer->HitTest(100, 100), nullptr) << "the set changes only when a layer draws";
    EXPECT_EQ(HitAt(100, 100), element);
    element->SetEnabled(false);
    element->SetEnabled(true);
    EXPECT_EQ(HitAt(100, 100), element) << "a removal followed by an add leaves it in";
    GUITexture* brief = AddElement(0.0f, 0.0f, 1.0f, 1.0f, 9.0f);
    brief->SetEnabled(false);
    EXPECT_EQ(HitAt(100, 100), element) << "an add followed by a removal leaves it out";
    const std::set<std::int32_t>& set = GetGUIElementManagerPtr()->GetElements();
    EXPECT_EQ(set.count(brief->GetInstanceID()), 0u);
}
// The layer keeps what its hit test reads between draws; each change below
// happens after a test filled that and must show in the next test, with no
// draw in between. The element first covers pixels [0, 100) both ways.
TEST_F(GUILayerTest, AKeptAnswerFollowsEveryChangeBeforeTheNextDraw)
{
    struct Case
    {
        const char* change;
        std::function<void(GUITexture&)> apply;
        float x, y;
        bool hit;
    };
    const Vector3f moved(0.75f, 0.75f, 0.0f);
    const Case cases[] = {
        {"moved", [&](GUITexture& e) { e.GetGameObjectPtr()->GetTransform()->SetLocalPosition(moved); }, 150, 150, true},
        {"moved silently", [&](GUITexture& e) { e.GetGameObjectPtr()->GetTransform()->SetPositionWithoutNotification(moved); },
         150, 150, true},
        {"moved deferred", [&](GUITexture& e) { e.GetGameObjectPtr()->GetTransform()->SetLocalPositionDeferred(moved); },
         150, 150, true},
        {"scaled down", [](GUITexture& e) { e.GetGameObjectPtr()->GetTransform()->SetLocalScale(Vector3f(0.1f, 0.1f, 1)); },
         10, 10, false},
        {"inset widened", [](GUITexture& e) { e.SetPixelInset(Rectf{0, 0, 100, 100}); }, 150, 150, true},
        {"layer left the mask", [](GUITexture& e) { e.GetGameObjectPtr()->SetLayer(9); }, 50, 50, false},
        {"destroyed", [](GUITexture& e) { DestroyObjectHighLevel(e.GetGameObjectPtr()); }, 50, 50, false},
        {"viewport halved", [this](GUITexture&) { m_Camera->SetNormalizedViewportRect(Rectf{0, 0, 0.5f, 0.5f}); }, 30, 30,
         false},
    };
    m_Camera->SetCullingMask(~(1u << 9));
    for (const Case& c : cases)
    {
        m_Camera->SetNormalizedViewportRect(Rectf{0, 0, 1, 1});
        GUITexture* element = AddElement(0.0f, 0.0f, 0.5f, 0.5f, 0.0f);
        const int gameObjectID = element->GetGameObjectPtr()->GetInstanceID();
        ASSERT_EQ(HitAt(50, 50), element) << c.change;
        ASSERT_EQ(m_Layer->HitTest(150, 150), nullptr) << c.change;
        c.apply(*element);
        EXPECT_EQ(m_Layer->HitTest(c.x, c.y) != nullptr, c.hit) << c.change;
        // Each case leaves nothing behind for the next.
        if (Ruvov::GameObject* gameObject = PPtr<Ruvov::GameObject>(gameObjectID))
            DestroyObjectHighLevel(gameObject);
        m_Objects.pop_back();
        m_Layer->RenderGUILayer();
    }
}
} // namespace
