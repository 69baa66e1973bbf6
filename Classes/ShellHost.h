#pragma once
// What the shell's lower parts ask of the running application: the engine's
// entry points, the displays, the frame writer and the engine's view call up
// through this interface, never into the application controller itself.
// The controller is the one host, registered in the shell's services for its
// lifetime; the view is handed it at construction. Main thread only.
struct AppShellPlayerFunctions;
class DisplayConnection;
class HeadlessContextGLES;
class RenderPluginDelegate;
class RuvovView;

// How far the application's life cycle has come.
struct AppControllerState
{
    bool renderingInitialized = false; // the graphics device is up
    bool appReady = false;             // the first level shows
    bool skipPresent = false;          // the frame running is not shown
    bool didResignActive = false;
    bool startScheduled = false;       // the engine's start waits for the run loop
};

class ShellHost
{
public:
    virtual const AppControllerState& State() const = 0;
    virtual DisplayConnection* MainDisplay() const = 0;
    virtual HeadlessContextGLES* MainContext() const = 0;
    virtual int RenderingAPI() const = 0;
    virtual RenderPluginDelegate* GetRenderDelegate() const = 0;
    // The engine's view; null before launching made it.
    virtual RuvovView* View() const = 0;
    // The engine's player functions the run drives the engine through.
    virtual const AppShellPlayerFunctions& PlayerFunctions() const = 0;

    // One frame of the player loop: counted and shown, or (resigning) the
    // last one before the pause, run although paused.
    virtual void FrameStep(bool resigning) = 0;
    // One frame rendered into a new surface and not shown.
    virtual void HiddenFrameStep() = 0;

    // The graphics device's callbacks.
    virtual void CallbackGfxInited() = 0;
    virtual void CallbackPresent(const void* frameRecord) = 0;
    virtual void CallbackFramerateChange(int framesPerSecond) = 0;

protected:
    ~ShellHost() = default;
};

// The running application's host, kept by the shell's services
// (ShellServices.h) while its registration lives; null outside the
// application.
ShellHost* GetShellHost();

// Makes a host the running application's for the registration's lifetime
// (the controller's, or a test's stand-in's). A later registration replaces
// it, and once the registered host's registration ends there is none.
// Registering starts the shell's services when they are not running;
// stopping them ends every registration.
class ShellHostRegistration
{
public:
    explicit ShellHostRegistration(ShellHost& host);
    ~ShellHostRegistration();
    ShellHostRegistration(const ShellHostRegistration&) = delete;
    ShellHostRegistration& operator=(const ShellHostRegistration&) = delete;

private:
    ShellHost& m_Host;
};
