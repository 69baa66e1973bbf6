/*
 * Exercises the camera helper functions with small inputs whose results can be worked out by hand.
 * The first tests cover rectangle rounding and flipping, the next ones the pixel matrices and
 * viewport set on a recording device. A helper struct then supplies matching projection and
 * inverse matrices for turning world points into screen points and back. The rest checks frustum
 * plane extraction and the scoped objects that restore device matrices.
 */
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Both edges are rounded and the size is their difference, so neighbouring rects share an edge.
// For x 0.4 and width 10.2 the edges 0.4 and 10.6 become 0 and 11, giving width 11; for y 0.6 the
// edges 0.6 and 10.8 become 1 and 11, giving height 10. NaN sizes come out as 0.
TEST(CameraUtilities, RectfToRectIntRoundsEachEdge)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        Rectf in;
        RectInt out;
    } cases[] = {
        {{0.4f, 0.6f, 10.2f, 10.2f}, {0, 1, 11, 10}},
        {{-1.5f, 0.0f, 3.0f, 3.0f}, {-1, 0, 3, 3}},
        {{0.0f, 0.0f, 1024.0f, 768.0f}, {0, 0, 1024, 768}},
        {{10.0f, 10.0f, 0.0f, 0.0f}, {10, 10, 0, 0}},
        // A far edge left of the origin truncates to 0.
        {{-5.0f, -5.0f, 2.0f, 2.0f}, {-5, -5, 5, 5}},
        {{0.0f, 0.0f, nan, nan}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectfToRectInt(c.in), c.out) << c.in.x << " " << c.in.y << " " << c.in.width << " " << c.in.height;
}

// The new y is height - (y + rect height): 768 - (0 + 50) = 718, and flipping that result gives 0
// again. In the clamped case 768 - 800 = -32, so y becomes 0 and the 32 rows outside are taken off
// the height, leaving 68.
TEST(CameraUtilities, FlipConvertsOriginsAndClampsAtTheTop)
{
    struct Case
    {
        RectInt in;
        int height;
        RectInt out;
    } cases[] = {
        {{0, 0, 100, 50}, 768, {0, 718, 100, 50}},
        {{5, 718, 100, 50}, 768, {5, 0, 100, 50}},
        // Reaching above the screen: clamped at y 0.
        {{0, 700, 100, 100}, 768, {0, 0, 100, 68}},
        {{0, 0, 100, 0}, 768, {0, 768, 100, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlipRectInt(c.in, c.height), c.out);
}

TEST(CameraUtilities, FlipScreenRectOnlyForAnInvertingDeviceWithoutRenderTexture)
{
    RecordingGfxDevice device;
    RectInt rect{0, 0, 100, 50};
    FlipScreenRectIfNeeded(device, rect);
    // The recording device leaves the rect as it was. The parentheses keep the commas inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(rect, (RectInt{0, 0, 100, 50}));
}

// Elements 12 to 14 are the translation column. With near -1 and far 100 the depth range is 101,
// so the z scale is -2/101 and the z offset -(100 - 1)/101. The x and y offsets of -1 put pixel
// (0, 0) at the corner of clip space.
TEST(CameraUtilities, PixelOrthoMatrixUsesNearMinusOneFarHundred)
{
    Matrix4x4f m;
    MakePixelOrthoMatrix(Rectf{0, 0, 200, 100}, m);
    EXPECT_FLOAT_EQ(m[0], 2.0f / 200.0f);
    EXPECT_FLOAT_EQ(m[5], 2.0f / 100.0f);
    EXPECT_FLOAT_EQ(m[10], -2.0f / 101.0f);
    EXPECT_FLOAT_EQ(m[14], -99.0f / 101.0f);
    EXPECT_FLOAT_EQ(m[12], -1.0f);
    EXPECT_FLOAT_EQ(m[13], -1.0f);
}

TEST(CameraUtilities, LoadPixelMatrixSetsProjectionAndOptionallyView)
{
    RecordingGfxDevice device;
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    device.SetViewMatrix(view);
    LoadPixelMatrix(Rectf{0, 0, 64, 32}, device, false);
    EXPECT_FLOAT_EQ(device.GetProjectionMatrix()[0], 2.0f / 64.0f);
    // Element 12 is the x translation of the view set above, so the call with false has left the
    // view matrix alone.
    EXPECT_FLOAT_EQ(device.GetViewMatrix()[12], 1.0f);
    LoadPixelMatrix(Rectf{0, 0, 64, 32}, device, true);
    EXPECT_TRUE(device.GetViewMatrix().IsIdentity());
}

// Width and height are rounded by themselves here: 10.2 gives 10, where RectfToRectInt gives 11
// for the same input because it rounds the far edge.
TEST(CameraUtilities, SetViewportFromRectRoundsSizesOnTheirOwn)
{
    RecordingGfxDevice device;
    SetViewportFromRect(device, Rectf{0.4f, 0.6f, 10.2f, 10.2f});
    int viewport[4];
    device.GetViewport(viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 1);
    EXPECT_EQ(viewport[2], 10);
    EXPECT_EQ(viewport[3], 10);
}

namespace
{
// A camera at the origin looking down -z, 90 degrees, square.
struct UtilityCameraMatrices
{
    // cameraToWorld keeps its default, the identity. worldToClip and clipToWorld must stay
    // inverses of each other for the round trip to hold.
    Matrix4x4f cameraToWorld, worldToClip, clipToWorld;
    RectInt rect{0, 0, 100, 100};

    explicit UtilityCameraMatrices(bool ortho)
    {
        Matrix4x4f projection;
        if (ortho)
            projection.SetOrtho(-5, 5, -5, 5, 0.3f, 100.0f);
        else
            projection.SetPerspective(90.0f, 1.0f, 0.3f, 100.0f);
        worldToClip = projection; // world-to-camera is identity
        InvertMatrix4x4Full(worldToClip.GetPtr(), clipToWorld.GetPtr());
    }
};
} // namespace

// Runs once per projection type, as perspective divides by depth and orthographic does not. Screen
// z is the distance in front of the camera, not a clip depth: a point at z -10 gives 10 in both
// cases.
TEST(CameraUtilities, ProjectAndUnprojectRoundTrip)
{
    for (bool ortho : {false, true})
    {
        UtilityCameraMatrices m(ortho);
        const Vector3f world(1.5f, -2.0f, -10.0f);
        Vector3f screen;
        ASSERT_TRUE(ProjectPoint(world, m.cameraToWorld, m.worldToClip, m.rect, screen));
        EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
        Vector3f back;
        ASSERT_TRUE(UnprojectPoint(screen, m.cameraToWorld, m.clipToWorld, m.rect, back));
        EXPECT_NEAR(back.x, world.x, 1e-3f) << ortho;
        EXPECT_NEAR(back.y, world.y, 1e-3f) << ortho;
        EXPECT_NEAR(back.z, world.z, 1e-3f) << ortho;
    }
}

// A point on the view axis maps to the middle of the rect, offset included: x = 10 + 100 / 2 = 60
// and y = 20 + 50 / 2 = 45.
TEST(CameraUtilities, ProjectPointCentreLandsMidRect)
{
    UtilityCameraMatrices m(false);
    Vector3f screen;
    ASSERT_TRUE(ProjectPoint(Vector3f(0, 0, -5), m.cameraToWorld, m.worldToClip, RectInt{10, 20, 100, 50}, screen));
    EXPECT_NEAR(screen.x, 60.0f, 1e-4f);
    EXPECT_NEAR(screen.y, 45.0f, 1e-4f);
}

// At the camera position the perspective w is 0, so there is nothing to divide by. The function
// returns false and zeroes the output, which the starting value of 9 makes visible.
TEST(CameraUtilities, ProjectingTheCameraPositionFails)
{
    UtilityCameraMatrices m(false);
    Vector3f screen(9, 9, 9);
    EXPECT_FALSE(ProjectPoint(Vector3f(0, 0, 0), m.cameraToWorld, m.worldToClip, m.rect, screen));
    EXPECT_EQ(screen, Vector3f(0, 0, 0));
}

TEST(CameraUtilities, UnprojectFailsOnSingularOrEmptyInput)
{
    UtilityCameraMatrices m(false);
    Vector3f out(9, 9, 9);
    Matrix4x4f zero;
    zero.SetZero();
    EXPECT_FALSE(UnprojectPoint(Vector3f(50, 50, 5), m.cameraToWorld, zero, m.rect, out));
    EXPECT_EQ(out, Vector3f(0, 0, 0));
    // Filled again so that the zeros expected below must come from the second call.
    out = Vector3f(9, 9, 9);
    EXPECT_FALSE(UnprojectPoint(Vector3f(50, 50, 5), m.cameraToWorld, m.clipToWorld, RectInt{0, 0, 0, 0}, out));
    EXPECT_EQ(out, Vector3f(0, 0, 0));
}

// The order is left, right, bottom, top, near, far, with normals pointing inwards. The left plane,
// for example, is x + 1 = 0, positive for points inside the cube.
TEST(CameraUtilities, IdentityPlanesAreTheUnitCube)
{
    Plane planes[6];
    ExtractProjectionPlanes(Matrix4x4f(), planes);
    const Vector3f normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(planes[i].normal, normals[i]) << i;
        EXPECT_FLOAT_EQ(planes[i].distance, 1.0f) << i;
    }
}

TEST(CameraUtilities, PerspectivePlanesHoldPointsInsideTheFrustum)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 1.0f, 50.0f);
    Plane planes[6];
    ExtractProjectionPlanes(projection, planes);
    // Signed distance to plane i, positive on the inner side. It is a true distance only because
    // the normals have unit length, which the loop checks as well.
    auto side = [&](const Vector3f& p, int i) { return Dot(planes[i].normal, p) + planes[i].distance; };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_GT(side(Vector3f(0, 0, -10), i), 0.0f) << i;
        EXPECT_NEAR(Magnitude(planes[i].normal), 1.0f, 1e-5f);
    }
    // Half a unit in front of the camera is closer than the near plane at 1, and 60 units is
    // beyond the far plane at 50, so each point fails its own plane.
    EXPECT_LT(side(Vector3f(0, 0, -0.5f), 4), 0.0f);
    EXPECT_LT(side(Vector3f(0, 0, -60.0f), 5), 0.0f);
}

TEST(CameraUtilities, MatrixSaversPutTheDeviceMatricesBack)
{
    RecordingGfxDevice device;
    Matrix4x4f world, view, projection;
    world.SetTranslate(Vector3f(1, 0, 0));
    view.SetTranslate(Vector3f(0, 2, 0));
    projection.SetPerspective(60.0f, 1.0f, 1.0f, 10.0f);
    // Setting the view resets the world matrix, so the world comes last.
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(projection);
    {
        // Takes the matrices when constructed and puts them back when the scope ends, so the
        // checks must stay outside the braces.
        DeviceMVPMatricesState saved(device);
        device.SetWorldMatrix(Matrix4x4f());
        device.SetViewMatrix(Matrix4x4f());
        device.SetProjectionMatrix(Matrix4x4f());
    }
    EXPECT_TRUE(CompareApproximately(device.GetWorldMatrix(), world));
    EXPECT_TRUE(CompareApproximately(device.GetViewMatrix(), view));
    EXPECT_TRUE(CompareApproximately(device.GetProjectionMatrix(), projection));
    {
        // This one is checked for view and projection only.
        DeviceViewProjMatricesState saved(device);
        device.SetViewMatrix(Matrix4x4f());
        device.SetProjectionMatrix(Matrix4x4f());
    }
    EXPECT_TRUE(CompareApproximately(device.GetProjectionMatrix(), projection));
    EXPECT_TRUE(CompareApproximately(device.GetViewMatrix(), view));
}
