// Camera fitting at several screen shapes, the splash widening per platform
// and the lined-up children.
#include <cmath>

#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUCameraAspectRatio.h"
#include "Game/Kit/ZQUCenteringChilds.h"
#include "Game/Kit/ZQUFixSplashScreenRatio.h"
#include "Game/Screens/UGUIController.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::Camera;
using DivivUvozev::GameObject;
using DivivUvozev::Rect;
using DivivUvozev::Vector3;
using System::String;
using Mode = ZQUCameraAspectRatio::enType;

class ScreenFittingTest : public KitPlayerTest
{
protected:
    // A camera whose fitting wakes with the given mode, at the given screen size.
    Ref<Camera> FittedCamera(float width, float height, Mode mode, float target = 0.75f)
    {
        // The size has to be in place before the object is activated, because the fitting computes
        // from it as it wakes.
        GetScreenManager().SetScreenSize(width, height);
        GetRenderManager().SetWindowRect(Rectf{0, 0, width, height});
        Ref<GameObject> object = GameObject::New(String::New("Camera"));
        object->SetActive(false);  // the fitting wakes once its fields are set
        Ref<Camera> camera = object->AddComponent<Camera>();
        Ref<ZQUCameraAspectRatio> fitting = object->AddComponent<ZQUCameraAspectRatio>();
        fitting->type = mode;
        fitting->targetaspect = target;
        // Activating runs the fitting's Awake, so the returned camera is already adjusted and no
        // frame has to be stepped. The default target of 0.75 is width over height.
        object->SetActive(true);
        return camera;
    }
};

TEST_F(ScreenFittingTest, LetterboxAndCropKeepTheDesignedAspectOnWideAndTallScreens)
{
    struct Case
    {
        const char* name;
        float width, height;
        Mode mode;
        Rect expected;
    };
    // At 300 by 200 the aspect is 1.5, twice the target of 0.75: letterbox halves the width and
    // centres it at (1 - 0.5) / 2 = 0.25, while cropping doubles the height and starts at (1 - 2)
    // / 2 = -0.5. At 900 by 1600 it is 0.5625, so letterbox takes a height of 0.5625 / 0.75 = 0.75
    // and cropping a width of 4/3. The last screen matches the target and keeps the full
    // rectangle.
    const Case cases[] = {
        {"3:2 letterbox", 300, 200, Mode::Letterbox, {0.25f, 0, 0.5f, 1}},
        {"3:2 cropped", 300, 200, Mode::Cropped, {0, -0.5f, 1, 2}},
        {"9:16 letterbox", 900, 1600, Mode::Letterbox, {0, 0.125f, 1, 0.75f}},
        {"9:16 cropped", 900, 1600, Mode::Cropped, {-1.0f / 6, 0, 4.0f / 3, 1}},
        {"4:3 letterbox", 300, 400, Mode::Letterbox, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        const Rect rect = FittedCamera(c.width, c.height, c.mode)->rect();
        EXPECT_NEAR(rect.x(), c.expected.x(), 1e-5f) << c.name;
        EXPECT_NEAR(rect.y(), c.expected.y(), 1e-5f) << c.name;
        EXPECT_NEAR(rect.width(), c.expected.width(), 1e-5f) << c.name;
        EXPECT_NEAR(rect.height(), c.expected.height(), 1e-5f) << c.name;
    }
}

TEST_F(ScreenFittingTest, TheScreenModeForcesTheAspectAndTheFirstCameraRecordsTheUIAspect)
{
    // This mode changes the camera's aspect and leaves the viewport full, unlike the two modes
    // above, which change the viewport.
    Ref<Camera> first = FittedCamera(300, 200, Mode::ScreanResolution);
    EXPECT_FLOAT_EQ(first->aspect(), 0.75f);
    const Rect rect = first->rect();
    EXPECT_EQ(rect.width(), 1.0f);
    EXPECT_EQ(rect.height(), 1.0f);
    // The recorded value is the screen's 300 / 200, not the 0.75 forced on the camera. The second
    // camera, on a 0.5625 screen, must not replace it.
    EXPECT_FLOAT_EQ(UGUIController::originalAspect, 1.5f);
    FittedCamera(900, 1600, Mode::Letterbox);
    EXPECT_FLOAT_EQ(UGUIController::originalAspect, 1.5f);
    const std::vector<std::string> messages = Messages();
    // Stops the test before the indexing below could run past the end of a short log.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0].rfind("Scene ", 0), 0u);
    EXPECT_EQ(messages[1], "Screen current resulotion:300,200");
}

TEST_F(ScreenFittingTest, AScreenWithoutSizeKeepsTheViewport)
{
    // Zero by zero has no aspect, as 0 / 0 is not a number; the viewport must stay full instead of
    // taking on such a value.
    const Rect rect = FittedCamera(0, 0, Mode::Letterbox)->rect();
    EXPECT_EQ(rect.x(), 0.0f);
    EXPECT_EQ(rect.width(), 1.0f);
    EXPECT_EQ(rect.height(), 1.0f);
}

TEST_F(ScreenFittingTest, AFittingWithoutACameraRaisesTheNullReferenceError)
{
    Ref<GameObject> object = GameObject::New(String::New("NoCamera"));
    // Kept inactive so that adding the component does not wake it; Awake is then called directly
    // and its exception reaches Raised. The rfind from position 0 asks whether the text starts
    // with the type name.
    object->SetActive(false);
    Ref<ZQUCameraAspectRatio> fitting = object->AddComponent<ZQUCameraAspectRatio>();
    EXPECT_EQ(Raised([&] { fitting->Awake(); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST_F(ScreenFittingTest, TheSplashWidensOnAndroidOnly)
{
    // The widening is a factor of 1.2 on x alone: 2 becomes 2.4 for platform 11 and stays 2 for
    // the other two.
    const std::pair<int, float> widths[] = {{kRuntimePlatformIPhonePlayer, 2.0f}, {11, 2.4f}, {0, 2.0f}};
    for (const auto& [platform, x] : widths)
    {
        // The platform and the scale are both set before the component is added, since the scale
        // is read back straight afterwards with no frame in between.
        SetReportedRuntimePlatform(platform);
        Ref<GameObject> splash = GameObject::New(String::New("Splash"));
        splash->transform()->set_localScale(Vector3{2, 3, 4});
        splash->AddComponent<ZQUFixSplashScreenRatio>();
        const Vector3 scale = splash->transform()->localScale();
        EXPECT_FLOAT_EQ(scale.x, x) << platform;
        EXPECT_EQ(scale.y, 3.0f);
        EXPECT_EQ(scale.z, 4.0f);
    }
}

struct Row
{
    Ref<GameObject> parent;
    std::vector<Ref<GameObject>> children;
    Ref<ZQUCenteringChilds> centering;
};

// Builds the children before adding the component and leaves Start to the test. Each child is
// parented first, so the position set next is relative to the row; y is 7 to show that only x
// changes.
Row RowAt(const std::vector<float>& xs)
{
    Row row;
    row.parent = GameObject::New(String::New("Row"));
    for (float x : xs)
    {
        Ref<GameObject> child = GameObject::New(String::New("Child"));
        child->transform()->SetParent(row.parent->transform());
        child->transform()->set_localPosition(Vector3{x, 7, 1});
        row.children.push_back(child);
    }
    row.centering = row.parent->AddComponent<ZQUCenteringChilds>();
    return row;
}

TEST_F(ScreenFittingTest, ChildrenLineUpInTheirOrderAlongTheAxisAroundTheParent)
{
    struct Case
    {
        std::vector<float> xs;
        std::vector<float> after;
    };
    // Children are ranked by x and placed at (rank - count / 2) * 160 with whole-number division.
    // For 5, -3, 10 the ranks are 1, 0, 2, giving 0, -160, 160 in creation order. With four
    // children the half is 2, so they run from -320 to 160 and the third one sits on the parent.
    const Case cases[] = {
        {{5, -3, 10}, {0, -160, 160}},
        {{1, 2, 3, 4}, {-320, -160, 0, 160}},
        {{42}, {0}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        Row row = RowAt(c.xs);
        row.centering->Start();
        for (size_t i = 0; i < c.xs.size(); ++i)
        {
            const Vector3 local = row.children[i]->transform()->localPosition();
            EXPECT_EQ(local.x, c.after[i]) << c.xs.size() << " children, child " << i;
            EXPECT_EQ(local.y, 7.0f);
        }
    }
}

TEST_F(ScreenFittingTest, TwoChildrenAtOneCoordinateRaiseAndNothingMoves)
{
    // The first and third child share x = 4. The exception comes before any position is written,
    // so even the child at 8, which clashes with nothing, stays put.
    Row row = RowAt({4, 8, 4});
    EXPECT_EQ(Raised([&] { row.centering->Start(); }).rfind("System.ArgumentException", 0), 0u);
    EXPECT_EQ(row.children[0]->transform()->localPosition().x, 4.0f);
    EXPECT_EQ(row.children[1]->transform()->localPosition().x, 8.0f);
}
} // namespace
