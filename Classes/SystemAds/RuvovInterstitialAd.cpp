/*
 * Holds the current full-screen ad, replaces or drops it when it fails or is dismissed, and pauses
 * the engine through a state shared by the shell. show() sets Shown, viewDidDisappear turns that
 * into MainViewHidden and pauses, and viewWillAppear turns it back to Idle and resumes. The last
 * two come from a listener whose lambdas capture this object, so it is unregistered in the
 * destructor.
 */
#include "Classes/SystemAds/RuvovInterstitialAd.h"

#include "Classes/AppShell.h"
#include "Classes/EngineEntryPoints.h"
#include "Classes/RuvovAppController.h"
#include "Classes/ShellListeners.h"
#include "Runtime/Base/Log.h"

namespace
{
std::unique_ptr<HostInterstitialAd> NewInterstitial(HostInterstitialAdDelegate* delegate)
{
    auto ad = std::make_unique<HostInterstitialAd>();
    ad->SetDelegate(delegate);
    return ad;
}
} // namespace

RuvovInterstitialAd::RuvovInterstitialAd(HostViewController* controller, bool autoReload)
    : m_PresentController(controller), m_AutoReload(autoReload)
{
    ViewControllerListener listener;
    listener.viewDidDisappear = [this](const Notification&) { viewDidDisappear(); };
    listener.viewWillAppear = [this](const Notification&) { viewWillAppear(); };
    RuvovRegisterViewControllerListener(this, listener);
    m_View = NewInterstitial(this);
}

RuvovInterstitialAd::~RuvovInterstitialAd()
{
    RuvovUnregisterViewControllerListener(this);
    if (m_View)
        m_View->SetDelegate(nullptr);
}

void RuvovInterstitialAd::show()
{
    // Set before presenting, because the main view can disappear within that call and
    // viewDidDisappear ignores it unless it finds Shown.
    ShellInterstitialState() = InterstitialState::Shown;
    if (m_View)
        m_View->PresentFromViewController(m_PresentController);
}

void RuvovInterstitialAd::unloadAD()
{
    // Without this return a second unload would move null into m_LetGo and destroy an ad that may
    // still be in its callback.
    if (!m_View)
        return;
    m_View->SetDelegate(nullptr);
    m_LetGo = std::move(m_View);
}

void RuvovInterstitialAd::reloadAD()
{
    unloadAD();
    m_View = NewInterstitial(this);
}

bool RuvovInterstitialAd::InterstitialAdActionShouldBegin(HostInterstitialAd&, bool) { return true; }

void RuvovInterstitialAd::InterstitialAdDidFail(HostInterstitialAd&, const std::string& error)
{
    LogPrintf("ADInterstitialAd error: %s\n", error.c_str());
    reloadAD();
}

void RuvovInterstitialAd::InterstitialAdDidUnload(HostInterstitialAd&) { Dismissed(); }
void RuvovInterstitialAd::InterstitialAdActionDidFinish(HostInterstitialAd&) { Dismissed(); }

// Leaves the pause and the shared state alone; resuming follows from the main view's return.
void RuvovInterstitialAd::Dismissed()
{
    if (RuvovAppController* controller = GetAppController())
        controller->UpdateOrientationFromController();
    if (m_AutoReload)
        reloadAD();
    else
        unloadAD();
}

void RuvovInterstitialAd::InterstitialAdDidLoad(HostInterstitialAd&) { RuvovADInterstitialADWasLoaded(); }

void RuvovInterstitialAd::viewDidDisappear()
{
    // Other things can cover the main view too, and those do not pause here. With several ads
    // registered, the first one called moves the state on and the rest return, so the pause is
    // made once.
    if (ShellInterstitialState() != InterstitialState::Shown)
        return;
    AppShellSetPause(GetShellHost(), true);
    ShellInterstitialState() = InterstitialState::MainViewHidden;
}

void RuvovInterstitialAd::viewWillAppear()
{
    if (ShellInterstitialState() != InterstitialState::MainViewHidden)
        return;
    AppShellSetPause(GetShellHost(), false);
    ShellInterstitialState() = InterstitialState::Idle;
}
