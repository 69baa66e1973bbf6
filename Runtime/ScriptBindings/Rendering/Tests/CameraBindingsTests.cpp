// The camera's script face: conversions against the projection worked by
// hand, the camera lists and their error cases.
#include <cmath>
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"

namespace RenderingTests
{
namespace
{
namespace S = DivivUvozev;

// Gives the tests a window of 200 x 100, so that expected pixels can be worked out by hand and the
// aspect of a full-window camera is 2.
class CameraBindings : public RenderingTest
{
protected:
    void SetUp() override
    {
        RenderingTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf{0, 0, 200, 100});
    }
    void TearDown() override
    {
        // The window goes back to 128 x 128 after the base has torn down, so tests that run later
        // in the same process do not inherit this fixture's size.
        RenderingTest::TearDown();
        GetRenderManager().SetWindowRect(Rectf{0, 0, 128, 128});
    }
};

// An absolute tolerance, used for pixels and world units alike.
constexpr float kCameraTolerance = 1e-3f;

// Where a point in front of a camera at the origin looking along +z lands
// on a 200 x 100 screen, worked from the field of view.
S::Vector3 ExpectedScreenPoint(float fovDegrees, S::Vector3 p)
{
    // The field of view is the full vertical angle, so half of it, in radians, gives the half
    // height of the view at distance 1: for 50 degrees, tan(25) is about 0.4663.
    const float halfHeight = std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    const float aspect = 2.0f;
    // Dividing by z makes the result undefined for a point in the camera's plane, so that case
    // needs its own literal expectation.
    const float ndcX = p.x / (p.z * halfHeight * aspect), ndcY = p.y / (p.z * halfHeight);
    // For 50 degrees and the point (1, 0.5, 10), both normalized coordinates are about 0.1072,
    // which gives the screen point (110.72, 55.36, 10). The z stays the distance in front of the
    // camera.
    return {(ndcX * 0.5f + 0.5f) * 200.0f, (ndcY * 0.5f + 0.5f) * 100.0f, p.z};
}

// Compares per component, so a failure shows which axis is off.
void ExpectNear(S::Vector3 actual, S::Vector3 expected, float tolerance = kCameraTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST_F(CameraBindings, WorldAndScreenPointsFollowThePerspectiveProjection)
{
    Ref<S::Camera> camera = Wrap(AddCamera("eye"));
    camera->set_fieldOfView(50.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 50.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // The first two points lie off the axis on different sides; the last is on it and must land at
    // the screen's centre, (100, 50).
    for (S::Vector3 world : {S::Vector3{1.0f, 0.5f, 10.0f}, S::Vector3{-3.0f, 2.0f, 7.5f}, S::Vector3{0, 0, 0.5f}})
    {
        const S::Vector3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(screen, ExpectedScreenPoint(50.0f, world));
        // The way back works because the screen point's z still holds the distance; x and y alone
        // would fix just a ray.
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
    }
    // A point in the camera's plane has no screen position.
    ExpectNear(camera->WorldToScreenPoint({4.0f, 1.0f, 0.0f}), {0, 0, 0});
}

TEST_F(CameraBindings, ViewportPointsAndRaysUseThePixelRectangle)
{
    // Moving the camera off the origin makes a forgotten camera position show up in the ray
    // origins.
    Ref<S::Camera> camera = Wrap(AddCamera("eye", {0, 0, -5}));
    // The right half of a 200 x 100 window starts at pixel 100 and is 100 wide and 100 high, so
    // the aspect drops to 1.
    camera->set_rect(S::Rect{0.5f, 0.0f, 0.5f, 1.0f});
    const S::Rect pixels = camera->pixelRect();
    EXPECT_FLOAT_EQ(pixels.m_XMin, 100.0f);
    EXPECT_FLOAT_EQ(pixels.m_Width, 100.0f);
    EXPECT_FLOAT_EQ(camera->pixelWidth(), pixels.m_Width);
    EXPECT_FLOAT_EQ(camera->pixelHeight(), pixels.m_Height);
    // Opposite corners of the pixel rectangle map to 0 and 1, even though it starts at x = 100,
    // and z passes through unchanged.
    ExpectNear(camera->ScreenToViewportPoint({pixels.m_XMin, pixels.m_YMin, 3}), {0, 0, 3});
    ExpectNear(camera->ScreenToViewportPoint({pixels.m_XMin + pixels.m_Width, pixels.m_YMin + pixels.m_Height, 3}),
               {1, 1, 3});

    // The centre ray runs along the view from the near plane; the point's z plays no part.
    const S::Ray centre = camera->ScreenPointToRay({150, 50, 100});
    // Pixel (150, 50) is the middle of the right half, not of the window, so this also proves that
    // the rectangle's offset is taken off.
    ExpectNear(centre.m_Origin, {0, 0, -5 + camera->nearClipPlane()});
    ExpectNear(centre.m_Direction, {0, 0, 1});
    // The two corner rays differ just in the z passed in, so their equality shows that it is
    // ignored away from the centre too.
    const S::Ray corner = camera->ScreenPointToRay({200, 100, 0});
    const S::Ray cornerFar = camera->ScreenPointToRay({200, 100, 100});
    ExpectNear(corner.m_Direction, cornerFar.m_Direction);
    ExpectNear(corner.m_Origin, cornerFar.m_Origin);
    EXPECT_NEAR(S::Vector3::Magnitude(corner.m_Direction), 1.0f, 1e-5f);
    // The top right pixel must lean right and up, which would catch a flipped axis.
    EXPECT_GT(corner.m_Direction.x, 0.0f);
    EXPECT_GT(corner.m_Direction.y, 0.0f);

    // The aspect, once set, no longer follows the viewport.
    camera->set_aspect(3.0f);
    // The full window would give 200 / 100 = 2, so reading 3 shows that the explicit value won.
    camera->set_rect(S::Rect{0, 0, 1, 1});
    EXPECT_FLOAT_EQ(camera->aspect(), 3.0f);
}

TEST_F(CameraBindings, AllCamerasListsByDepthAndFillsArrays)
{
    EXPECT_EQ(S::Camera::allCamerasCount(), 0);
    EXPECT_EQ(S::Camera::allCameras().Length(), 0u);
    // An empty array is accepted when there are no cameras to store.
    EXPECT_EQ(S::Camera::GetAllCameras(System::ArrayOf<Ref<S::Camera>>::New(0)), 0);

    // The camera with the greater depth is created first, so a list in creation order would fail
    // the checks below.
    Camera& front = AddCamera("front", {}, 1);
    Camera& back = AddCamera("back", {}, -1);
    const System::ArrayOf<Ref<S::Camera>> all = S::Camera::allCameras();
    ASSERT_EQ(all.Length(), 2u);
    // Comparing addresses relies on one engine camera giving the same wrapper each time it is
    // wrapped.
    EXPECT_EQ(all[0].Get(), Wrap(back).Get());
    EXPECT_EQ(all[1].Get(), Wrap(front).Get());

    // Longer arrays get null after the cameras, whatever they held.
    auto longer = System::ArrayOf<Ref<S::Camera>>::New(4);
    // Slot 3 is filled beforehand, because a new array's null there would prove nothing about
    // clearing.
    longer[3] = Wrap(front);
    EXPECT_EQ(S::Camera::GetAllCameras(longer), 2);
    EXPECT_EQ(longer[0].Get(), Wrap(back).Get());
    EXPECT_EQ(longer[2].Get(), nullptr);
    EXPECT_EQ(longer[3].Get(), nullptr);

    auto shorter = System::ArrayOf<Ref<S::Camera>>::New(1);
    EXPECT_EQ(Raised([&] { S::Camera::GetAllCameras(shorter); }),
              "System.ArgumentException: Passed in array to fill with cameras is to small to hold the number of "
              "cameras. Use Camera.allCamerasCount to get the needed size.");
    // The size is checked before anything is stored, so the refused array is not partly filled.
    EXPECT_EQ(shorter[0].Get(), nullptr);
    EXPECT_EQ(Raised([] { S::Camera::GetAllCameras(nullptr); }), "System.NullReferenceException: (null)");
}

TEST_F(CameraBindings, RenderTextureCamerasComeAfterTheScreenOnes)
{
    // Render textures are created in this test, so a recording device stands in for a real one;
    // the earlier device is kept for the end.
    RecordingGfxDevice device;
    GfxDevice* previous = GetUncheckedGfxDevice();
    SetGfxDevice(&device);
    Camera& front = AddCamera("front", {}, 1);
    Camera& back = AddCamera("back", {}, -1);
    // Depth -5 would come first if depth alone decided, so its last place shows that the target
    // texture outranks depth.
    Ref<S::Camera> offscreen = Wrap(AddCamera("mirror", {}, -5));
    Ref<S::RenderTexture> target = S::RenderTexture::New(64, 32, 16, S::RenderTextureFormat::ARGB32);
    offscreen->set_targetTexture(target);
    EXPECT_EQ(offscreen->targetTexture().Get(), target.Get());
    const System::ArrayOf<Ref<S::Camera>> all = S::Camera::allCameras();
    ASSERT_EQ(all.Length(), 3u);
    EXPECT_EQ(all[0].Get(), Wrap(back).Get());
    EXPECT_EQ(all[1].Get(), Wrap(front).Get());
    EXPECT_EQ(all[2].Get(), offscreen.Get());

    // A destroyed texture is the screen.
    Ref<S::RenderTexture> gone = S::RenderTexture::New(8, 8, 0, S::RenderTextureFormat::ARGB32);
    S::Object::DestroyImmediate(gone);
    // The wrapper is still a non-null reference here, and the camera already has a live target, so
    // the null read below shows that the old target was really replaced.
    offscreen->set_targetTexture(gone);
    EXPECT_EQ(offscreen->targetTexture().Get(), nullptr);
    SetGfxDevice(previous);
}

TEST_F(CameraBindings, MainIsTheEnabledTaggedCamera)
{
    EXPECT_EQ(S::Camera::main().Get(), nullptr);
    Camera& untagged = AddCamera("other");
    Camera& tagged = AddCamera("main");
    // Two enabled cameras without the tag are not enough, and a game object named "main" does not
    // count either.
    EXPECT_EQ(S::Camera::main().Get(), nullptr);
    tagged.GetGameObjectPtr()->SetTag(5);
    untagged.GetGameObjectPtr()->SetTag(5);
    // Both cameras carry the tag by now, whatever the variable names say, so the enabled state
    // alone decides between them.
    untagged.SetEnabled(false);
    EXPECT_EQ(S::Camera::main().Get(), Wrap(tagged).Get());
}

TEST_F(CameraBindings, DestroyedCameraRaisesTheNullReferenceError)
{
    Camera& camera = AddCamera("gone");
    // The wrapper must be taken while the camera exists; it then outlives the engine object.
    Ref<S::Camera> wrapper = Wrap(camera);
    DestroyObjectHighLevel(&camera);
    // The message is empty for a destroyed object, whereas the null array above gives "(null)".
    EXPECT_EQ(Raised([&] { wrapper->fieldOfView(); }), "System.NullReferenceException: ");
    EXPECT_EQ(Raised([&] { wrapper->WorldToScreenPoint({1, 2, 3}); }), "System.NullReferenceException: ");
}
} // namespace RenderingTests
