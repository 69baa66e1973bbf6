#pragma once
// The application delegate: turns the life-cycle events into engine calls
// (start-up, pause, focus, shutdown), chooses the rendering API, owns the
// main display and the display link, runs the frame step, and republishes
// application events as notifications for plug-ins. Main thread only.
#include "Classes/AppShell.h"
#include "Classes/RenderPluginDelegate.h"
#include "Classes/RuvovView.h"
#include "Classes/RuvovViewController.h"
#include "Classes/ShellHost.h"
#include "Classes/ShellListeners.h"
#include "Classes/SplashScreen.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/Views/ViewControllers.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ApplicationRunHooks;
class DisplayConnection;
class PresentedFrameSink;
class HeadlessContextGLES;

class RuvovAppController : public ApplicationDelegate, public ShellHost
{
public:
    RuvovAppController();
    ~RuvovAppController() override;

    bool DidFinishLaunching(const LaunchOptions& options) override;
    void DidBecomeActive() override;
    void WillResignActive() override;
    void DidEnterBackground() override;
    void WillEnterForeground() override;
    void DidReceiveMemoryWarning() override;
    void WillTerminate() override;
    void StartRuvov();
    int SupportedInterfaceOrientations() const { return 30; }

    // Notifications from the system: posted for plug-ins, then handed to the engine's stores.
    void DidReceiveLocalNotification(const std::string& notification);
    void DidReceiveRemoteNotification(const std::string& payload);
    void DidRegisterForRemoteNotifications(const std::string& deviceToken);
    void DidFailToRegisterForRemoteNotifications(const std::string& error);
    bool OpenURL(const std::string* url, const std::string* sourceApplication, const std::string* annotation);

    // Hooks for subclasses.
    virtual void PreStartRuvov() {}
    virtual void ShouldAttachRenderDelegate() {}

    // Rendering: API choice, display link, frame step, the engine's callbacks.
    void SelectRenderingAPI();
    int RenderingAPI() const override;
    void CreateDisplayLink();
    void RepaintDisplayLink();
    void Repaint();
    // The main surface follows the screen manager's requested rendering
    // size (the main view's part): rebuilt when it differs from the target.
    void RecreateGLESSurfaceIfNeeded();
    void CallbackGfxInited() override;
    void CallbackPresent(const void* frameRecord) override;
    void CallbackFramerateChange(int framesPerSecond) override;
    // One frame: input, frame preparation, one engine frame (resigning:
    // without the pause test), teardown; counts the frame.
    void FrameStep(bool resigning) override;
    // A frame rendered but not shown (after the surface is made again): not
    // counted, and skipped while paused.
    void HiddenFrameStep() override;
    // The present callback reads the frame state below; a render thread runs
    // it after the frame that asked for it. Changes to that state wait until
    // every present asked for so far has run.
    void WaitForIssuedPresents();
    bool Paused() const;
    void SetPaused(bool paused);

    // The view hierarchy: the engine's view under the root controller, the
    // splash screen over both until the first level is loaded.
    void CreateViewHierarchy();
    RuvovView* InitRuvovView();
    std::optional<ViewControllerKind> CreateRootViewController();
    void TransitionToViewController(std::optional<ViewControllerKind> controller);
    // Before every frame: follows the engine's requested orientation.
    void CheckOrientationRequest();
    void OrientRuvov(int orientation);
    void OnForcedOrientation(int orientation);
    void UpdateOrientationFromController();
    void ShowGameUI();
    void ReleaseViewHierarchy();

    RuvovView* View() const override { return m_View.get(); }
    std::optional<ViewControllerKind> RootController() const;
    RuvovViewControllerBase* RootViewController() const { return m_RootController.get(); }
    bool AutorotatingControllerActive() const { return m_OrientationCheck.AutorotatingControllerActive(); }
    bool SplashScreenShown() const;
    const SplashScreenController* SplashController() const { return m_Splash.Splash(); }
    bool ActivityIndicatorShown() const;
    // The host window's interface orientation.
    int StatusBarOrientation() const;

    DisplayConnection* MainDisplay() const override { return m_MainDisplay; }
    // Launching takes the display manager's main display; tests attach one.
    void AttachMainDisplay(DisplayConnection* display) { m_MainDisplay = display; }
    HeadlessContextGLES* MainContext() const override { return m_MainContext.get(); }
    RenderPluginDelegate* GetRenderDelegate() const override { return m_RenderDelegate; }
    void SetRenderDelegate(RenderPluginDelegate* delegate) { m_RenderDelegate = delegate; }
    int GetDisplayLinkTimer() const { return m_DisplayLink; }
    int GetFrameInterval() const { return m_FrameInterval; }

    // The number of frames to run before terminating; negative: no limit.
    void SetFrameLimit(int frames) { m_FrameLimit = frames; }
    int GetFramesRun() const { return m_FramesRun; }
    // The frame step's count; the last allowed frame asks for termination.
    void CountFrame();
    // Once the limit's frames have run, no frame of the player loop runs,
    // shown or not.
    bool FrameLimitReached() const { return m_FrameLimit >= 0 && m_FramesRun >= m_FrameLimit; }

    // The engine's player functions the controller drives the engine
    // through (the real ones unless the run gives others).
    void SetPlayerFunctions(const AppShellPlayerFunctions& functions) { m_PlayerFunctions = functions; }
    const AppShellPlayerFunctions& PlayerFunctions() const override { return m_PlayerFunctions; }

    // The bundle folder launching starts the engine in.
    void SetBundlePath(const std::string& path) { m_BundlePath = path; }
    // What the run adds to the frames (ApplicationRunHooks.h); null: nothing.
    void SetRunHooks(ApplicationRunHooks* hooks) { m_RunHooks = hooks; }
    // Where the displays' presented frames go; handed to the display
    // manager at launch; null: frames are only counted.
    void SetFrameSink(PresentedFrameSink* sink) { m_FrameSink = sink; }

    const AppControllerState& State() const override { return m_State; }

protected:
    // The Metal probe finds the framework's device (only with its stand-in
    // switched on); an OpenGL ES probe makes the main context.
    virtual bool ProbeRenderingAPI(int api);

    AppControllerState m_State;

private:
    // A display-link tick: the settable clock moves one step, the host
    // device's events arrive, then the repaint.
    void DisplayFrame();

    // Before the other members, so the controller is the host while they are made and destroyed.
    ShellHostRegistration m_HostRegistration;
    std::string m_BundlePath;
    AppShellPlayerFunctions m_PlayerFunctions = MakeRealAppShellPlayerFunctions();
    ApplicationRunHooks* m_RunHooks = nullptr;
    PresentedFrameSink* m_FrameSink = nullptr;
    DisplayConnection* m_MainDisplay = nullptr;
    std::unique_ptr<RuvovView> m_View;
    std::unique_ptr<RuvovViewControllerBase> m_RootController;
    SplashScreenPresenter m_Splash;
    OrientationRequestCheck m_OrientationCheck;
    std::unique_ptr<HeadlessContextGLES> m_MainContext;
    RenderPluginDelegate* m_RenderDelegate = nullptr;
    int m_SelectedAPI = 0;
    int m_DisplayLink = 0;
    int m_FrameInterval = 0;
    int m_FrameLimit = -1;
    int m_FramesRun = 0;
};

// The running controller; null outside the application.
RuvovAppController* GetAppController();

// What the rendering-API choice looks at. The candidates, in order: Metal
// (from system 8.0), OpenGL ES 3 (from system 7.0, when the engine has its
// device), OpenGL ES 2; "targetIOSGraphics" -1 allows all, else the APIs
// up to it. The first allowed candidate whose probe succeeds; 0 when none.
struct RenderingAPICandidates
{
    bool iOS70OrNewer = true;
    bool iOS80OrNewer = true;
    bool hasGLES3Device = true;
    int targetIOSGraphics = -1;
};
int ChooseRenderingAPI(const RenderingAPICandidates& facts, const std::function<bool(int api)>& probe);

// The interval rules of the display link (60 Hz display frames per engine frame).
int DisplayLinkIntervalForTargetFrameRate(int targetFrameRate);
int DisplayLinkIntervalForFramerateChange(int framesPerSecond);

