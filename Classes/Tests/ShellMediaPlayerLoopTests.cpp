// The shell's media and displays in the real player loop: a webcam texture
// fed by the device profile's camera, a movie played to a texture, and a
// second screen connected, drawn into by a camera that targets it, and
// disconnected by the recorded input.
#include "Classes/DisplayManager.h"
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Classes/VideoPlayer.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/Media/Testing/MovieFolderFixture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Runtime/Video/WebCamTexture.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
struct MediaRun
{
    std::string movieURL;
    WebCamTexture* webcam = nullptr;
    std::unique_ptr<VideoPlayer> player;
    int webcamFramesSeen = 0;
    bool patternBottomUp = false;
    bool textureHoldsPattern = false;
    std::vector<std::uintptr_t> movieTextures;
    bool askedSecondDisplay = false;
    Camera* displayCamera = nullptr;
    bool displayCameraEnabled = false;
    int displaysAtEnd = 0;
};

// A camera aimed at display 1 that clears the left half of its target red,
// drawn after the main camera.
Camera* MakeDisplayCamera()
{
    Ruvov::GameObject* gameObject = CreateGameObject("Display Camera", {"Transform", "Camera"});
    Camera* camera = gameObject->QueryComponent<Camera>();
    camera->SetEnabled(false);
    camera->m_TargetDisplay = 1;
    camera->m_Depth = 1;
    camera->SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 0.5f, 1.0f});
    camera->SetBackgroundColor(ColorRGBAf{1, 0, 0, 1});
    camera->SetClearFlags(2);
    camera->SetEnabled(true); // joins again, now that the display is there
    return camera;
}
MediaRun* gMediaRun = nullptr;

// The texture the graphics device binds for the camera: its first row is the
// camera's top row, blue rising 40 a column and green 40 a row.
bool TextureHoldsCameraPattern(GLuint texture)
{
    GLuint framebuffer = 0;
    gGL->GenFramebuffers(1, &framebuffer);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::uint8_t rgba[2 * 2 * 4] = {};
    gGL->ReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, 0);
    gGL->DeleteFramebuffers(1, &framebuffer);
    return texture != 0 && std::uint8_t(rgba[4 + 2] - rgba[2]) == 40 && std::uint8_t(rgba[8 + 1] - rgba[1]) == 40;
}

void MediaFrame(int shownFrames)
{
    MediaRun& run = *gMediaRun;
    if (shownFrames == 1)
    {
        run.webcam = static_cast<WebCamTexture*>(Object::Produce(WebCamTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        run.webcam->m_RequestedWidth = 352;
        run.webcam->m_RequestedFPS = 30;
        run.webcam->Play();
        run.player = std::make_unique<VideoPlayer>();
        run.player->LoadVideo(run.movieURL);
    }
    if (shownFrames == 3)
        run.player->PlayToTexture();
    if (shownFrames > 3 && run.player)
        run.movieTextures.push_back(run.player->CurFrameTexture());
    if (run.webcam && run.webcam->DidUpdateThisFrame())
    {
        ++run.webcamFramesSeen;
        const std::uint32_t* pixels = run.webcam->GetImageBuffer();
        // Row 0 of the copy is the camera's bottom row: the pattern's green
        // rises 40 a row downwards, so row 0 is 40 above row 1; blue rises
        // 40 a column.
        auto green = [](std::uint32_t pixel) { return int(pixel >> 8 & 0xFF); };
        auto blue = [](std::uint32_t pixel) { return int(pixel & 0xFF); };
        run.patternBottomUp = pixels && run.webcam->GetVideoWidth() == 352 && run.webcam->GetVideoHeight() == 288 &&
                              ((green(pixels[0]) - green(pixels[352])) & 0xFF) == 40 &&
                              ((blue(pixels[1]) - blue(pixels[0])) & 0xFF) == 40;
        run.textureHoldsPattern = TextureHoldsCameraPattern(GLuint(run.webcam->GetCapture()->frame));
    }
    // The engine asks about the second screen once it is listed: its surface is made.
    const std::vector<void*> screens = GetDisplayListScreens();
    if (screens.size() == 2 && !run.askedSecondDisplay)
    {
        void* color = nullptr;
        RuvovGetDisplayRenderingBuffers(screens[1], &color, nullptr);
        run.askedSecondDisplay = color != nullptr;
        run.displayCamera = MakeDisplayCamera();
        run.displayCameraEnabled = run.displayCamera->GetEnabled();
    }
    if (shownFrames == 11)
    {
        run.webcam->Stop();
        DestroySingleObject(run.webcam);
        run.webcam = nullptr;
        run.player.reset();
        run.displaysAtEnd = int(screens.size());
        if (run.displayCamera)
            DestroyObjectHighLevel(run.displayCamera->GetGameObjectPtr());
        run.displayCamera = nullptr;
    }
}

class ShellMediaPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile small = m_SavedProfile;
        small.screenWidth = 64;
        small.screenHeight = 96;
        SetDeviceProfile(small);
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, R"([{"class": "GameObject", "name": "Main Camera", "tag": "MainCamera",
                                       "components": [{"class": "Camera"}]}])");
        BuildPlayerBundle(content, m_Folder / "Bundle");
        WriteMovieFolder(m_Folder / "movie", 4, 4, 30, 1.0);
        std::ofstream(m_Folder / "input.txt") << "display 4 connect 32 24\ndisplay 8 disconnect\n";
    }
    void TearDown() override
    {
        gMediaRun = nullptr;
        SetDeviceProfile(m_SavedProfile);
        StopPlatformServices();
    }

    void RunCameraMovieAndASecondDisplay();

    TempFolder m_Folder;
    DeviceProfile m_SavedProfile;
};
using ShellMediaPlayerLoopGLES3 = ShellMediaPlayerLoop;

TEST_F(ShellMediaPlayerLoop, CameraMovieAndASecondDisplayRunInThePlayer) { RunCameraMovieAndASecondDisplay(); }
TEST_F(ShellMediaPlayerLoopGLES3, CameraMovieAndASecondDisplayRunInThePlayer) { RunCameraMovieAndASecondDisplay(); }

void ShellMediaPlayerLoop::RunCameraMovieAndASecondDisplay()
{
    MediaRun run;
    run.movieURL = "file://" + (m_Folder / "movie");
    gMediaRun = &run;
    const std::string frames = m_Folder / "frames";
    const int status = RunPlayer({"player", "--data", m_Folder / "Bundle", "--frames", "12", "--touches",
                                  m_Folder / "input.txt", "--write-frames", frames, "--log", m_Folder / "run.log",
                                  "-batchmode"}, &MediaFrame);
    ASSERT_EQ(status, 0);

    EXPECT_GE(run.webcamFramesSeen, 5) << "a camera frame reaches the texture every frame";
    EXPECT_TRUE(run.patternBottomUp) << "the copy holds the camera's pattern, bottom row first";
    EXPECT_TRUE(run.textureHoldsPattern) << "the camera texture the engine samples holds the frame";
    ASSERT_FALSE(run.movieTextures.empty());
    EXPECT_NE(run.movieTextures.front(), 0u) << "the movie plays to a texture";

    EXPECT_TRUE(run.askedSecondDisplay);
    EXPECT_EQ(run.displaysAtEnd, 1) << "the second screen was disconnected";
    int second = 0;
    for (const auto& entry : std::filesystem::directory_iterator(frames))
        second += entry.path().filename().string().rfind("display1-frame-", 0) == 0;
    EXPECT_GE(second, 2) << "the second display's frames are written under their own prefix";
    EXPECT_LE(second, 5) << "and stop when it goes";
    EXPECT_TRUE(std::filesystem::exists(frames + "/frame-00011.png"));

    // The camera aimed at display 1 drew its left half there, at the
    // display's size, and nothing on the main display while it was connected.
    EXPECT_TRUE(run.displayCameraEnabled) << "a camera aimed at a connected display stays enabled";
    PlayerFrame display;
    ASSERT_TRUE(ReadPlayerFrame(frames + "/display1-frame-0000" + std::to_string(second - 1) + ".png", display));
    ASSERT_EQ(display.width, 32);
    EXPECT_TRUE(display.Is(4, 12, 255, 0, 0)) << "the camera's half of the display";
    EXPECT_TRUE(display.Is(28, 12, 0, 0, 0)) << "the other half keeps the display's black";
    PlayerFrame main;
    ASSERT_TRUE(ReadPlayerFrame(frames + "/frame-00007.png", main));
    EXPECT_FALSE(main.Is(8, 48, 255, 0, 0)) << "the main display is not drawn on while display 1 is there";
    // Once the display is gone the camera renders to the back buffer again.
    ASSERT_TRUE(ReadPlayerFrame(frames + "/frame-00010.png", main));
    EXPECT_TRUE(main.Is(8, 48, 255, 0, 0));
    EXPECT_FALSE(main.Is(56, 48, 255, 0, 0));
}
} // namespace
