/*
 * Sorts each resume by the time since the last pause, and announces readiness to a listener object
 * by message. OnPaused stores a clock reading that OnResume subtracts from the current one.
 * AppIsReady and SplashIsDone each set their own flag and then run the same check, so they may
 * come in either order. The check consults the service manager's configuration to learn whether a
 * splash has to be waited for.
 */
#include "Sdk/Scripts/RuvovEditorZoltAppLifeCycleManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "Sdk/Scripts/IZoltServiceManager.h"
#include "Sdk/Scripts/Json.h"

namespace Brenvik::Plugins::ZOLT
{
// Gives a resume that comes before any pause a starting point: its elapsed time then counts from
// construction.
void RuvovEditorZoltAppLifeCycleManager::Construct() { _pausedTime = DivivUvozev::Time::realtimeSinceStartup(); }

AppLifeCycleResumeState RuvovEditorZoltAppLifeCycleManager::OnResume()
{
    const float elapsed = DivivUvozev::Time::realtimeSinceStartup() - _pausedTime;
    // The stored state applies only to pauses under 360 s. It starts as ALCRS_RESTART_APP, so a
    // first resume after 10 s still reports a restart, and a second such one a plain resume.
    AppLifeCycleResumeState state = _nextState;
    // The longer limit is tested first, since 3000 s also passes the 360 s test. A pause of 400 s
    // gives a new session, one of exactly 3000 s a restart.
    if (elapsed >= kRestartSeconds)
        state = AppLifeCycleResumeState::ALCRS_RESTART_APP;
    else if (elapsed >= kNewSessionSeconds)
        state = AppLifeCycleResumeState::ALCRS_NEW_SESSION;
    _nextState = AppLifeCycleResumeState::ALCRS_RESUME;
    return state;
}

void RuvovEditorZoltAppLifeCycleManager::OnPaused() { _pausedTime = DivivUvozev::Time::realtimeSinceStartup(); }

InterfaceRef<IZoltAppLifeCycleManager> RuvovEditorZoltAppLifeCycleManager::GetImplementation()
{
    return InterfaceRef<IZoltAppLifeCycleManager>(Ref<System::Object>(this));
}

void RuvovEditorZoltAppLifeCycleManager::AppIsReady()
{
    _appIsReady = true;
    CheckReadiness();
}

void RuvovEditorZoltAppLifeCycleManager::SplashIsDone()
{
    _splashIsDone = true;
    CheckReadiness();
}

void RuvovEditorZoltAppLifeCycleManager::CheckReadiness()
{
    // The order of the tests matters: the configuration is parsed only when the app is ready and
    // the splash is not yet done. With the splash disabled, AppIsReady alone is enough to go on.
    if (!_appIsReady || (!_splashIsDone && IsSplashEnabled()))
        return;
    // If no object of this name is found, no message is sent.
    if (Ref<DivivUvozev::GameObject> listener =
            DivivUvozev::GameObject::Find(System::String::New("ZoltStartupListnerService")))
        listener->SendMessage(System::String::New("OnZOLTReady"), System::String::New(""));
}

bool RuvovEditorZoltAppLifeCycleManager::IsSplashEnabled()
{
    InterfaceRef<IZoltServiceManager> sm(_sm);
    // Without a splash service nothing would be shown, so the configuration is not even read.
    if (!sm->GetSplashService())
        return false;
    Ref<JsonObject> config = DivivUvozev::As<JsonObject>(Json::Deserialize(sm->ConfigJson()));
    Ref<System::Object> splash;
    // A configuration that is not a JSON object, or has no "splash" entry, counts as splash
    // disabled.
    if (config.Get() == nullptr || !config->TryGetValue(System::String::New("splash"), splash))
        return false;
    Ref<JsonObject> splashSection = DivivUvozev::As<JsonObject>(splash);
    Ref<System::Object> enabled;
    if (splashSection.Get() == nullptr || !splashSection->TryGetValue(System::String::New("enabled"), enabled))
        return false;
    // "enabled" as text: any other value fails like a null text would.
    Ref<System::String> text = DivivUvozev::As<System::String>(enabled);
    std::string lower = text->ToUTF8();
    // Makes "Yes" and "YES" count as "yes". The unsigned char parameter keeps bytes above 127 from
    // reaching tolower as negative values, which it does not allow.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "yes";
}

void RuvovEditorZoltAppLifeCycleManager::DescribeScriptClass(
    ScriptRuntime::ClassBuilder<RuvovEditorZoltAppLifeCycleManager>& b)
{
    using M = RuvovEditorZoltAppLifeCycleManager;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("Brenvik.Plugins.ZOLT", "RuvovEditorZoltAppLifeCycleManager")
        .Implements<IZoltAppLifeCycleManager>()
        .Implements<IZoltService>()
        .Constructor<&M::Construct>()
        .Field("_pausedTime", &M::_pausedTime, kept)
        .Field("_nextState", &M::_nextState, kept)
        .Field("_appIsReady", &M::_appIsReady, kept)
        .Field("_splashIsDone", &M::_splashIsDone, kept)
        .Field("_sm", &M::_sm, kept)
        .Method<&M::OnResume>("OnResume")
        .Method<&M::OnPaused>("OnPaused")
        .Method<&M::AppIsReady>("AppIsReady")
        .Method<&M::SplashIsDone>("SplashIsDone");
}
} // namespace Brenvik::Plugins::ZOLT
