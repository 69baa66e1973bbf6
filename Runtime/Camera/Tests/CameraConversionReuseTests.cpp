// A camera keeps what its conversions read (the unprojection basis, the
// pixel rectangle, its last answers, the inverses of its last matrices)
// between calls. After each kind of change the kept camera
// must answer bit for bit what a camera made afresh in the same state does.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Platform/Application/DisplaySurfaces.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

namespace
{
struct CameraPose
{
    Vector3f position{0, 0, -10};
    Quaternionf rotation = Quaternionf::identity();
};

Camera& MakeCamera(Ruvov::GameObject*& made)
{
    made = CreateGameObject("camera", {"Transform", "Camera"});
    return *made->QueryComponent<Camera>();
}

// A new camera given the settings and pose of `like`.
Camera& MakeFreshLike(const Camera& like, const CameraPose& pose, Ruvov::GameObject*& made)
{
    Camera& fresh = MakeCamera(made);
    made->GetTransform()->SetPositionAndRotation(pose.position, pose.rotation);
    fresh.m_NearClip = like.GetNear();
    fresh.SetFar(like.GetFar());
    fresh.SetFieldOfView(like.GetFieldOfView());
    fresh.SetOrthographic(like.GetOrthographic());
    fresh.SetOrthographicSize(like.GetOrthographicSize());
    fresh.SetNormalizedViewportRect(like.GetNormalizedViewportRect());
    if (like.IsImplicitAspect())
        fresh.ResetAspect();
    else
        fresh.SetAspect(like.GetAspect());
    return fresh;
}

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

void ExpectSameBits(const Vector3f& kept, const Vector3f& fresh, const char* what)
{
    EXPECT_EQ(Bits(kept.x), Bits(fresh.x)) << what << " x " << kept.x << " " << fresh.x;
    EXPECT_EQ(Bits(kept.y), Bits(fresh.y)) << what << " y " << kept.y << " " << fresh.y;
    EXPECT_EQ(Bits(kept.z), Bits(fresh.z)) << what << " z " << kept.z << " " << fresh.z;
}

void ExpectSameBits(const Matrix4x4f& kept, const Matrix4x4f& fresh, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Bits(kept[i]), Bits(fresh[i])) << what << " [" << i << "] " << kept[i] << " " << fresh[i];
}

class CameraConversionReuseTest : public ::testing::Test
{
protected:
    void SetUp() override { GetRenderManager().SetWindowRect(Rectf{0, 0, 1024, 768}); }
    void TearDown() override { GetRenderManager().SetWindowRect(Rectf{0, 0, 128, 128}); }
};

// More points than a camera keeps answers for, and one given twice.
const Vector3f kScreenPoints[] = {{0, 0, 0},      {1024, 768, 0}, {120, 600, 3.5f}, {-40, 900, 12},
                                  {512, 384, -2}, {0, 0, 0},      {1, 767, 0.5f}};
} // namespace

TEST_F(CameraConversionReuseTest, EachChangeBetweenTwoCallsGivesAFreshCamerasAnswer)
{
    struct Case
    {
        const char* name;
        std::function<void(Camera&, CameraPose&)> change;
    } cases[] = {
        {"moved", [](Camera&, CameraPose& p) { p.position = Vector3f(3.25f, -7.5f, -10); }},
        {"moved a little", [](Camera&, CameraPose& p) { p.position.y += 0.0123f; }},
        {"moved back", [](Camera&, CameraPose& p) { p.position = Vector3f(3.25f, -7.5f, -10); }},
        {"moved a little again", [](Camera&, CameraPose& p) { p.position.y += 0.0123f; }},
        {"rotated", [](Camera&, CameraPose& p) { p.rotation = EulerToQuaternion(Vector3f(0.1f, 0.7f, 0.2f)); }},
        {"orthographic", [](Camera& c, CameraPose&) { c.SetOrthographic(true); }},
        {"orthographic size", [](Camera& c, CameraPose&) { c.SetOrthographicSize(10.24f); }},
        {"perspective again", [](Camera& c, CameraPose&) { c.SetOrthographic(false); }},
        {"field of view", [](Camera& c, CameraPose&) { c.SetFieldOfView(35.0f); }},
        {"near and far", [](Camera& c, CameraPose&) { c.m_NearClip = 2.0f; c.SetFar(80.0f); }},
        {"pixel rect", [](Camera& c, CameraPose&) { c.SetNormalizedViewportRect(Rectf{0.25f, 0.1f, 0.5f, 0.8f}); }},
        {"viewport written in place", [](Camera& c, CameraPose&) { c.m_NormalizedViewPortRect.x = 0.3f; }},
        {"screen size", [](Camera&, CameraPose&) { GetRenderManager().SetWindowRect(Rectf{0, 0, 640, 1136}); }},
        {"window origin", [](Camera&, CameraPose&) { GetRenderManager().SetWindowRect(Rectf{17, 9, 640, 1136}); }},
        {"aspect", [](Camera& c, CameraPose&) { c.SetAspect(0.5f); }},
        {"implicit aspect", [](Camera& c, CameraPose&) { c.ResetAspect(); }},
        // At the origin a turn leaves the view's last column (0, 0, 0, 1).
        {"moved to the origin", [](Camera&, CameraPose& p) { p.position = Vector3f(0, 0, 0); }},
        {"turned at the origin", [](Camera&, CameraPose& p) { p.rotation = EulerToQuaternion(Vector3f(-0.4f, 1.1f, 0)); }},
        // Centred on its axis, its orthographic size leaves the last column
        // of the world-to-clip matrix as it was.
        {"orthographic on its axis",
         [](Camera& c, CameraPose& p) {
             c.SetOrthographic(true);
             p = CameraPose{};
         }},
        {"orthographic size on its axis", [](Camera& c, CameraPose&) { c.SetOrthographicSize(3.5f); }},
    };
    Ruvov::GameObject* keptObject = nullptr;
    Camera& kept = MakeCamera(keptObject);
    CameraPose pose;
    keptObject->GetTransform()->SetPositionAndRotation(pose.position, pose.rotation);
    for (const Case& c : cases)
    {
        for (const Vector3f& screen : kScreenPoints)
            kept.ScreenToWorldPoint(screen);
        kept.ScreenToWorldPoint(kScreenPoints[2]);
        c.change(kept, pose);
        keptObject->GetTransform()->SetPositionAndRotation(pose.position, pose.rotation);
        Ruvov::GameObject* freshObject = nullptr;
        Camera& fresh = MakeFreshLike(kept, pose, freshObject);
        SCOPED_TRACE(c.name);
        for (const Vector3f& screen : kScreenPoints)
        {
            ExpectSameBits(kept.ScreenToWorldPoint(screen), fresh.ScreenToWorldPoint(screen), "to world");
            ExpectSameBits(kept.ScreenToWorldPoint(screen), fresh.ScreenToWorldPoint(screen), "again");
            const Vector3f world = fresh.ScreenToWorldPoint(screen);
            ExpectSameBits(kept.WorldToScreenPoint(world), fresh.WorldToScreenPoint(world), "to screen");
        }
        DestroyObjectHighLevel(freshObject);
    }
    DestroyObjectHighLevel(keptObject);
}

TEST_F(CameraConversionReuseTest, ExplicitMatricesReplaceWhatWasKept)
{
    Ruvov::GameObject* keptObject = nullptr;
    Camera& kept = MakeCamera(keptObject);
    Ruvov::GameObject* freshObject = nullptr;
    const Vector3f screen{300, 200, 5};
    const Vector3f implicit = kept.ScreenToWorldPoint(screen);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(4, 5, 6));
    Matrix4x4f projection;
    projection.SetOrtho(-8, 8, -6, 6, 0.5f, 50);

    kept.SetWorldToCameraMatrix(view);
    Camera& freshView = MakeCamera(freshObject);
    freshView.SetWorldToCameraMatrix(view);
    ExpectSameBits(kept.ScreenToWorldPoint(screen), freshView.ScreenToWorldPoint(screen), "explicit view");
    DestroyObjectHighLevel(freshObject);

    kept.SetProjectionMatrix(projection);
    Camera& freshBoth = MakeCamera(freshObject);
    freshBoth.SetWorldToCameraMatrix(view);
    freshBoth.SetProjectionMatrix(projection);
    ExpectSameBits(kept.ScreenToWorldPoint(screen), freshBoth.ScreenToWorldPoint(screen), "explicit both");
    DestroyObjectHighLevel(freshObject);

    kept.ResetWorldToCameraMatrix();
    kept.ResetProjectionMatrix();
    ExpectSameBits(kept.ScreenToWorldPoint(screen), implicit, "reset");
    DestroyObjectHighLevel(keptObject);
}

// A camera moved without turning remakes only the translation of its view
// and world-to-clip matrices. Over many random moves, turns (zero entries of
// either sign among them), projection changes and an explicit view set and
// reset, its matrices and answers must keep the bits of a camera made afresh.
TEST_F(CameraConversionReuseTest, MovesThatKeepTheRotationGiveAFreshCamerasMatrices)
{
    const Quaternionf turns[] = {Quaternionf::identity(), Quaternionf(-0.0f, 0.0f, -0.0f, 1.0f),
                                 Quaternionf(1.0f, 0.0f, 0.0f, 0.0f), EulerToQuaternion(Vector3f(0.1f, 0.7f, 0.2f)),
                                 EulerToQuaternion(Vector3f(-1.3f, 0.0f, 2.9f))};
    std::uniform_int_distribution<size_t> turn(0, std::size(turns) - 1);
    std::uniform_real_distribution<float> coordinate(-300.0f, 300.0f);
    std::uniform_int_distribution<int> action(0, 9);
    std::mt19937 random(20270101);
    Ruvov::GameObject* keptObject = nullptr;
    Camera& kept = MakeCamera(keptObject);
    kept.SetOrthographic(true);
    CameraPose pose;
    for (int step = 0; step < 300; ++step)
    {
        const int what = action(random);
        if (what == 0)
            pose.rotation = turns[turn(random)];
        else if (what == 1)
            kept.SetOrthographicSize(1.0f + std::fabs(coordinate(random)) / 10.0f);
        else if (what == 2)
        {
            Matrix4x4f view;
            view.SetTranslate(Vector3f(coordinate(random), 1, 2));
            kept.SetWorldToCameraMatrix(view);
            kept.GetWorldToClipMatrix();
            kept.ResetWorldToCameraMatrix();
        }
        else
            pose.position = Vector3f(coordinate(random), coordinate(random), what == 3 ? -0.0f : coordinate(random));
        keptObject->GetTransform()->SetPositionAndRotation(pose.position, pose.rotation);
        Ruvov::GameObject* freshObject = nullptr;
        Camera& fresh = MakeFreshLike(kept, pose, freshObject);
        SCOPED_TRACE(step);
        ExpectSameBits(kept.GetWorldToCameraMatrix(), fresh.GetWorldToCameraMatrix(), "view");
        ExpectSameBits(kept.GetWorldToClipMatrix(), fresh.GetWorldToClipMatrix(), "world to clip");
        ExpectSameBits(kept.ScreenToWorldPoint(kScreenPoints[2]), fresh.ScreenToWorldPoint(kScreenPoints[2]), "to world");
        DestroyObjectHighLevel(freshObject);
        if (::testing::Test::HasFailure())
            break;
    }
    DestroyObjectHighLevel(keptObject);
}

// Points converted together get, in order, what one conversion at a time
// gives: after a move, among repeated points, with more points than the
// camera keeps answers for or converts at once, and drawing onto a display
// with no surface of its own (which falls back to the main window).
TEST_F(CameraConversionReuseTest, PointsConvertedTogetherGetTheAnswersOfOneAtATime)
{
    struct Case
    {
        const char* name;
        std::function<void(Camera&)> change;
        std::vector<Vector3f> points;
    } cases[] = {
        {"a pair", [](Camera&) {}, {{1024, 768, 0}, {0, 0, 0}}},
        {"after a move", [](Camera& c) { c.GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(2, 3.5f, -10)); },
         {{120, 600, 0}, {120, 300, 0}}},
        {"repeated", [](Camera&) {}, {{5, 6, 1}, {5, 6, 1}, {0, 0, 0}}},
        {"more than are kept", [](Camera&) {}, {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}}},
        {"more than go at once",
         [](Camera&) {},
         {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {5, 5, 0}, {6, 6, 0}, {1, 1, 0}, {8, 8, 0}, {9, 9, 0}}},
        {"on a display with no surface", [](Camera& c) { c.m_TargetDisplay = 1; }, {{1024, 768, 0}, {10, 20, 0}, {1024, 768, 0}}},
        {"none", [](Camera&) {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ruvov::GameObject* oneObject = nullptr;
        Ruvov::GameObject* togetherObject = nullptr;
        Camera& one = MakeCamera(oneObject);
        Camera& together = MakeCamera(togetherObject);
        for (Camera* camera : {&one, &together})
        {
            camera->SetOrthographic(true);
            camera->ScreenToWorldPoint(kScreenPoints[2]);
            c.change(*camera);
        }
        std::vector<Vector3f> world(c.points.size());
        together.ScreenToWorldPoints(c.points.data(), world.data(), int(c.points.size()));
        for (size_t i = 0; i < c.points.size(); ++i)
            ExpectSameBits(world[i], one.ScreenToWorldPoint(c.points[i]), "together");
        for (const Vector3f& screen : kScreenPoints)
            ExpectSameBits(together.ScreenToWorldPoint(screen), one.ScreenToWorldPoint(screen), "after");
        DestroyObjectHighLevel(oneObject);
        DestroyObjectHighLevel(togetherObject);
    }
}

namespace
{
// Display 1 is a surface of the size given here; the others have none.
int g_DisplayWidth = 0, g_DisplayHeight = 0;

bool SurfaceOfDisplayOne(int index, DisplayRenderTarget& target)
{
    if (index != 1)
        return false;
    target.width = g_DisplayWidth;
    target.height = g_DisplayHeight;
    return true;
}
} // namespace

// A camera drawing onto another display converts under that display's size
// as it is now, not the main window's nor the size it had at its last call:
// it answers what a camera on a main window of the display's size does.
TEST_F(CameraConversionReuseTest, ACameraOnAnotherDisplayConvertsUnderThatDisplaysCurrentSize)
{
    RecordingGfxDevice device;
    GraphicsServicesScope services(device);
    DisplaySurfaceProvider provider;
    provider.getDisplaySurface = &SurfaceOfDisplayOne;
    SetDisplaySurfaceProvider(&provider);
    Ruvov::GameObject* displayObject = nullptr;
    Camera& onDisplay = MakeCamera(displayObject);
    onDisplay.m_TargetDisplay = 1;
    // Its aspect is its own: only the pixel rectangle follows the display.
    onDisplay.SetAspect(1.5f);
    const CameraPose pose;
    displayObject->GetTransform()->SetPositionAndRotation(pose.position, pose.rotation);
    const Vector3f points[] = {{0, 0, 0}, {300, 200, 0}, {120, 600, 3.5f}};
    for (const Rectf& size : {Rectf{0, 0, 300, 500}, Rectf{0, 0, 800, 240}})
    {
        SCOPED_TRACE(size.width);
        g_DisplayWidth = int(size.width);
        g_DisplayHeight = int(size.height);
        Vector3f together[std::size(points)];
        onDisplay.ScreenToWorldPoints(points, together, int(std::size(points)));
        const Vector3f alone = onDisplay.ScreenToWorldPoint(points[1]);
        GetRenderManager().SetWindowRect(size);
        Ruvov::GameObject* mainObject = nullptr;
        Camera& onMain = MakeFreshLike(onDisplay, pose, mainObject);
        for (size_t i = 0; i < std::size(points); ++i)
            ExpectSameBits(together[i], onMain.ScreenToWorldPoint(points[i]), "together");
        ExpectSameBits(alone, onMain.ScreenToWorldPoint(points[1]), "alone");
        DestroyObjectHighLevel(mainObject);
        GetRenderManager().SetWindowRect(Rectf{0, 0, 1024, 768});
    }
    DestroyObjectHighLevel(displayObject);
    SetDisplaySurfaceProvider(nullptr);
}
