#pragma once
// The shell's services and the hooks it installs into the engine, made in one
// ordered place. StartShellServices, after RuntimeInitialize, creates the
// shell's state and installs, in this order:
//   - the native plug-ins' entry points, as internal calls;
//   - the script side's start-up hooks (its bindings and images);
//   - the engine's start-up hooks (PlayerStartupHooks): the phone's screen
//     manager, input and the hardware report after graphics, at player
//     cleanup input, the preferences and the report's download, and the
//     display link following the target frame rate;
//   - the frame services (PlayerFrameServices): plug-in messages, finished
//     downloads' releases, queued platform events;
//   - the URL connection's classes beneath WWW;
//   - the display layer (ShellDisplay.h: the displays' surfaces, the OpenGL
//     ES and Metal back ends' device factories);
//   - the run loop's turn hook, which pumps URL connections.
// What the engine's modules call into the shell (the URL connection's and the
// camera's entry points, the devices' display hooks, rotation attempts) is
// one record, ShellServices::engine, handed to the engine's start-up: the
// engine installs it when it starts and empties it when it stops.
// StopShellServices ends the displays, undoes the turn hook and the display
// layer, withdraws the record and destroys the state, newest first; the start-up hooks keep the
// shell's entries until the next start sets them again. A new shell service
// is one member of ShellServices (state) or one step of the start (a hook),
// in start-up order.
#include "Classes/NotificationStores.h"
#include "Classes/CalendarIdentifiers.h"
#include "Classes/InterstitialState.h"
#include "Classes/MoviePlayerContext.h"
#include "Classes/PlatformEventQueue.h"
#include "Classes/Plugins/Sharing/Zarezuruz.h"
#include "Classes/Plugins/WebView/RuvovWebViewIosPlugin.h"
#include "Classes/ShellHost.h"
#include "Classes/ShellMetal.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/GLES/DisplaySurfaceGLES.h"
#include "Runtime/Player/ShellEngineServices.h"

#include <memory>

class DisplayManager;
class WWW;

// The shell's entries for the engine's modules.
ShellEngineServices MakeShellEngineServices();

struct ShellServices
{
    ShellHost* host = nullptr; // the running application's (ShellHostRegistration)
    NotificationStores notifications;
    CalendarIdentifierTables calendars = MakeCalendarIdentifierTables(IsSystemVersionAtLeast("4.0"));
    RuvovWebViewIosPlugin webViewPlugin;
    SharingPlugin::Zarezuruz sharingPlugin;
    InterstitialState interstitialState = InterstitialState::Idle;
    WWW* hardwareReport = nullptr; // the statistics download, released at player cleanup
    PlatformEventQueue platformEvents;
    MoviePlayback moviePlayback;
    ShellMetalObjects metalObjects; // released by the display layer's uninstall
    bool cvTextureCacheSupported = false; // whether camera frames become textures through the cache
    ShellEngineServices engine = MakeShellEngineServices(); // handed to the engine's start-up
    DisplaySurfaceStateGLES displaySurfaces; // the OpenGL ES surfaces' shared state; outlives the displays
    std::unique_ptr<DisplayManager> displays; // DisplayManager::Initialize/Instance make it, Destroy or the stop end it

    ShellServices();
    ~ShellServices();
};

// The state starts on first use when it is not running: deliveries may
// arrive before the engine starts. Each service declares its accessor in its
// own header and ShellServices.cpp defines it.
void StartShellServices();
void StopShellServices();
