// Whole frames through cull, dispatch and the forward loop on the OpenGL ES
// device on Mesa, compared with reviewed reference images (or, for the
// level's closed door, with the pixels expected). A missing or
// different reference writes the actual frame and a difference image into
// the build folder and fails; a person looks at them and commits a new
// reference by hand.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameCompare.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/SceneSettings/OcclusionPortal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kFrameSide = ReferenceFrameScene::kFrameSide;
void ExpectMatchesReference(const std::vector<std::uint8_t>& actual, const std::string& name)
{
    ExpectFrameMatchesReference(actual, kFrameSide, REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR, name);
}

class ReferenceFrameMesa : public ::testing::Test
{
protected:
    void Start(int renderingAPI) { ASSERT_TRUE(m_Scene.Start(renderingAPI)) << m_Scene.LogText(); }
    void TearDown() override { m_Scene.Close(); }
    std::vector<std::uint8_t> RenderFrame()
    {
        const ReferenceFrame frame = m_Scene.RenderFrame();
        EXPECT_TRUE(frame.captured);
        EXPECT_EQ(GLenum(GL_NO_ERROR), GLenum(frame.glError));
        return frame.rgba;
    }
    // Red where the far square shows past the near one, green on the near one.
    void ExpectTheDoor(const std::vector<std::uint8_t>& pixels, bool doorOpen)
    {
        auto pixel = [&](const Vector3f& world) {
            const Vector3f screen = m_Scene.GetCamera().WorldToScreenPoint(world);
            return &pixels[(std::size_t(screen.y) * kFrameSide + std::size_t(screen.x)) * 4];
        };
        const std::uint8_t* far = pixel({5, 0, 30});
        EXPECT_EQ(far[0] > 200, doorOpen) << int(far[0]) << " " << int(far[1]) << " " << int(far[2]);
        EXPECT_LT(far[1], 50);
        const std::uint8_t* near = pixel({-1, 0, 5});
        EXPECT_GT(near[1], 200);
        EXPECT_LT(near[0], 50);
    }

    ReferenceFrameScene m_Scene;
};

using ReferenceFrameMesaGLES2 = ReferenceFrameMesa;
using ReferenceFrameMesaGLES3 = ReferenceFrameMesa;
} // namespace

TEST_F(ReferenceFrameMesaGLES2, OpaqueInOrderTransparentBackToFront)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES2));
    ASSERT_TRUE(m_Scene.SortedScene()) << m_Scene.LogText();
    ExpectMatchesReference(RenderFrame(), "sorted-opaque-and-transparent");
}

TEST_F(ReferenceFrameMesaGLES3, OpaqueInOrderTransparentBackToFront)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES3));
    ASSERT_TRUE(m_Scene.SortedScene()) << m_Scene.LogText();
    ExpectMatchesReference(RenderFrame(), "sorted-opaque-and-transparent");
}

TEST_F(ReferenceFrameMesaGLES2, SixPassSkyboxBehindTheOpaqueQueue)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES2));
    ASSERT_TRUE(m_Scene.SkyboxScene()) << m_Scene.LogText();
    ExpectMatchesReference(RenderFrame(), "six-pass-skybox");
}

TEST_F(ReferenceFrameMesaGLES3, SixPassSkyboxBehindTheOpaqueQueue)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES3));
    ASSERT_TRUE(m_Scene.SkyboxScene()) << m_Scene.LogText();
    ExpectMatchesReference(RenderFrame(), "six-pass-skybox");
}

TEST_F(ReferenceFrameMesaGLES2, DepthTextureShownOnASquare)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES2));
    ASSERT_TRUE(m_Scene.DepthTextureScene()) << m_Scene.LogText();
    ExpectMatchesReference(RenderFrame(), "depth-texture");
}

TEST_F(ReferenceFrameMesaGLES3, DepthTextureShownOnASquare)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES3));
    ASSERT_TRUE(m_Scene.DepthTextureScene()) << m_Scene.LogText();
    ExpectMatchesReference(RenderFrame(), "depth-texture");
}

// A level's closed door hides the room behind it; opened, that room shows.
TEST_F(ReferenceFrameMesaGLES2, AClosedDoorOfTheLevelHidesTheRoomBehindIt)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES2));
    ASSERT_TRUE(m_Scene.ClosedDoorScene()) << m_Scene.LogText();
    ExpectTheDoor(RenderFrame(), false);
    m_Scene.ClosedDoor()->Deactivate(kNormalDeactivate); // a deactivated door never blocks the view
    ExpectTheDoor(RenderFrame(), true);
}

TEST_F(ReferenceFrameMesaGLES3, AClosedDoorOfTheLevelHidesTheRoomBehindIt)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES3));
    ASSERT_TRUE(m_Scene.ClosedDoorScene()) << m_Scene.LogText();
    ExpectTheDoor(RenderFrame(), false);
    m_Scene.ClosedDoor()->Deactivate(kNormalDeactivate);
    ExpectTheDoor(RenderFrame(), true);
}
