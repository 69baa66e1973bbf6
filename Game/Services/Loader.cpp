/*
 * Joins two independent start-ups, the internet test and the ZOLT SDK, with one flag for each.
 * Start subscribes to the static ready event and launches both; each completion callback sets its
 * flag and asks SendReadyEventIfReady, so whichever finishes last runs the end step. OnDestroy
 * takes the subscription back.
 */
#include "Game/Services/Loader.h"

#include <string>

#include "Game/Screens/InternetVerifier.h"
#include "Game/Services/ZOLTWrapper.h"
#include "ScriptAPI/Core/Debug.h"

namespace
{
void LoaderLog(const char* text) { DivivUvozev::Debug::Log(System::String::New(text)); }

Ref<ZOLTWrapper::Notice> ReadyHandler(Loader* loader)
{
    // Subscribing and unsubscribing both build their handler here, so they name the same target
    // and method; the removal depends on that match.
    return ZOLTWrapper::Notice::New<&Loader::OnZoltReady>(Ref<System::Object>(loader));
}
} // namespace

void Loader::Start()
{
    // A marker that makes the boot easy to find in a device log.
    DivivUvozev::Debug::LogError(System::String::New(std::string(121, 'X')));
    // Before the wrapper exists, so that a ready event raised during its set-up is not missed.
    RegisterLoadingEvents();
    StartTestAndSdk();
}

// Relies on the subscription made in Start. Registering again here would add a second handler for
// the same loader.
void Loader::Load() { StartTestAndSdk(); }

void Loader::StartTestAndSdk()
{
    // Cleared before either start: a completion raised from inside one of the Init calls would
    // otherwise be wiped out and the join would not finish.
    didInitializeZOLT = false;
    didTestInternet = false;
    InternetVerifier::Instance()->Init(DivivUvozev::Events::RuvovAction::New<&Loader::onInternetTestComplete>(
        Ref<System::Object>(this)));
    ZOLTWrapper::Instance()->Init();
}

// The event is static and outlives this component, and the handler refers to the loader, so it has
// to be removed here.
void Loader::OnDestroy() { UnRegisterLoadingEvents(); }

void Loader::RegisterLoadingEvents() { ZOLTWrapper::zoltReadyEvent += ReadyHandler(this); }

void Loader::UnRegisterLoadingEvents() { ZOLTWrapper::zoltReadyEvent -= ReadyHandler(this); }

void Loader::OnZoltReady()
{
    LoaderLog("=== LOADER: zolt ready");
    didInitializeZOLT = true;
    SendReadyEventIfReady();
}

void Loader::onInternetTestComplete()
{
    LoaderLog("=== LOADER: onInternetTestComplete");
    didTestInternet = true;
    SendReadyEventIfReady();
}

void Loader::SendReadyEventIfReady()
{
    // Either order works. The flags stay set, so a further completion before the next Load runs
    // the end step again.
    if (didInitializeZOLT && didTestInternet)
        OnFinishedInitialization();
}

void Loader::OnFinishedInitialization()
{
    LoaderLog("=== LOADER: OnFinishedInitialization");
    ShowCampaignOnLoad();
}

void Loader::ShowCampaignOnLoad()
{
    // True means the interstitial was taken, and the shelf is then left out so that the two do not
    // both open.
    if (ZOLTWrapper::ShowInterstitial(System::String::New(ZOLTWrapper::SESSION_START)))
        return;
    LoaderLog("no campaign available, try to show app shelf");
    if (ZOLTWrapper::IsMoreAppsReady)
        ZOLTWrapper::ShowAppShelf();
}

void Loader::DescribeScriptClass(ScriptRuntime::ClassBuilder<Loader>& b)
{
    using L = Loader;
    // Both flags are public in C++ but are registered as private fields.
    b.Name("", "Loader")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("didInitializeZOLT", &L::didInitializeZOLT, ScriptRuntime::kFieldPrivate)
        .Field("didTestInternet", &L::didTestInternet, ScriptRuntime::kFieldPrivate)
        .Method<&L::Start>("Start")
        .Method<&L::Load>("Load")
        .Method<&L::OnDestroy>("OnDestroy")
        .Method<&L::OnZoltReady>("OnZoltReady")
        .Method<&L::onInternetTestComplete>("onInternetTestComplete")
        .Method<&L::ShowCampaignOnLoad>("ShowCampaignOnLoad")
        .Method<&L::OnFinishedInitialization>("OnFinishedInitialization");
}
