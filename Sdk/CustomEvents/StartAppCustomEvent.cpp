/*
 * Passes mediation requests to the "startapp" client and its reports back to the delegates. Both
 * adapters set the identifiers from the server parameter before they load. The banner also sends
 * age and gender, and shares two things with other banner adapters through the custom-event
 * globals: the last gender value and the container view.
 */
#include "Sdk/CustomEvents/StartAppCustomEvent.h"

#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Sdk/CustomEvents/CustomEventsGlobals.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltStartAppKey.h"

namespace
{
// The library's automatic origin inside the mediation's container.
constexpr const char* kStartAppCustomEventOrigin = "2";
// The library's automatic banner size.
constexpr ViewRect kStartAppAutomaticBanner{0, 0, 320, 50};
} // namespace

void StartAppCustomEventInter::requestInterstitialAd(const std::string& serverParameter, const std::string&,
                                                     const MediationRequest&)
{
    // The whole parameter, not just the app ID, is the target of both the load and the later show.
    m_StartAppAd = serverParameter;
    SetStartAppMediationIdentifiers(client(), serverParameter);
    client().Load(m_StartAppAd, receiver());
}

void StartAppCustomEventInter::presentFromRootViewController(HostViewController*)
{
    client().Show(m_StartAppAd, receiver());
}

void StartAppCustomEventInter::AdLoaded(const std::string& target)
{
    logReport("didLoadAd");
    if (auto receiver = delegate())
        receiver->customEventInterstitialDidReceiveAd(target);
}

void StartAppCustomEventInter::AdLoadFailed(const std::string&, int code)
{
    const AdNetworkError error = loadError(code);
    logReport("failedLoadAd: " + error.description);
    if (auto receiver = delegate())
        receiver->customEventInterstitialDidFail(error);
}

void StartAppCustomEventInter::AdReport(const std::string& report, const std::string&)
{
    // Logged before the delegate check, so "showFailed" and unknown words still leave a trace
    // although no branch handles them.
    logReport(report);
    std::shared_ptr<CustomEventInterstitialDelegate> receiver = delegate();
    if (!receiver)
        return;
    if (report == "shown")
        receiver->customEventInterstitialWillPresent();
    else if (report == "closed")
    {
        // The library reports closing once, while the mediation expects two steps, so both are
        // sent in order.
        receiver->customEventInterstitialWillDismiss();
        receiver->customEventInterstitialDidDismiss();
    }
}

int StartAppGender(int mediationGender, int previous)
{
    switch (mediationGender)
    {
    case 0: return previous;
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

int StartAppAge(const std::optional<int64_t>& birthday, int64_t now)
{
    // The second test keeps the result from going negative: in 2015, a birthday in 2020 would
    // otherwise give -5.
    if (!birthday || *birthday > now)
        return 0;
    // Only the years count: born on 31 December 1990, the user is 25 on 1 March 2015.
    return System::DateTime::FromTicks(now).Year() - System::DateTime::FromTicks(*birthday).Year();
}

StartAppPreferences StartAppCustomEventBanner::setPreferences(const MediationRequest& request,
                                                              const std::string& serverParameter)
{
    SetStartAppMediationIdentifiers(client(), serverParameter);
    // A reference into the globals, so the new value outlives this adapter. After a request with
    // gender 2 stores 1, a request with gender 0 sends 1 again, even from another banner adapter.
    int& gender = GetCustomEventsGlobals().startAppGender;
    gender = StartAppGender(request.gender, gender);
    const StartAppPreferences preferences{StartAppAge(request.birthday, ScriptRuntime::CalendarUtcTicks()), gender};
    client().Set("age", std::to_string(preferences.age));
    client().Set("gender", std::to_string(preferences.gender));
    return preferences;
}

void StartAppCustomEventBanner::requestBannerAd(const MediationAdSize& size, const std::string& serverParameter,
                                                const std::string&, const MediationRequest& request)
{
    // Must stay ahead of the early return, or repeated requests would not renew the age and
    // gender.
    setPreferences(request, serverParameter);
    if (m_StartAppBannerView)
        return;
    // One container serves all banner adapters; the first request of the next adapter replaces it.
    std::unique_ptr<HostView>& container = GetCustomEventsGlobals().startAppContainer;
    // The container takes the requested size while the banner inside keeps its own: asking for 300
    // x 250 still gives a 320 x 50 banner.
    container = std::make_unique<HostView>(ViewRect{0, 0, size.width, size.height});
    m_StartAppBannerView = std::make_unique<AdNetworkBannerView>("startapp", serverParameter, kStartAppAutomaticBanner);
    container->AddSubview(*m_StartAppBannerView);
    client().Set("origin", kStartAppCustomEventOrigin);
    client().Load(serverParameter, receiver());
}

void StartAppCustomEventBanner::AdLoaded(const std::string&)
{
    ZoltLog("StartApp custom event banner did load");
    // The delegate is given the banner view itself, not the container around it.
    if (auto receiver = delegate())
        receiver->customEventBannerDidReceiveAd(m_StartAppBannerView.get());
}

void StartAppCustomEventBanner::AdLoadFailed(const std::string&, int code)
{
    const AdNetworkError error = loadError(code);
    logReport("failedLoadAd: " + error.description);
    if (auto receiver = delegate())
        receiver->customEventBannerDidFail(error);
}

void StartAppCustomEventBanner::AdReport(const std::string& report, const std::string&)
{
    logReport(report);
    if (report == "clicked")
        if (auto receiver = delegate())
            receiver->customEventBannerClickDidOccurInAd(m_StartAppBannerView.get());
}
