// Whole frames through cull, dispatch and the forward loop on the OpenGL ES
// device on Mesa, compared with reviewed reference images (or, for the
// level's closed door, with the pixels expected). A missing or
// different reference writes the actual frame and a difference image into
// the build folder and fails; a person looks at them and commits a new
// reference by hand.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Image/ImageDecoding.h"
#include "Runtime/Image/ImageEncoding.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/SceneSettings/OcclusionPortal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr int kFrameSide = ReferenceFrameScene::kFrameSide;
// A pixel differs when a channel is more than this apart; a frame matches
// while at most this share of its pixels differ.
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.01;

class PixelTarget : public ImageDecodeTarget
{
public:
    bool Prepare(int width, int height, int textureFormat, ImageReference& pixels) override
    {
        if (textureFormat != kTexFormatARGB32 && textureFormat != kTexFormatRGBA32)
            return false;
        format = textureFormat;
        this->width = width;
        this->height = height;
        bytes.assign(std::size_t(width * height * 4), 0);
        pixels = ImageReference(width, height, width * 4, textureFormat, bytes.data());
        return true;
    }
    // RGBA, bottom row first.
    std::vector<std::uint8_t> Rgba() const
    {
        std::vector<std::uint8_t> out(bytes);
        if (format == kTexFormatARGB32)
            for (std::size_t i = 0; i < out.size(); i += 4)
                out[i] = bytes[i + 1], out[i + 1] = bytes[i + 2], out[i + 2] = bytes[i + 3], out[i + 3] = bytes[i];
        return out;
    }
    int format = 0, width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
};

bool ReadReference(const std::string& path, std::vector<std::uint8_t>& rgba)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    PixelTarget target;
    if (data.empty() || !DecodePNGImage(data.data(), data.size(), false, target) || target.width != kFrameSide ||
        target.height != kFrameSide)
        return false;
    rgba = target.Rgba();
    return true;
}

void WritePng(std::vector<std::uint8_t> rgba, const std::string& path)
{
    // Only colour is compared; the file shows it opaque.
    for (std::size_t p = 3; p < rgba.size(); p += 4)
        rgba[p] = 255;
    WriteImageToPNGFile(ImageReference(kFrameSide, kFrameSide, kFrameSide * 4, kTexFormatRGBA32, rgba.data()), path);
}

// Fails, writing the actual frame and the difference, unless it matches.
void ExpectMatchesReference(const std::vector<std::uint8_t>& actual, const std::string& name)
{
    const std::string reference = std::string(REFERENCE_FRAMES_DIR) + "/" + name + ".png";
    const std::string actualPath = std::string(ACTUAL_FRAMES_DIR) + "/" + name + "-actual.png";
    const std::string differencePath = std::string(ACTUAL_FRAMES_DIR) + "/" + name + "-difference.png";
    std::vector<std::uint8_t> expected;
    const bool found = ReadReference(reference, expected);
    std::vector<std::uint8_t> difference(actual.size(), 255);
    int differing = 0;
    if (found)
        for (std::size_t p = 0; p < actual.size(); p += 4)
        {
            int worst = 0;
            for (int c = 0; c < 3; ++c)
            {
                const int d = std::abs(int(actual[p + c]) - int(expected[p + c]));
                worst = std::max(worst, d);
                difference[p + c] = std::uint8_t(std::min(255, d * 4));
            }
            differing += worst > kChannelTolerance;
        }
    const bool matches = found && differing <= int(kDifferingShare * kFrameSide * kFrameSide);
    if (matches)
        return;
    WritePng(actual, actualPath);
    if (found)
        WritePng(difference, differencePath);
    ADD_FAILURE() << (found ? std::to_string(differing) + " pixels differ from " : std::string("no reference ")) << reference
                  << "; the frame is in " << actualPath << (found ? " and the difference in " + differencePath : "");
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
