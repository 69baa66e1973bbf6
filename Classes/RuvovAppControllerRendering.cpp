// The controller's rendering side: the API choice, the display link, the
// frame step and the callbacks of the engine's graphics devices.
#include "Classes/AppShell.h"
#include "Classes/ApplicationRunHooks.h"
#include "Classes/DisplayManager.h"
#include "Classes/EngineEntryPoints.h"
#include "Classes/RuvovAppController.h"
#include "Classes/ShellDisplaySurfaces.h"
#include "Classes/ShellMetal.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Platform/Metal/MetalObject.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"
#include "Runtime/Player/PlayerStartup.h"

#include <algorithm>
#include <functional>

namespace
{
constexpr int kAPIGLES2 = 2, kAPIGLES3 = 3, kAPIMetal = 4;

// One frame's shell steps around the given player-loop step.
template <class Loop>
void RunShellFrame(const AppShellPlayerFunctions& player, ApplicationRunHooks* hooks, Loop&& loop)
{
    AppShellProcessInput(player, hooks);
    DisplayManager::Instance().PrepareFrameRendering();
    loop();
    DisplayManager::Instance().TeardownRendering();
}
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

int ChooseRenderingAPI(const RenderingAPICandidates& facts, const std::function<bool(int api)>& probe)
{
    struct Row
    {
        int api;
        bool eligible;
    };
    const Row rows[] = {
        {kAPIMetal, facts.iOS80OrNewer},
        {kAPIGLES3, facts.iOS70OrNewer && facts.hasGLES3Device},
        {kAPIGLES2, true},
    };
    for (const Row& row : rows)
    {
        const bool allowed = facts.targetIOSGraphics == -1 || facts.targetIOSGraphics >= row.api;
        if (row.eligible && allowed && probe(row.api))
            return row.api;
    }
    return 0;
}

bool RuvovAppController::ProbeRenderingAPI(int api)
{
    if (api == kAPIMetal)
        return ProbeMetalRenderingAPI();
    std::string error;
    m_MainContext = HeadlessContextGLES::Create(api, error);
    return m_MainContext != nullptr;
}

void RuvovAppController::SelectRenderingAPI()
{
    if (m_SelectedAPI != 0)
        AppShellAssertionFailed("[RuvovAppController selectRenderingApi] called twice");
    RenderingAPICandidates facts;
    const SystemVersionFlags system = GetSystemVersionFlags();
    facts.iOS70OrNewer = system.IsIOS70OrNewer;
    facts.iOS80OrNewer = system.IsIOS80OrNewer;
    facts.hasGLES3Device = HasRealGfxDeviceFactory(kGfxRendererOpenGLES30);
    facts.targetIOSGraphics = RuvovGetTargetIOSGraphics();
    m_SelectedAPI = ChooseRenderingAPI(facts, [this](int api) { return ProbeRenderingAPI(api); });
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
        if (!m_State.didResignActive)
            DisplayFrame();
        // A frame runs in its own autorelease pool, as a turn of the system's
        // run loop does: its command buffer, encoders and drawable go with it.
        DrainMetalAutoreleasePool();
        GetMainRunLoop().SetTimerPaused(m_DisplayLink, false);
    });
}

void RuvovAppController::DisplayFrame()
{
    // Before the display link exists its interval is the one it will have.
    const int interval = m_FrameInterval > 0 ? m_FrameInterval : DisplayLinkIntervalForTargetFrameRate(GetTargetFrameRate());
    AdvanceManualTimeSinceStartup(interval / 60.0);
    if (m_RunHooks)
        m_RunHooks->DeviceEvents();
    Repaint();
}

void RuvovAppController::RecreateGLESSurfaceIfNeeded()
{
    if (m_State.renderingInitialized && InitRuvovView())
        m_View->RecreateGLESSurfaceIfNeeded();
}

void RuvovAppController::Repaint()
{
    CheckOrientationRequest();
    RecreateGLESSurfaceIfNeeded();
    if (!Paused())
        FrameStep(false);
}

void RuvovAppController::FrameStep(bool resigning)
{
    if (!resigning && FrameLimitReached())
        return;
    if (resigning)
    {
        RunShellFrame(m_PlayerFunctions, m_RunHooks, [this] { AppShellPlayerLoopUnpaused(m_PlayerFunctions); });
        return;
    }
    RunShellFrame(m_PlayerFunctions, m_RunHooks, [this] {
        // Counted first: a frame that ends the shell still counts.
        CountFrame();
        AppShellPlayerLoop(m_PlayerFunctions);
    });
}

void RuvovAppController::HiddenFrameStep()
{
    if (Paused() || FrameLimitReached())
        return;
    WaitForIssuedPresents();
    m_State.skipPresent = true;
    RunShellFrame(m_PlayerFunctions, m_RunHooks, [this] { AppShellPlayerLoop(m_PlayerFunctions); });
    WaitForIssuedPresents();
    m_State.skipPresent = false;
}

void RuvovAppController::WaitForIssuedPresents()
{
    // Without a render thread the fence is passed at once.
    if (GfxDevice* device = GetGfxDevice())
        device->WaitOnCPUFence(device->InsertCPUFence());
}

void RuvovAppController::CountFrame()
{
    ++m_FramesRun;
    if (FrameLimitReached())
        RequestApplicationTerminate();
}

void RuvovAppController::CallbackPresent(const void*)
{
    if (m_State.skipPresent || m_State.didResignActive)
        return;
    DisplayManager::Instance().Present();
}

void RuvovAppController::CallbackGfxInited()
{
    // The display's buffers are made here, with the context, even while a
    // render thread drives the device.
    GfxDeviceThreadOwnershipScope ownership;
    if (RenderingAPI() != kAPIMetal)
        InitRenderingGLES(GetDisplaySurfaceStateGLES(), RenderingAPI(), &RuvovQueryGLExtension);
    m_State.renderingInitialized = true;
    ShouldAttachRenderDelegate();
    if (m_RenderDelegate)
        m_RenderDelegate->MainDisplayInited(m_MainDisplay->SurfaceBase());
    RenderingSurfaceParams params;
    params.sampleCount = RuvovGetDesiredMSAASampleCount(0);
    params.renderWidth = params.renderHeight = -1;
    params.color32bit = RuvovGetUse32bitDisplayBuffer();
    params.depth24bit = RuvovGetUse24bitDepthBuffer();
    if (InitRuvovView())
        m_View->OnUpdateSurfaceSize(m_View->Bounds()); // the main view's first layout
    m_MainDisplay->RecreateSurface(params);
    RuvovDisplaySurfaceBase* surface = m_MainDisplay->SurfaceBase();
    surface->allowScreenshot = 1;
    // The engine's first frame finds its framebuffer bound, at its size
    // (the rendering size asked for at start-up, when that differs).
    RuvovSetMainBackBuffer(surface->renderColorBuffer, surface->renderDepthBuffer);
    RecreateGLESSurfaceIfNeeded();
}

bool RuvovAppController::Paused() const { return AppShellIsPaused(m_PlayerFunctions); }

void RuvovAppController::SetPaused(bool paused) { AppShellSetPause(m_PlayerFunctions, paused); }
