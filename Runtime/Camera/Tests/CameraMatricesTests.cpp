/*
 * Checks how a camera turns its settings and transform into a pixel rectangle, projection and view
 * matrices, and the point and ray conversions built on them. Each test gets a new camera at the
 * origin in a 1024 by 768 window. The expected numbers rest on that 4:3 shape and on the camera's
 * starting values: field of view 60, orthographic size 5, near 0.3 and far 1000. Tests change a
 * setting or the transform and then query, because a result kept from an earlier query must not
 * outlive the change. The window rectangle is global state, so teardown sets it again.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
class CameraMatricesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window comes first because the implicit aspect is taken from it: ResetAspect below
        // then yields 1024/768, about 1.333.
        GetRenderManager().SetWindowRect(Rectf{0, 0, 1024, 768});
        m_GameObject = CreateGameObject("camera", {"Transform", "Camera"});
        m_Camera = m_GameObject->QueryComponent<Camera>();
        m_Camera->ResetAspect();
    }
    void TearDown() override
    {
        DestroyObjectHighLevel(m_GameObject);
        GetRenderManager().SetWindowRect(Rectf{0, 0, 128, 128});
    }
    Transform& CameraTransform() { return *m_GameObject->GetTransform(); }

    Ruvov::GameObject* m_GameObject = nullptr;
    Camera* m_Camera = nullptr;
};

// Compares component by component, so a failure names the axis that is off. The tolerance is
// absolute, and callers widen or narrow it to suit the size of their numbers.
void ExpectNearVector(const Vector3f& a, const Vector3f& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
} // namespace

// The normalized rectangle is scaled by the window and then cut to it. With x -0.5 and width 1 the
// span is -512 to 512 pixels, of which 0 to 512 remains. With x 2 the left edge stays at 2048,
// beyond the window, and the width becomes 0 instead of negative.
TEST_F(CameraMatricesTest, CameraRectMapsAndClipsTheViewport)
{
    struct Case
    {
        Rectf viewport;
        Rectf pixels;
    } cases[] = {
        {{0, 0, 1, 1}, {0, 0, 1024, 768}},
        {{0.5f, 0.5f, 1, 1}, {512, 384, 512, 384}},
        {{-0.5f, 0, 1, 1}, {0, 0, 512, 768}},
        {{0, 0, -1, 1}, {0, 0, 0, 768}},
        {{2, 0, 1, 1}, {2048, 0, 0, 768}},
    };
    for (const Case& c : cases)
    {
        m_Camera->SetNormalizedViewportRect(c.viewport);
        EXPECT_EQ(m_Camera->GetCameraRect(true), c.pixels) << c.viewport.x << " " << c.viewport.width;
    }
    // NaN fails ordinary comparisons, so it could slip through a plain clamp. It has to end as an
    // empty rectangle, and the aspect as 1 rather than the undefined 0/0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    m_Camera->SetNormalizedViewportRect(Rectf{0, 0, nan, nan});
    const Rectf r = m_Camera->GetCameraRect(true);
    EXPECT_EQ(r.width, 0.0f);
    EXPECT_EQ(r.height, 0.0f);
    EXPECT_FLOAT_EQ(m_Camera->GetAspect(), 1.0f);
}

TEST_F(CameraMatricesTest, CameraRectKeepsTheWindowOriginUnlessAskedForZero)
{
    GetRenderManager().SetWindowRect(Rectf{10, 20, 100, 50});
    EXPECT_EQ(m_Camera->GetCameraRect(false), (Rectf{10, 20, 100, 50}));
    EXPECT_EQ(m_Camera->GetCameraRect(true), (Rectf{0, 0, 100, 50}));
    // The window change recomputed the implicit aspect.
    EXPECT_FLOAT_EQ(m_Camera->GetAspect(), 2.0f);
}

// A perspective near plane is raised to at least 0.01, and far is kept at least 0.01 beyond near:
// 0.001 and 0.005 become 0.01 and 0.02. An orthographic near may be negative, so -5 stays and far
// moves from -10 to -4.99. The rendering path is held between -1 and 2.
TEST_F(CameraMatricesTest, ConsistencyClampsPathAndClipPlanes)
{
    struct Case
    {
        bool ortho;
        float nearIn, farIn;
        int pathIn;
        float nearOut, farOut;
        int pathOut;
    } cases[] = {
        {false, 0.001f, 0.005f, 7, 0.01f, 0.02f, 2},
        {false, 1.0f, 1.0f, -3, 1.0f, 1.01f, -1},
        {true, -5.0f, -10.0f, 1, -5.0f, -4.99f, 1},
        {false, 0.3f, 1000.0f, 0, 0.3f, 1000.0f, 0},
    };
    for (const Case& c : cases)
    {
        // The fields are written directly, so the out-of-range values are still in place when
        // CheckConsistency runs.
        m_Camera->m_Orthographic = c.ortho;
        m_Camera->m_NearClip = c.nearIn;
        m_Camera->m_FarClip = c.farIn;
        m_Camera->m_RenderingPath = c.pathIn;
        m_Camera->CheckConsistency();
        EXPECT_FLOAT_EQ(m_Camera->GetNear(), c.nearOut);
        EXPECT_FLOAT_EQ(m_Camera->GetFar(), c.farOut);
        EXPECT_EQ(m_Camera->m_RenderingPath, c.pathOut);
    }
}

// A viewport that only touches the window edge, at x 1 or x -1 with width 1, has no visible area
// and is invalid. Field of view matters only in perspective and size only in orthographic: the
// orthographic case with field of view 0 and near -1 is valid, while size 0 is not.
TEST_F(CameraMatricesTest, ValidityRejectsDegenerateViewportsAndProjections)
{
    EXPECT_TRUE(m_Camera->IsValidToRender());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        Rectf viewport;
        bool ortho;
        float nearClip, farClip, fov, size;
        bool valid;
    } cases[] = {
        {{0, 0, 1, 1}, false, 0.3f, 1000, 60, 5, true},
        {{0, 0, 0, 1}, false, 0.3f, 1000, 60, 5, false},
        {{0, 0, 1, -1}, false, 0.3f, 1000, 60, 5, false},
        {{nan, 0, 1, 1}, false, 0.3f, 1000, 60, 5, false},
        {{1, 0, 1, 1}, false, 0.3f, 1000, 60, 5, false},
        {{-1, 0, 1, 1}, false, 0.3f, 1000, 60, 5, false},
        {{0, 0, 1, 1}, false, 10, 10, 60, 5, false},
        {{0, 0, 1, 1}, false, 0.3f, 1000, 0, 5, false},
        {{0, 0, 1, 1}, false, 0, 1000, 60, 5, false},
        {{0, 0, 1, 1}, true, -1, 1000, 0, 5, true},
        {{0, 0, 1, 1}, true, 0.3f, 1000, 60, 0, false},
    };
    for (const Case& c : cases)
    {
        // Every property is set again for each case, so no case depends on the one before it.
        m_Camera->SetNormalizedViewportRect(c.viewport);
        m_Camera->SetOrthographic(c.ortho);
        m_Camera->m_NearClip = c.nearClip;
        m_Camera->SetFar(c.farClip);
        m_Camera->SetFieldOfView(c.fov);
        m_Camera->SetOrthographicSize(c.size);
        EXPECT_EQ(m_Camera->IsValidToRender(), c.valid)
            << c.viewport.x << " " << c.viewport.width << " " << c.nearClip << " " << c.fov << " " << c.size;
    }
}

TEST_F(CameraMatricesTest, ProjectionFollowsSettersAndStopsOnceExplicit)
{
    Matrix4x4f expected;
    expected.SetPerspective(60.0f, 1024.0f / 768.0f, 0.3f, 1000.0f);
    EXPECT_TRUE(CompareApproximately(m_Camera->GetProjectionMatrix(), expected));

    m_Camera->SetFieldOfView(90.0f);
    expected.SetPerspective(90.0f, 1024.0f / 768.0f, 0.3f, 1000.0f);
    EXPECT_TRUE(CompareApproximately(m_Camera->GetProjectionMatrix(), expected));

    m_Camera->SetOrthographic(true);
    // Setting the aspect by hand also ends its link to the window, which IsImplicitAspect reports
    // further down.
    m_Camera->SetAspect(2.0f);
    const Matrix4x4f& ortho = m_Camera->GetProjectionMatrix();
    // Elements 0 and 5 are one over the half width and half height. The size 5 is the half height,
    // and times the aspect 2 it gives a half width of 10.
    EXPECT_FLOAT_EQ(ortho[0], 1.0f / 10.0f);
    EXPECT_FLOAT_EQ(ortho[5], 1.0f / 5.0f);
    EXPECT_FLOAT_EQ(ortho[10], -2.0f / (1000.0f - 0.3f));
    EXPECT_FLOAT_EQ(ortho[14], -(1000.0f + 0.3f) / (1000.0f - 0.3f));
    EXPECT_FALSE(m_Camera->IsImplicitAspect());

    Matrix4x4f custom;
    custom.SetPerspective(30.0f, 1.0f, 2.0f, 50.0f);
    m_Camera->SetProjectionMatrix(custom);
    // With an explicit matrix in place, a new field of view must leave the projection as it is.
    m_Camera->SetFieldOfView(10.0f);
    EXPECT_TRUE(CompareApproximately(m_Camera->GetProjectionMatrix(), custom));
    // Near and far come back from the explicit matrix.
    EXPECT_NEAR(m_Camera->GetProjectionNear(), 2.0f, 1e-4f);
    // The values 2 and 50 are the planes custom was built with; the camera's own settings are
    // still 0.3 and 1000.
    EXPECT_NEAR(m_Camera->GetProjectionFar(), 50.0f, 1e-2f);
    m_Camera->ResetProjectionMatrix();
    expected.SetPerspective(10.0f, 1.0f, 0.3f, 1000.0f);
    EXPECT_FALSE(CompareApproximately(m_Camera->GetProjectionMatrix(), custom));
}

TEST_F(CameraMatricesTest, ObliqueProjectionKeepsTheNonObliqueOne)
{
    Matrix4x4f normal;
    normal.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
    // The plain matrix has to be set first, since it is the one the camera remembers when the
    // oblique matrix replaces it.
    m_Camera->SetProjectionMatrix(normal);
    Matrix4x4f oblique = normal;
    // Storage is by column, so element 2 lets x feed into the resulting z. That tilts the depth
    // planes and makes the projection oblique.
    oblique[2] = 0.25f;
    m_Camera->SetProjectionMatrix(oblique);
    // Rebuilt from the stored non-oblique one: same frustum with a new near.
    Matrix4x4f expected;
    expected.SetPerspective(60.0f, 1.0f, 0.6f, 1000.0f);
    EXPECT_TRUE(CompareApproximately(m_Camera->GetProjectionWithNear(0.6f), expected, 1e-4f));
}

TEST_F(CameraMatricesTest, ViewMatrixFollowsTheTransform)
{
    CameraTransform().SetPosition(Vector3f(1, 2, 3));
    m_Camera->TransformChanged();
    // View space looks down negative z. The point lies 10 units ahead of the camera at z 3, so it
    // lands at z -10.
    ExpectNearVector(m_Camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(1, 2, 13)), Vector3f(0, 0, -10));
    ExpectNearVector(m_Camera->GetCameraToWorldMatrix().GetPosition(), Vector3f(1, 2, 3));
}

TEST_F(CameraMatricesTest, TransformChangeReachesTheCameraByMessage)
{
    // This query comes before the move so that the combined matrix has already been worked out
    // once. The checks after the move would fail if that result were still used.
    ExpectNearVector(m_Camera->GetWorldToClipMatrix().MultiplyPoint3(Vector3f(0, 0, 0)),
                     m_Camera->GetProjectionMatrix().MultiplyPoint3(Vector3f(0, 0, 0)));
    CameraTransform().SetPosition(Vector3f(0, 0, 5));
    // The view matrix flips z after subtracting the camera position: z becomes -(z - 5), which
    // leaves a translation of +5, not -5.
    ExpectNearVector(m_Camera->GetWorldToCameraMatrix().GetPosition(), Vector3f(0, 0, 5));
    ExpectNearVector(m_Camera->GetWorldToClipMatrix().MultiplyPoint3(Vector3f(0, 0, 5)),
                     m_Camera->GetProjectionMatrix().MultiplyPoint3(Vector3f(0, 0, 0)));
}

TEST_F(CameraMatricesTest, ScreenAndWorldPointsRoundTrip)
{
    CameraTransform().SetPosition(Vector3f(3, -1, 2));
    for (bool ortho : {false, true})
    {
        m_Camera->SetOrthographic(ortho);
        const Vector3f world(4, 0, 12);
        const Vector3f screen = m_Camera->WorldToScreenPoint(world);
        // Screen z is the distance along the view axis in world units, 12 - 2 = 10, in both
        // projections. It is not a depth buffer value, which is why the same screen point can be
        // turned back into the world point.
        EXPECT_NEAR(screen.z, 10.0f, 1e-3f);
        ExpectNearVector(m_Camera->ScreenToWorldPoint(screen), world, 2e-3f);
        const Vector3f viewport = m_Camera->WorldToViewportPoint(world);
        ExpectNearVector(m_Camera->ViewportToWorldPoint(viewport), world, 2e-3f);
        ExpectNearVector(m_Camera->ScreenToViewportPoint(screen), viewport, 1e-5f);
    }
    m_Camera->SetOrthographic(false);
    const Vector3f centre = m_Camera->WorldToScreenPoint(Vector3f(3, -1, 50));
    EXPECT_NEAR(centre.x, 512.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 384.0f, 1e-2f);
}

// The inverses behind screen-to-world queries are kept between queries:
// each change after a first query must still reach the next answer.
TEST_F(CameraMatricesTest, ScreenToWorldFollowsEveryChangeAfterAQuery)
{
    m_Camera->SetOrthographic(true);
    m_Camera->SetOrthographicSize(5);
    // The top right pixel, 10 units ahead. In orthographic view it lies one half width and one
    // half height from the axis, so size 5 gives x 5 * 1024 / 768, about 6.67, and y 5.
    const Vector3f corner(1024, 768, 10);
    auto expectCorner = [&](const Vector3f& world, const char* after) {
        SCOPED_TRACE(after);
        ExpectNearVector(m_Camera->ScreenToWorldPoint(corner), world, 2e-3f);
        // The camera-to-world matrix is an inverse as well, so it is checked at each step beside
        // the screen conversion.
        ExpectNearVector(m_Camera->GetCameraToWorldMatrix().GetPosition(), CameraTransform().GetPosition(), 1e-4f);
    };
    expectCorner(Vector3f(5.0f * 1024 / 768, 5, 10), "the first query");
    CameraTransform().SetPosition(Vector3f(2, 3, 0));
    expectCorner(Vector3f(2 + 5.0f * 1024 / 768, 8, 10), "a move");
    m_Camera->SetOrthographicSize(10);
    expectCorner(Vector3f(2 + 10.0f * 1024 / 768, 13, 10), "a new size");
    Matrix4x4f view;
    view.SetIdentity();
    view.SetScale(Vector3f(1, 1, -1));
    // An explicit view matrix takes over from the transform. The camera then counts as standing at
    // the origin although its transform is still at (2, 3, 0), so expectCorner, which compares
    // with the transform, no longer fits.
    m_Camera->SetWorldToCameraMatrix(view);
    ExpectNearVector(m_Camera->ScreenToWorldPoint(corner), Vector3f(10.0f * 1024 / 768, 10, 10), 2e-3f);
    ExpectNearVector(m_Camera->GetCameraToWorldMatrix().GetPosition(), Vector3f(0, 0, 0), 1e-4f);
}

TEST_F(CameraMatricesTest, ProjectingTheCameraOwnPositionGivesZero)
{
    CameraTransform().SetPosition(Vector3f(3, -1, 2));
    // At the camera's own position the perspective divisor is zero. The result has to be an exact
    // zero vector, not infinity or NaN.
    EXPECT_EQ(m_Camera->WorldToScreenPoint(Vector3f(3, -1, 2)), Vector3f(0, 0, 0));
}

TEST_F(CameraMatricesTest, OrthographicRaysAreParallelToTheView)
{
    m_Camera->SetOrthographic(true);
    for (const Vector3f& screen : {Vector3f(0, 0, 0), Vector3f(1024, 768, 0), Vector3f(100, 600, 0)})
    {
        const Camera::Ray ray = m_Camera->ScreenPointToRay(screen);
        ExpectNearVector(ray.direction, Vector3f(0, 0, 1), 1e-5f);
        // Rays start on the near plane, 0.3 ahead of the camera, and not at the camera itself.
        EXPECT_NEAR(ray.origin.z, 0.3f, 1e-3f);
    }
}

TEST_F(CameraMatricesTest, PerspectiveRaysPassThroughTheScreenPoint)
{
    const Camera::Ray centre = m_Camera->ScreenPointToRay(Vector3f(512, 384, 0));
    ExpectNearVector(centre.direction, Vector3f(0, 0, 1), 1e-4f);
    const Camera::Ray corner = m_Camera->ScreenPointToRay(Vector3f(1024, 768, 0));
    // Any point along the ray must project back to the pixel it was cast from; 10 units along is
    // the sample taken here.
    const Vector3f hit = corner.origin + corner.direction * 10.0f;
    const Vector3f screen = m_Camera->WorldToScreenPoint(hit);
    EXPECT_NEAR(screen.x, 1024.0f, 0.05f);
    EXPECT_NEAR(screen.y, 768.0f, 0.05f);
}

TEST_F(CameraMatricesTest, RayOfAnEmptyViewportIsTheDefault)
{
    CameraTransform().SetPosition(Vector3f(1, 2, 3));
    m_Camera->SetNormalizedViewportRect(Rectf{0, 0, 0, 0});
    const Camera::Ray ray = m_Camera->ScreenPointToRay(Vector3f(10, 10, 0));
    // With no pixels to divide by, the ray falls back to the camera position and the forward axis,
    // whereas ScreenToWorldPoint falls back to the zero vector.
    ExpectNearVector(ray.origin, Vector3f(1, 2, 3), 1e-5f);
    EXPECT_EQ(ray.direction, Vector3f(0, 0, 1));
    EXPECT_EQ(m_Camera->ScreenToWorldPoint(Vector3f(10, 10, 5)), Vector3f(0, 0, 0));
}

TEST_F(CameraMatricesTest, ViewportToCameraPointUsesTheInverseProjection)
{
    const Vector3f centre = m_Camera->ViewportToCameraPoint(Vector3f(0.5f, 0.5f, 0.3f));
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    // Camera points from this call keep z as a positive distance, unlike points put through the
    // view matrix, where what lies ahead has negative z.
    EXPECT_FLOAT_EQ(centre.z, 0.3f);
}
