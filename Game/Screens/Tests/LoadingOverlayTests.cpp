// The loading overlay in a scene with an orthographic camera (size 5 at
// (1, 2, -10)) on a 240 x 320 screen: a trigger over the whole screen,
// placed at the screen's centre just in front of the camera; an own box
// collider is reused.
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Screens/LoadingMsg.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
class LoadingOverlayTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        // These sizes come after the base set-up, so they are the ones in force when the test
        // starts. The width decides the expected box: 240 / 320 is 0.75, so a camera with a half
        // height of 5 sees a half width of 3.75.
        GetScreenManager().SetScreenSize(240, 320);
        GetRenderManager().SetWindowRect(Rectf{0, 0, 240, 320});
    }
    bool WriteBundle(const std::string& folder) override
    {
        WriteKitManagers(m_Content.Path(), {"Scenes/Overlay.json"});
        WriteContentFile(m_Content.Path(), "Scenes/Overlay.json", R"({"objects": [
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 1, "y": 2, "z": -10}}},
    {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5}}]}
]})");
        std::string output;
        // A failed build is reported here with the builder's output and is also returned, so the
        // caller learns of it too.
        const bool built = BuildKitBundle(m_Content.Path(), folder, output);
        EXPECT_TRUE(built) << output;
        return built;
    }
    TempFolder m_Content;
};

TEST_F(LoadingOverlayTest, TheOverlayCoversTheScreenAsATriggerInFrontOfTheCamera)
{
    // The first pass has no collider beforehand. The second starts with a box of 1 x 1, which must
    // end up as the only one and be stretched to the full view.
    for (const bool hasCollider : {false, true})
    {
        Ref<DivivUvozev::GameObject> overlay = DivivUvozev::GameObject::New(System::String::New("LoadingMsg"));
        if (hasCollider)
            overlay->AddComponent<DivivUvozev::BoxCollider2D>()->set_size(DivivUvozev::Vector2(1, 1));
        overlay->AddComponent<LoadingMsg>();
        StepFrames(2);
        Ref<DivivUvozev::BoxCollider2D> box = overlay->GetComponent<DivivUvozev::BoxCollider2D>();
        ASSERT_TRUE(box != nullptr);
        EXPECT_EQ(overlay->GetComponents<DivivUvozev::BoxCollider2D>().Length(), 1u) << hasCollider;
        // The box spans the visible area: x -2.75..4.75, y -3..7.
        const struct
        {
            float x, y;
            // Points lie just either side of an edge: the right one is at 1 + 3.75 = 4.75, so 4.7
            // hits and 4.8 misses; the top one is at 2 + 5 = 7, so 6.9 hits and 7.1 misses.
            bool inside;
        } probes[] = {{4.7f, 6.9f, true}, {-2.7f, -2.9f, true}, {4.8f, 2, false}, {1, 7.1f, false}, {-2.8f, 0, false}};
        for (const auto& p : probes)
            EXPECT_EQ(DivivUvozev::Physics2D::OverlapPoint(DivivUvozev::Vector2(p.x, p.y)) == box, p.inside)
                << p.x << ", " << p.y << (hasCollider ? " (own collider)" : "");
        const DivivUvozev::Vector3 at = overlay->transform()->position();
        EXPECT_NEAR(at.x, 1.0f, 1e-3);
        EXPECT_NEAR(at.y, 2.0f, 1e-3);
        // Two units in front of the camera: -10 + 2.
        EXPECT_NEAR(at.z, -8.0f, 1e-3);
        DivivUvozev::Object::Destroy(overlay);
        // Destroy takes effect at the end of a frame, so one has to pass; otherwise the old box
        // could still answer the next pass's probes.
        StepFrames(1);
    }
}
} // namespace
