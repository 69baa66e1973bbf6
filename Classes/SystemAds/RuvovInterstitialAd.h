#pragma once
// A system full-screen ad presented from a view controller. While the ad
// covers the engine's main view the engine is paused: showing marks the
// presentation requested, the main view disappearing behind the ad pauses,
// its coming back resumes. A dismissed or unloaded ad is replaced by a new
// one when auto-reloading, else dropped; a failed load loads a new one at
// once. Loads reach scripts as an event flag. Main thread only.
#include "Classes/InterstitialState.h"
#include "Platform/Application/Views/HostAdViews.h"

#include <memory>
#include <string>

class RuvovInterstitialAd final : public HostInterstitialAdDelegate
{
public:
    // The controller is not owned and must outlive the ad's presentations.
    RuvovInterstitialAd(HostViewController* controller, bool autoReload);
    ~RuvovInterstitialAd() override;
    RuvovInterstitialAd(const RuvovInterstitialAd&) = delete;
    RuvovInterstitialAd& operator=(const RuvovInterstitialAd&) = delete;

    // Null after unloading.
    HostInterstitialAd* view() const { return m_View.get(); }
    void show();
    void unloadAD();
    void reloadAD();

    bool InterstitialAdActionShouldBegin(HostInterstitialAd& ad, bool willLeaveApplication) override;
    void InterstitialAdDidFail(HostInterstitialAd& ad, const std::string& error) override;
    void InterstitialAdDidUnload(HostInterstitialAd& ad) override;
    void InterstitialAdActionDidFinish(HostInterstitialAd& ad) override;
    void InterstitialAdDidLoad(HostInterstitialAd& ad) override;

private:
    void viewDidDisappear();
    void viewWillAppear();
    void Dismissed();

    std::unique_ptr<HostInterstitialAd> m_View;
    // The ad last let go: it may be the one reporting, so it lives until the
    // next is let go (or this goes).
    std::unique_ptr<HostInterstitialAd> m_LetGo;
    HostViewController* m_PresentController;
    bool m_AutoReload;
};
