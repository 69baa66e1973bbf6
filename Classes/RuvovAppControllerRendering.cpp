// The controller's rendering side: the API choice, the display link, the
// frame step and the callbacks of the engine's graphics devices.
#include "Classes/AppShell.h"
#include "Classes/DisplayManager.h"
#include "Classes/EngineEntryPoints.h"
#include "Classes/RuvovAppController.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Player/PlayerStartup.h"

#include <algorithm>

namespace
{
constexpr int kAPIGLES2 = 2, kAPIGLES3 = 3, kAPIMetal = 4;

struct Candidate
{
    int api;
    bool (*eligible)();
};

// This host has no Metal; OpenGL ES 3 needs the system version and the
// engine's OpenGL ES 3 device.
const Candidate kCandidates[] = {
    {kAPIMetal, [] { return IsIOS80OrNewer; }},
    {kAPIGLES3, [] { return IsIOS70OrNewer && HasRealGfxDeviceFactory(kGfxRendererOpenGLES30); }},
    {kAPIGLES2, [] { return true; }},
};
} // namespace

int DisplayLinkIntervalForTargetFrameRate(int targetFrameRate)
{
    const int fps = targetFrameRate <= 0 ? 30 : std::min(targetFrameRate, 60);
    return int(60.0 / fps);
}

int DisplayLinkIntervalForFramerateChange(int framesPerSecond)
{
    if (framesPerSecond < 1)
        return 1;
    return std::max(1, int(60.0 / framesPerSecond));
}

bool RuvovAppController::ProbeGLES(int api)
{
    std::string error;
    m_MainContext = HeadlessContextGLES::Create(api, error);
    return m_MainContext != nullptr;
}

void RuvovAppController::SelectRenderingAPI()
{
    if (m_SelectedAPI != 0)
        AppShellAssertionFailed("[RuvovAppController selectRenderingApi] called twice");
    for (const Candidate& candidate : kCandidates)
    {
        if (!candidate.eligible() || !RuvovIsGLESVersionAllowed(candidate.api))
            continue;
        const bool probed = candidate.api == kAPIMetal ? false : ProbeGLES(candidate.api);
        if (probed)
        {
            m_SelectedAPI = candidate.api;
            return;
        }
    }
}

int RuvovAppController::RenderingAPI() const
{
    if (m_SelectedAPI == 0)
        AppShellAssertionFailed("[RuvovAppController renderingAPI] called before [RuvovAppController selectRenderingApi]");
    return m_SelectedAPI;
}

void RuvovAppController::CreateDisplayLink()
{
    const int interval = DisplayLinkIntervalForTargetFrameRate(GetTargetFrameRate());
    if (interval < 1)
        AppShellAssertionFailed("animationFrameInterval >= 1");
    m_FrameInterval = interval;
    // Headless, a tick follows the last frame at once; the interval paces the clock.
    m_DisplayLink = GetMainRunLoop().AddTimer(0, [this] { RepaintDisplayLink(); });
}

void RuvovAppController::CallbackFramerateChange(int framesPerSecond)
{
    m_FrameInterval = DisplayLinkIntervalForFramerateChange(framesPerSecond);
}

void RuvovAppController::RepaintDisplayLink()
{
    RunLoop& loop = GetMainRunLoop();
    loop.SetTimerPaused(m_DisplayLink, true);
    loop.Post([this] {
        if (!DidResignActive)
        {
            AdvanceManualTimeSinceStartup(m_FrameInterval / 60.0);
            Repaint();
        }
        GetMainRunLoop().SetTimerPaused(m_DisplayLink, false);
    });
}

void RuvovAppController::Repaint()
{
    if (!AppShellIsPaused())
        AppShellFrameStep(false);
}

void AppShellFrameStep(bool resigning)
{
    AppShellProcessInput();
    DisplayManager::Instance().PrepareFrameRendering();
    RuvovAppController* controller = GetAppController();
    if (resigning)
        AppShellPlayerLoopUnpaused();
    else
    {
        // Counted first: a frame that ends the shell still counts.
        if (controller)
            controller->CountFrame();
        AppShellPlayerLoop();
    }
    DisplayManager::Instance().TeardownRendering();
}

void RuvovAppController::CountFrame()
{
    ++m_FramesRun;
    if (m_FrameLimit >= 0 && m_FramesRun >= m_FrameLimit)
        RequestApplicationTerminate();
}

void RuvovAppController::CallbackPresent(const void*)
{
    if (SkipPresent || DidResignActive)
        return;
    DisplayManager::Instance().Present();
}

void RuvovAppController::CallbackGfxInited()
{
    InitRenderingGLES(RenderingAPI(), &RuvovQueryGLExtension);
    RenderingInitialized = true;
    ShouldAttachRenderDelegate();
    if (m_RenderDelegate)
        m_RenderDelegate->MainDisplayInited(m_MainDisplay->Surface());
    RenderingSurfaceParams params;
    params.sampleCount = RuvovGetDesiredMSAASampleCount(0);
    params.renderWidth = params.renderHeight = -1;
    params.color32bit = RuvovGetUse32bitDisplayBuffer();
    params.depth24bit = RuvovGetUse24bitDepthBuffer();
    m_MainDisplay->RecreateSurface(params);
    m_MainDisplay->Surface()->allowScreenshot = 1;
    // The engine's first frame finds its framebuffer bound.
    DisplayManager::Instance().PrepareFrameRendering();
}

bool RuvovAppController::Paused() const { return AppShellIsPaused(); }

void RuvovAppController::SetPaused(bool paused) { AppShellSetPause(paused); }
