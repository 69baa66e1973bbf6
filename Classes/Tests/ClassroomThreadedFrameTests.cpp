// The default bundle's classroom in the real player loop, drawn once by the
// real device on the main thread and once through the threaded client, whose
// render thread owns the device, presents and writes the frames: the PNG
// files are byte-identical. The OpenGL ES version is this process's (one
// process per version).
#include "Classes/AppShell.h"
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceFactory.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientBuilder.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
constexpr int kThreadedClassroomWidth = 192;
constexpr int kThreadedClassroomHeight = 256;
constexpr int kThreadedClassroomFrames = 30;

int gThreadedClassroomRenderer = 0;
bool gThreadedClassroomHasThread = false;

// Start-up's device, but through the threaded client.
bool InitializeThreadedClassroomDevice()
{
    InstallGfxDeviceClientBuilder();
    const bool created = InitializeGfxDeviceWithFlags(kGfxDeviceCreateThreaded);
    auto* client = dynamic_cast<GfxDeviceClient*>(GetGfxDevice());
    gThreadedClassroomRenderer = client ? client->GetRenderer() : 0;
    gThreadedClassroomHasThread = client && static_cast<GfxDeviceWorker*>(client->GetWorker())->HasThread();
    return created;
}

// Between frames 4 and 5: a word no command has, as a writer out of step
// with the render side would leave.
void BreakThreadedClassroomStream(int shownFrames)
{
    auto* client = dynamic_cast<GfxDeviceClient*>(GetGfxDevice());
    if (shownFrames != 4 || client == nullptr)
        return;
    ThreadedStreamBuffer& queue = client->GetMainQueue();
    *static_cast<uint32_t*>(queue.GetWriteDataPointer(4, 4)) = 7;
    queue.WriteSubmitData();
}

std::string ReadThreadedClassroomFile(const std::string& path)
{
    std::stringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

class ClassroomThreadedFrames : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile small = m_SavedProfile;
        small.screenWidth = kThreadedClassroomWidth;
        small.screenHeight = kThreadedClassroomHeight;
        SetDeviceProfile(small);
    }
    void TearDown() override
    {
        SetGfxDeviceClientBuilder(nullptr);
        SetDeviceProfile(m_SavedProfile);
    }

    // The player's run into the folder `name`, its device made by `initializeDevice`; its log in m_Log.
    int Play(const std::string& name, PlayerFrameHook frameHook = {}, bool (*initializeDevice)() = &InitializeGfxDevice)
    {
        AppShellPlayerFunctions player = MakeRealAppShellPlayerFunctions();
        player.initializeGfxDevice = initializeDevice;
        const std::string logPath = m_Folder / (name + ".log");
        const int status = RunPlayer({"player", "--data", RUVOV_DEFAULT_BUNDLE, "--frames",
                                      std::to_string(kThreadedClassroomFrames), "--log", logPath, "--write-frames",
                                      m_Folder / name, "-batchmode"},
                                     std::move(frameHook), player);
        m_Log = ReadThreadedClassroomFile(logPath);
        return status;
    }

    void ExpectThreadedFramesMatchDirect(int renderer)
    {
        ASSERT_EQ(Play("direct"), 0) << m_Log;
        // Every script object went with the player's stop.
        EXPECT_EQ(m_Log.find(kScriptObjectsStillHeld), std::string::npos) << m_Log;
        ASSERT_EQ(Play("threaded", {}, &InitializeThreadedClassroomDevice), 0) << m_Log;
        EXPECT_EQ(gThreadedClassroomRenderer, renderer);
        EXPECT_TRUE(gThreadedClassroomHasThread);
        EXPECT_NE(m_Log.find("GfxDevice: creating device client; threaded=1"), std::string::npos) << m_Log;
        for (const char* bad : {"Gfx command not handled", "OpenGLES error", "Unsupported", "An exception escaped",
                                kScriptObjectsStillHeld})
            EXPECT_EQ(m_Log.find(bad), std::string::npos) << bad << "\n" << m_Log;
        for (int frame = 0; frame < kThreadedClassroomFrames; ++frame)
        {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%05d.png", frame);
            const std::string direct = ReadThreadedClassroomFile(m_Folder / "direct" + name);
            ASSERT_FALSE(direct.empty()) << name;
            EXPECT_TRUE(direct == ReadThreadedClassroomFile(m_Folder / "threaded" + name)) << name << " differs";
        }
    }

    TempFolder m_Folder;
    DeviceProfile m_SavedProfile;
    std::string m_Log;
};

using ClassroomThreadedFramesGLES3 = ClassroomThreadedFrames;

TEST_F(ClassroomThreadedFrames, RenderThreadWritesTheDirectDevicesFrames)
{
    ExpectThreadedFramesMatchDirect(kGfxRendererOpenGLES20);
}

TEST_F(ClassroomThreadedFramesGLES3, RenderThreadWritesTheDirectDevicesFrames)
{
    ExpectThreadedFramesMatchDirect(kGfxRendererOpenGLES30);
}
// The render side stops at a word it cannot read; the frames after it are
// skipped with the device-lost line, and the run still ends.
TEST_F(ClassroomThreadedFrames, UnreadableCommandSkipsTheFramesInsteadOfHanging)
{
    ASSERT_EQ(Play("broken", &BreakThreadedClassroomStream, &InitializeThreadedClassroomDevice), 0) << m_Log;
    EXPECT_NE(m_Log.find("Gfx command not handled: 7 (Last command: "), std::string::npos) << m_Log;
    EXPECT_NE(m_Log.find("Skipped rendering frame because GfxDevice is in invalid state (device lost)"),
              std::string::npos)
        << m_Log;
    const auto written = std::distance(std::filesystem::directory_iterator(m_Folder / "broken"),
                                       std::filesystem::directory_iterator());
    EXPECT_GE(written, 4);
    EXPECT_LE(written, 5);
}
} // namespace
