#pragma once
// The displays: one DisplayConnection per connected screen, holding its
// rendering surface. The manager decides when a surface's pieces are
// rebuilt, runs the frame steps over every display, and follows screens
// being connected and disconnected. The main screen's connection is the
// main display. Main thread only.
#include "Classes/DisplaySurfaceMTL.h"
#include "Platform/Application/DisplaySurfaces.h"
#include "Platform/GLES/DisplaySurfaceGLES.h"

#include <list>
#include <map>
#include <memory>
#include <vector>

class HeadlessContextGLES;

// A screen of this host: its pixel size. Handles are the records' addresses.
struct HostScreen
{
    int width = 0;
    int height = 0;
};
// The device's own screen: the device profile's size.
HostScreen DeviceProfileScreen();

struct RenderingSurfaceParams
{
    int sampleCount = 0;
    int renderWidth = 0;  // 0 or less: the screen's width
    int renderHeight = 0; // likewise
    bool color32bit = true;
    bool depth24bit = true;
    bool useTextureCache = false;
};

class DisplayConnection
{
public:
    // Its surfaces present to the sink (null: frames are only counted).
    explicit DisplayConnection(HostScreen* screen, PresentedFrameSink* frameSink = nullptr);
    ~DisplayConnection();

    HostScreen* Screen() const { return m_Screen; }
    bool HasView() const { return m_HasView; }
    void CreateView() { m_HasView = true; UpdateScreenSize(); }
    // The screen's size, or the view's pixel size once the view reports one.
    void UpdateScreenSize();
    void SetViewPixelSize(int width, int height)
    {
        m_ViewWidth = width;
        m_ViewHeight = height;
    }
    float ScreenWidth() const { return m_ScreenWidth; }
    float ScreenHeight() const { return m_ScreenHeight; }

    // A surface record for the selected API: on OpenGL ES with a context
    // sharing the main one, on Metal with the shell's device.
    void InitRendering();
    RuvovDisplaySurfaceGLES* Surface() const { return m_Surface.get(); }
    RuvovDisplaySurfaceMTL* SurfaceMTL() const { return m_SurfaceMTL.get(); }
    // Whichever of the two exists.
    RuvovDisplaySurfaceBase* SurfaceBase() const;
    // The on-screen buffer is made (the framebuffer, or the layer's drawable size).
    bool HasSystemSurface() const;
    HeadlessContextGLES* Context() const { return m_Context.get(); }
    // Rebuilds what the parameters change; answers whether the target and
    // the depth buffer were rebuilt together.
    bool RecreateSurface(const RenderingSurfaceParams& params);
    void Present();
    // Applied after the next present.
    void RequestRenderingResolution(float width, float height);
    bool NeedRecreateSurface() const { return m_NeedRecreateSurface; }
    float RequestedRenderingWidth() const { return m_RequestedWidth; }
    float RequestedRenderingHeight() const { return m_RequestedHeight; }

private:
    HostScreen* m_Screen;
    PresentedFrameSink* m_FrameSink;
    bool m_HasView = false;
    float m_ScreenWidth = 0, m_ScreenHeight = 0;
    int m_ViewWidth = 0, m_ViewHeight = 0;
    bool m_NeedRecreateSurface = false;
    float m_RequestedWidth = -1, m_RequestedHeight = -1;
    std::unique_ptr<HeadlessContextGLES> m_Context;
    std::unique_ptr<RuvovDisplaySurfaceGLES> m_Surface;
    std::unique_ptr<RuvovDisplaySurfaceMTL> m_SurfaceMTL;
};

class DisplayManager
{
public:
    // Creates the instance, whose displays present to the sink (null: frames
    // are only counted); a second call is a shell assertion. The shell's
    // services keep it, so their stop ends it.
    static void Initialize(PresentedFrameSink* frameSink = nullptr);
    static DisplayManager& Instance();
    // Tests and shutdown: the instance and every connection go.
    static void Destroy();

    void RegisterScreen(HostScreen* screen);
    // The device's own screen, at the device profile's size when the manager
    // was made; its display is the main display.
    HostScreen* MainScreen() { return &m_MainScreen; }
    size_t DisplayCount() const { return m_Displays.size(); }
    DisplayConnection* MainDisplay() const { return m_MainDisplay; }
    DisplayConnection* Display(HostScreen* screen) const;
    bool DisplayAvailable(HostScreen* screen) const { return Display(screen) != nullptr; }
    template <typename F> void EnumerateDisplaysWithSurface(F&& f) const
    {
        for (const auto& [screen, display] : m_Displays)
            if (display->SurfaceBase())
                f(*display);
    }

    void PrepareFrameRendering();
    void StartFrameRendering();
    void TeardownRendering();
    void Present();

    void ScreenDidConnect(HostScreen* screen);
    // The engine lets go of the display's buffers, then its connection goes.
    // The main screen stays; a screen not registered changes nothing but the list.
    void ScreenDidDisconnect(HostScreen* screen);
    // The engine's list of displays is rebuilt (the script event fires next frame).
    void UpdateDisplayListInRuvov();

    // A second screen of that size, owned by the manager (ConnectTestScreen below).
    HostScreen* ConnectTestScreen(int width, int height);
    void DisconnectTestScreen();
    // In the order they were connected.
    std::list<HostScreen>& TestScreens() { return m_TestScreens; }

private:
    explicit DisplayManager(PresentedFrameSink* frameSink);
    PresentedFrameSink* m_FrameSink;
    HostScreen m_MainScreen;             // before the displays: they point at the screens
    std::list<HostScreen> m_TestScreens;
    std::map<HostScreen*, std::unique_ptr<DisplayConnection>> m_Displays;
    DisplayConnection* m_MainDisplay = nullptr;
};

// The engine's display queries, by screen handle (a HostScreen address from
// the engine's display list). Each first makes sure the display has a view
// and a surface of its screen's size.
void RuvovEnsureDisplayView(DisplayConnection& display);
int RuvovGetDisplayCount();
bool RuvovDisplayAvailable(void* screen);
void RuvovGetDisplaySystemResolution(void* screen, int* width, int* height);
void RuvovGetDisplayRenderingBuffers(void* screen, void** colorBuffer, void** depthBuffer);
// The main screen's request goes to the screen manager; another screen's
// is applied after its next present.
void RuvovSetDisplayRenderingResolution(void* screen, int width, int height);
// Rebuilds the scripts' display list from the registered screens, in order,
// and raises the displays-updated event for the next frame.
void RuvovUpdateDisplayList();
// The handles the display list holds, the main screen first.
std::vector<void*> GetDisplayListScreens();
// What a camera targeting display `index` (not the main one) draws into;
// false for the main display, one not listed, or one without buffers.
bool RuvovGetDisplayRenderTarget(int index, DisplayRenderTarget& target);
// Installs the queries as the platform's display surfaces; null-safe.
void InstallDisplaySurfaceProvider(bool install);

// Tests and recorded input: connects a second screen of that size
// (registered, no surface yet), and disconnects the one connected last
// that is still there (nothing when none is).
HostScreen* ConnectTestScreen(int width, int height);
void DisconnectTestScreen();
// The surface's display in the engine's display list (0 the main one); -1 for none.
int DisplayIndexOf(const RuvovDisplaySurfaceBase& surface);
