/*
 * Keeps one connection per registered screen and takes the connections' surfaces through a frame.
 * Surfaces are built late: the size and buffer queries go through RuvovEnsureDisplayView, which
 * has RecreateSurface size and build the pieces and then blackens an OpenGL ES result.
 * StartFrameRendering must come before Present, and Present before TeardownRendering, because on
 * Metal the drawable is taken in the first, queued in the second and dropped in the third.
 * Resolution requests wait for the end of Present. When a screen comes or goes, the map changes
 * first and the scripts' list, whose positions are the display indexes, is rebuilt from it.
 */
#include "Classes/DisplayManager.h"

#include "Classes/AppShell.h"
#include "Classes/EngineEntryPoints.h"
#include "Classes/PlatformEventQueue.h"
#include "Classes/ShellDisplaySurfaces.h"
#include "Classes/ShellHost.h"
#include "Classes/ShellMetal.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/DisplaySurfaces.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Mono/CommonScriptClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingArrays.h"

#include <cstdio>

#include <list>

namespace
{
// The same number that InitSurfaceMTL writes into a Metal surface's api field.
constexpr int kMetalAPI = 4;

// A new surface shows black until something draws into it.
void ClearDisplayTarget(DisplayConnection& display)
{
    // Surface() is null on a Metal display, and Context() is null when no context could be made;
    // both leave here without an OpenGL ES call.
    RuvovDisplaySurfaceGLES* surface = display.Surface();
    if (!surface || !display.Context())
        return;
    // The clear has to run in the display's own context. The caller's context is saved first and
    // restored at the end, or later engine calls would land in this display's context.
    SavedContextGLES saved;
    RuvovMakeContextCurrentAndSave(saved, display.Context());
    gGL->BindFramebuffer(GL_FRAMEBUFFER, RenderFramebufferGLES(*surface));
    gGL->ClearColor(0, 0, 0, 1);
    gGL->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, 0);
    RuvovRestoreSavedContext(saved);
}

// The pieces in the order system, target, depth, engine records.
void RebuildSurfaceGLES(RuvovDisplaySurfaceGLES& s, bool system, bool target, bool depth)
{
    if (system)
        CreateSystemSurfaceGLES(s);
    if (target)
        CreateTargetSurfaceGLES(s);
    if (depth)
        CreateDepthBufferGLES(s);
    if (system || target)
        CreateEngineBuffersGLES(s);
}

// CreateEngineBuffersMTL looks at the target and depth textures to choose its records, so it has
// to run after the other three steps.
void RebuildSurfaceMTL(RuvovDisplaySurfaceMTL& s, bool system, bool target, bool depth)
{
    if (system)
        CreateSystemSurfaceMTL(s);
    if (target)
        CreateTargetSurfaceMTL(s);
    if (depth)
        CreateDepthBufferMTL(s);
    if (system || target)
        CreateEngineBuffersMTL(s);
}

void DestroySurface(RuvovDisplaySurfaceGLES& surface)
{
    // The scope lives until the function returns, so all four pieces are destroyed under it.
    GfxDeviceThreadOwnershipScope ownership;
    DestroySystemSurfaceGLES(surface);
    DestroyTargetSurfaceGLES(surface);
    DestroyDepthBufferGLES(surface);
    DestroyEngineBuffersGLES(surface);
}
} // namespace

HostScreen DeviceProfileScreen()
{
    const DeviceProfile& profile = GetDeviceProfile();
    return HostScreen{profile.screenWidth, profile.screenHeight};
}

HostScreen* ConnectTestScreen(int width, int height) { return DisplayManager::Instance().ConnectTestScreen(width, height); }

void DisconnectTestScreen() { DisplayManager::Instance().DisconnectTestScreen(); }

HostScreen* DisplayManager::ConnectTestScreen(int width, int height)
{
    // The element's address is the screen's handle and its key in m_Displays. A std::list keeps
    // that address when more screens are added; a vector could move its elements and break both.
    HostScreen* screen = &m_TestScreens.emplace_back(HostScreen{width, height});
    ScreenDidConnect(screen);
    return screen;
}

void DisplayManager::DisconnectTestScreen()
{
    // A disconnected screen stays in m_TestScreens, so the walk runs backwards past entries
    // without a connection. With A, B and C connected in turn and C already gone, this disconnects
    // B.
    for (auto screen = m_TestScreens.rbegin(); screen != m_TestScreens.rend(); ++screen)
        if (DisplayAvailable(&*screen))
        {
            ScreenDidDisconnect(&*screen);
            return;
        }
}

int DisplayIndexOf(const RuvovDisplaySurfaceBase& surface)
{
    // The match is by address, so the argument must be the very object a connection owns. A screen
    // whose surface is not made yet has a null SurfaceBase and cannot match.
    const std::vector<void*> screens = GetDisplayListScreens();
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (DisplayConnection* display = DisplayManager::Instance().Display(static_cast<HostScreen*>(screens[i]));
            display && display->SurfaceBase() == &surface)
            return int(i);
    return -1;
}

// Only the size is read now; the surface waits for InitRendering. The screen pointer is kept as
// well, so it must not be null and the screen must outlive the connection.
DisplayConnection::DisplayConnection(HostScreen* screen, PresentedFrameSink* frameSink)
    : m_Screen(screen), m_FrameSink(frameSink)
{
    m_ScreenWidth = float(screen->width);
    m_ScreenHeight = float(screen->height);
}

DisplayConnection::~DisplayConnection()
{
    if (m_SurfaceMTL)
        ShutdownSurfaceMTL(*m_SurfaceMTL);
    // InitRendering makes one kind of surface or the other, so a Metal connection is finished at
    // this point.
    if (!m_Surface)
        return;
    DestroySurface(*m_Surface);
    if (m_Context && m_Context->IsCurrent())
        ReleaseStretchProgramGLES(m_Surface->state->stretch);
    // The surface holds a plain pointer to the context, so it goes before the context does.
    m_Surface.reset();
    m_Context.reset();
}

void DisplayConnection::UpdateScreenSize()
{
    // Both sides must be positive before the view counts. A view of 1280 by 0 falls back to the
    // screen for width and height alike, so the two are not mixed from different sources.
    const bool viewSized = m_ViewWidth > 0 && m_ViewHeight > 0;
    m_ScreenWidth = float(viewSized ? m_ViewWidth : m_Screen->width);
    m_ScreenHeight = float(viewSized ? m_ViewHeight : m_Screen->height);
}

RuvovDisplaySurfaceBase* DisplayConnection::SurfaceBase() const
{
    // Null until InitRendering has run; Present and the manager's loops skip a display in that
    // state.
    if (m_SurfaceMTL)
        return m_SurfaceMTL.get();
    return m_Surface.get();
}

bool DisplayConnection::HasSystemSurface() const
{
    // CreateSystemSurfaceMTL sets colorFormat, and dropping the drawable leaves it set, so the
    // answer stays true between frames. A test of systemColorTexture would make
    // RuvovEnsureDisplayView rebuild a finished surface.
    if (m_SurfaceMTL)
        return m_SurfaceMTL->colorFormat != 0;
    return m_Surface && m_Surface->systemFramebuffer != 0;
}

void DisplayConnection::InitRendering()
{
    // Later calls keep the first surface, which lets RecreateSurface call this each time. The API
    // is therefore fixed for the connection's lifetime.
    if (m_Surface || m_SurfaceMTL)
        return;
    ShellHost* controller = GetShellHost();
    HeadlessContextGLES* main = controller ? controller->MainContext() : nullptr;
    // Without a shell host the API is 0 and there is no main context, and the code below still
    // makes an OpenGL ES record, with a null context.
    const int api = controller ? controller->RenderingAPI() : 0;
    if (api == kMetalAPI)
    {
        m_SurfaceMTL = std::make_unique<RuvovDisplaySurfaceMTL>();
        m_SurfaceMTL->frameSink = m_FrameSink;
        InitSurfaceMTL(*m_SurfaceMTL, RuvovGetMetalDevice());
        return;
    }
    m_Surface = std::make_unique<RuvovDisplaySurfaceGLES>();
    m_Surface->api = api;
    // The state is referenced, not owned. It carries the support flags, the engine callbacks and
    // the stretch program that this class reads.
    m_Surface->state = &GetDisplaySurfaceStateGLES();
    m_Surface->frameSink = m_FrameSink;
    if (main)
    {
        std::string error;
        // A failure is logged and the surface is kept with a null context, so users of Context()
        // have to test it.
        m_Context = HeadlessContextGLES::Create(main->MajorVersion(), error, main);
        if (!m_Context)
            LogPrintf("OpenGL ES context of a display: %s\n", error.c_str());
    }
    m_Surface->context = m_Context.get();
}

bool DisplayConnection::RecreateSurface(const RenderingSurfaceParams& params)
{
    // After this call SurfaceBase() is not null. The size is refreshed next, so that a view size
    // reported since the last build takes part in the comparisons.
    InitRendering();
    UpdateScreenSize();
    RuvovDisplaySurfaceBase& s = *SurfaceBase();
    const bool metal = m_SurfaceMTL != nullptr;
    // Where multisampling is unsupported, 0 is stored and the request is ignored. Counting it as a
    // change would rebuild the target on each call that asks for samples.
    const bool msaaSupported = metal || m_Surface->state->support.msaa;
    const bool sizeChanged = m_ScreenWidth != float(s.systemWidth) || m_ScreenHeight != float(s.systemHeight);
    const bool msaaChanged = msaaSupported && params.sampleCount != s.sampleCount;
    // The stored values still describe the last build. On a 1920 by 1080 system with a target of
    // that size, a request for 960 by 540 gives true and the same request again gives false. A
    // following -1 by -1 gives true, because it asks for the system size and 960 is not 1920.
    const bool both = (params.renderWidth > 0 && unsigned(params.renderWidth) != s.targetWidth) ||
                      (params.renderHeight > 0 && unsigned(params.renderHeight) != s.targetHeight) ||
                      (params.renderWidth <= 0 && s.targetWidth != s.systemWidth) ||
                      (params.renderHeight <= 0 && s.targetHeight != s.systemHeight) || sizeChanged;
    const bool rebuildTarget = both || msaaChanged || bool(s.useTextureCache) != params.useTextureCache;
    const bool rebuildDepth = both || msaaChanged || bool(s.depth24bit) != params.depth24bit;

    // The record is overwritten only once all the changes have been worked out, and before the
    // builders run, since they read their sizes and sample count from it.
    s.useTextureCache = params.useTextureCache;
    s.color32bit = params.color32bit;
    s.depth24bit = params.depth24bit;
    s.systemWidth = unsigned(m_ScreenWidth);
    s.systemHeight = unsigned(m_ScreenHeight);
    s.targetWidth = params.renderWidth > 0 ? unsigned(params.renderWidth) : s.systemWidth;
    s.targetHeight = params.renderHeight > 0 ? unsigned(params.renderHeight) : s.systemHeight;
    s.sampleCount = msaaSupported ? params.sampleCount : 0;

    // Between frames a Metal surface holds no drawable: its layer is set up again.
    const bool system = sizeChanged || (metal ? m_SurfaceMTL->systemColorTexture == nullptr : m_Surface->systemFramebuffer == 0);
    if (metal)
        RebuildSurfaceMTL(*m_SurfaceMTL, system, rebuildTarget, rebuildDepth);
    else
        RebuildSurfaceGLES(*m_Surface, system, rebuildTarget, rebuildDepth);
    // Reports a change of size only: a new sample count also rebuilds the target and the depth
    // buffer but answers false.
    return both;
}

void DisplayConnection::Present()
{
    RuvovDisplaySurfaceBase* surface = SurfaceBase();
    if (!surface)
        return;
    if (m_SurfaceMTL)
    {
        PreparePresentMTL(*m_SurfaceMTL);
        PresentMTL(*m_SurfaceMTL);
    }
    else
    {
        PreparePresentGLES(*m_Surface);
        PresentGLES(*m_Surface);
    }
    // The rebuild waits until the frame has been handed over, because it replaces the buffers that
    // frame was drawn into.
    if (!m_NeedRecreateSurface)
        return;
    RenderingSurfaceParams params;
    params.sampleCount = surface->sampleCount;
    params.renderWidth = int(m_RequestedWidth);
    params.renderHeight = int(m_RequestedHeight);
    params.color32bit = surface->color32bit;
    params.depth24bit = surface->depth24bit;
    params.useTextureCache = false; // this host has no texture cache
    RecreateSurface(params);
    m_NeedRecreateSurface = false;
    // The size really built replaces the request. Asking for 0 by 0 on a 1920 by 1080 screen reads
    // back as 1920 by 1080.
    m_RequestedWidth = float(surface->targetWidth);
    m_RequestedHeight = float(surface->targetHeight);
}

void DisplayConnection::RequestRenderingResolution(float width, float height)
{
    // A second request before the next Present replaces the first.
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_NeedRecreateSurface = true;
}

DisplayManager::DisplayManager(PresentedFrameSink* frameSink)
    : m_FrameSink(frameSink), m_MainScreen(DeviceProfileScreen())
{
    // The address of a member holds as long as the manager does. The pointer looked up next stays
    // good because ScreenDidDisconnect refuses to remove this entry.
    RegisterScreen(&m_MainScreen);
    m_MainDisplay = Display(&m_MainScreen);
}

void DisplayManager::RegisterScreen(HostScreen* screen)
{
    // Register a screen once: a second call for the same address destroys the earlier connection
    // with its surface, and pointers to it dangle.
    m_Displays[screen] = std::make_unique<DisplayConnection>(screen, m_FrameSink);
}

DisplayConnection* DisplayManager::Display(HostScreen* screen) const
{
    auto found = m_Displays.find(screen);
    return found == m_Displays.end() ? nullptr : found->second.get();
}

void DisplayManager::PrepareFrameRendering()
{
    if (m_MainDisplay && m_MainDisplay->SurfaceMTL())
    {
        PrepareFrameRenderingMTL(m_MainDisplay->SurfaceMTL());
        return;
    }
    // The main display's engine buffers become the back buffer.
    RuvovDisplaySurfaceGLES* surface = m_MainDisplay ? m_MainDisplay->Surface() : nullptr;
    if (!surface)
        return;
    // The records are passed anew on each call because RecreateSurface can replace them, and an
    // engine left with the old ones would draw into destroyed buffers.
    const DisplaySurfaceEngineGLES& engine = surface->state->engine;
    if (engine.setBackBuffer)
        engine.setBackBuffer(surface->api, surface->renderColorBuffer, surface->renderDepthBuffer);
}

// Nothing per display on OpenGL ES.
void DisplayManager::StartFrameRendering()
{
    for (const auto& [screen, display] : m_Displays)
        if (display.get() != m_MainDisplay && display->SurfaceMTL())
            StartFrameRenderingMTL(*display->SurfaceMTL());
    // The main display's drawable last: it stays the back buffer.
    if (m_MainDisplay && m_MainDisplay->SurfaceMTL())
        StartFrameRenderingMTL(*m_MainDisplay->SurfaceMTL());
}

void DisplayManager::TeardownRendering()
{
    if (!m_MainDisplay || !m_MainDisplay->SurfaceMTL())
        return;
    // PresentMTL needs the drawable that is dropped here, so Present has to come earlier. One
    // command buffer serves the displays, so it is committed once, after the loop.
    for (const auto& [screen, display] : m_Displays)
        if (display->SurfaceMTL())
            EndFrameRenderingMTL(*display->SurfaceMTL());
    TeardownRenderingMTL();
}

void DisplayManager::Present()
{
    // The main display last: its context stays current for the engine.
    for (const auto& [screen, display] : m_Displays)
        if (display.get() != m_MainDisplay && display->SurfaceBase())
            display->Present();
    if (m_MainDisplay && m_MainDisplay->SurfaceBase())
        m_MainDisplay->Present();
}

void DisplayManager::ScreenDidConnect(HostScreen* screen)
{
    RegisterScreen(screen);
    UpdateDisplayListInRuvov();
}

void DisplayManager::ScreenDidDisconnect(HostScreen* screen)
{
    DisplayConnection* display = Display(screen);
    if (display && display == m_MainDisplay)
        return; // the device's own screen stays
    // This must precede the erase, which destroys the records the engine may still be using. A
    // display whose surface was never made has none to give up.
    if (RuvovDisplaySurfaceBase* surface = display ? display->SurfaceBase() : nullptr)
        RuvovDisplayDisconnected(surface->renderColorBuffer, surface->renderDepthBuffer);
    // The engine has let go of the buffers: the connection goes at once.
    m_Displays.erase(screen);
    // Runs after the erase, so the rebuilt list leaves the screen out.
    UpdateDisplayListInRuvov();
}

void DisplayManager::UpdateDisplayListInRuvov()
{
    RuvovUpdateDisplayList();
}

void RuvovEnsureDisplayView(DisplayConnection& display)
{
    if (!display.HasView())
        display.CreateView();
    // Once the on-screen buffer exists, a query neither rebuilds nor clears, so it cannot wipe a
    // picture already drawn.
    if (display.HasSystemSurface())
        return;
    GfxDeviceThreadOwnershipScope ownership;
    RenderingSurfaceParams params;
    params.sampleCount = 0;
    // -1 takes the branch in RecreateSurface that gives the target the screen's own size.
    params.renderWidth = params.renderHeight = -1;
    params.color32bit = RuvovGetUse32bitDisplayBuffer();
    params.depth24bit = RuvovGetUse24bitDepthBuffer();
    display.RecreateSurface(params);
    ClearDisplayTarget(display);
    // Whichever context the rebuild left current, the main display's is made current before
    // returning, as the engine draws there. On Metal there is no context and this is skipped.
    if (DisplayConnection* main = DisplayManager::Instance().MainDisplay(); main && main->Context())
    {
        std::string error;
        main->Context()->MakeCurrent(error);
    }
}

int RuvovGetDisplayCount() { return int(DisplayManager::Instance().DisplayCount()); }

bool RuvovDisplayAvailable(void* screen)
{
    return DisplayManager::Instance().DisplayAvailable(static_cast<HostScreen*>(screen));
}

void RuvovGetDisplaySystemResolution(void* screen, int* width, int* height)
{
    DisplayConnection* display = DisplayManager::Instance().Display(static_cast<HostScreen*>(screen));
    // Asking for the size can therefore create buffers. A handle without a connection gives 0 by
    // 0, and either output pointer may be null.
    if (display)
        RuvovEnsureDisplayView(*display);
    const RuvovDisplaySurfaceBase* surface = display ? display->SurfaceBase() : nullptr;
    if (width)
        *width = surface ? int(surface->systemWidth) : 0;
    if (height)
        *height = surface ? int(surface->systemHeight) : 0;
}

void RuvovGetDisplayRenderingBuffers(void* screen, void** colorBuffer, void** depthBuffer)
{
    // The buffers handed out last until the surface is next rebuilt, so they have to be fetched
    // again after a change of resolution.
    DisplayConnection* display = DisplayManager::Instance().Display(static_cast<HostScreen*>(screen));
    if (display)
        RuvovEnsureDisplayView(*display);
    const RuvovDisplaySurfaceBase* surface = display ? display->SurfaceBase() : nullptr;
    if (colorBuffer)
        *colorBuffer = surface ? surface->renderColorBuffer : nullptr;
    if (depthBuffer)
        *depthBuffer = surface ? surface->renderDepthBuffer : nullptr;
}

void RuvovSetDisplayRenderingResolution(void* screen, int width, int height)
{
    DisplayManager& manager = DisplayManager::Instance();
    DisplayConnection* display = manager.Display(static_cast<HostScreen*>(screen));
    if (!display)
        return;
    RuvovEnsureDisplayView(*display);
    if (display == manager.MainDisplay())
        RuvovRequestRenderingResolution(unsigned(width), unsigned(height));
    else
        display->RequestRenderingResolution(float(width), float(height));
}

std::vector<void*> GetDisplayListScreens()
{
    // The order comes from m_TestScreens and not from the map, which sorts by address. With A and
    // B connected the list is main, A, B; once A goes, B moves from index 2 to index 1.
    DisplayManager& manager = DisplayManager::Instance();
    std::vector<void*> screens;
    if (manager.MainDisplay())
        screens.push_back(manager.MainDisplay()->Screen());
    for (HostScreen& screen : manager.TestScreens())
        if (manager.DisplayAvailable(&screen))
            screens.push_back(&screen);
    return screens;
}

void RuvovUpdateDisplayList()
{
    // Queued ahead of the scripting checks, so the event is raised even when there is no script
    // runtime to receive a list.
    QueueDisplaysUpdatedEvent();
    MonoManager* mono = GetMonoManagerIfExists();
    if (!mono || !mono->GetCommonClasses().displayRecreateDisplayList.method)
        return;
    const std::vector<void*> screens = GetDisplayListScreens();
    ScriptingArrayRef array = CreateScriptingArray(mono->GetCommonClasses().intPtr, sizeof(void*), unsigned(screens.size()));
    if (!array)
        return;
    // Each element is the raw HostScreen address, the same handle the queries above cast back.
    for (size_t i = 0; i < screens.size(); ++i)
        *static_cast<void**>(GetScriptingArrayElementPtr(array.Get(), int(i), sizeof(void*))) = screens[i];
    ScriptingInvocation invocation(mono->GetCommonClasses().displayRecreateDisplayList);
    invocation.arguments.AddArray(array.Get());
    invocation.Invoke();
}

bool RuvovGetDisplayRenderTarget(int index, DisplayRenderTarget& target)
{
    const std::vector<void*> screens = GetDisplayListScreens();
    DisplayManager& manager = DisplayManager::Instance();
    // With two screens listed only index 1 passes; 0, 2 and -1 give null. The range test comes
    // first and keeps the vector access in bounds.
    DisplayConnection* display =
        index > 0 && index < int(screens.size()) ? manager.Display(static_cast<HostScreen*>(screens[std::size_t(index)]))
                                                 : nullptr;
    if (!display || display == manager.MainDisplay())
        return false;
    RuvovEnsureDisplayView(*display);
    const RuvovDisplaySurfaceBase* surface = display->SurfaceBase();
    if (!surface || !surface->renderColorBuffer)
        return false;
    // Metal's records are the device's own surfaces; OpenGL ES records are
    // the shell's, over which the device makes its own.
    const bool metal = display->SurfaceMTL() != nullptr;
    target.color = metal ? surface->renderColorBuffer : RuvovEngineSurfaceOfExternalGLES(surface->renderColorBuffer);
    target.depth = metal ? surface->renderDepthBuffer : RuvovEngineSurfaceOfExternalGLES(surface->renderDepthBuffer);
    target.width = int(surface->targetWidth);
    target.height = int(surface->targetHeight);
    // Only colour decides the answer, so depth can be null when this returns true.
    return target.color != nullptr;
}

void InstallDisplaySurfaceProvider(bool install)
{
    // The provider is handed over by address, so it has to outlive this call. It is filled on the
    // first call, whether that one installs or removes it.
    static const DisplaySurfaceProvider kProvider = [] {
        DisplaySurfaceProvider provider;
        provider.getRenderingResolution = &RuvovGetDisplaySystemResolution;
        provider.getRenderingBuffers = &RuvovGetDisplayRenderingBuffers;
        provider.setRenderingResolution = &RuvovSetDisplayRenderingResolution;
        // Counts the listed screens, so the count agrees with the indexes getDisplaySurface
        // accepts.
        provider.displayCount = [] { return int(GetDisplayListScreens().size()); };
        provider.getDisplaySurface = &RuvovGetDisplayRenderTarget;
        return provider;
    }();
    SetDisplaySurfaceProvider(install ? &kProvider : nullptr);
}
