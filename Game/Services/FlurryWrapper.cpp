/*
 * Turns calls from the game into one-entry Flurry events and decides, on a pause, a resume or a
 * quit, whether the DDNA session goes on, ends or starts afresh. The reporting methods build an
 * event name, a key and a value and pass them to one of two SendFlurryEvent overloads; the
 * end-of-level ones also group levels by tens through GetLevelPart. PauseSession is a chain of
 * early returns whose order matters, because flags of other classes are read, and some cleared, on
 * the way. pauseTime links a pause to the resume after it, and DDNA calls run inside
 * GuardedSessionCall, so their errors are logged and do not reach the engine.
 */
#include "Game/Services/FlurryWrapper.h"

#include <exception>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "Game/Classroom/GameController.h"
#include "Game/Data/BrenvikFacebook.h"
#include "Game/Data/GameCenterManager.h"
#include "Game/Data/ZQUFaceBookService.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ShortText.h"
#include "Game/Kit/ZQUFlurrySc.h"
#include "Game/Map/WebViewService.h"
#include "Game/Screens/FBShareBtn.h"
#include "Game/Screens/IntroController.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Input/SystemInfo.h"
#include "ScriptAPI/Math/Mathf.h"

namespace
{
using System::String;
using KitText::Join;
using DDNA = DeltaDNA::DeltaDNAHelper;

// Compared with Application::platform() after a cast to int32_t, so these numbers must agree with
// that enumeration.
constexpr int32_t kPlatformIPhonePlayer = 8;
constexpr int32_t kPlatformAndroid = 11;

// One untimed event of one entry.
void SendFlurryEvent(std::string_view name, const Ref<String>& key, const Ref<String>& value)
{
    // A new dictionary for each event, so Add cannot meet a duplicate key. Callers that already
    // hold script strings use this overload, which passes the value on as it was given.
    Ref<ZQUFlurrySc::EventParameters> parameters = MakeRef<ZQUFlurrySc::EventParameters>();
    parameters->Add(key, value);  // ArgumentNullException for a null key, as the dictionary's own Add
    ZQUFlurrySc::LogEvent(String::New(name), parameters, false);
}

// Chosen when key and value are literals or std::string; the kit's helper then builds the single
// entry. The last argument false marks the event as untimed, as in the other overload.
void SendFlurryEvent(std::string_view name, std::string_view key, std::string_view value)
{
    ZQUFlurrySc::LogOneEntryEvent(name, key, value, false);
}

void FlurryDiagnostic(const std::string& text) { DivivUvozev::Debug::Log(String::New("FlurryWrapper: " + text)); }

// Written with a capital, as .NET prints a Boolean.
const char* FlagText(bool flag) { return flag ? "True" : "False"; }

// Runs one call of the composed catalogue; an error it raises is logged as
// an exception and answers false, so the handler ends there.
template <class Call>
bool GuardedSessionCall(Call call)
{
    // A script error is logged with its own exception object. Another std::exception has none, so
    // its message is wrapped in a new System::Exception. Something thrown that is neither passes
    // through to the caller.
    try
    {
        call();
        // True means only that the call returned without raising; an answer the call computes has
        // to come out through a captured variable, as PauseSession does with initialised.
        return true;
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        DivivUvozev::Debug::LogException(e.GetException());
    }
    catch (const std::exception& e)
    {
        DivivUvozev::Debug::LogException(ScriptRuntime::NewException<System::Exception>(e.what()));
    }
    return false;
}

// A generation that is not in this list is reported by IDPhone as "iPhone", so a further tablet
// model has to be added here to count as an iPad.
bool IsTabletGeneration(DivivUvozev::iPhoneGeneration generation)
{
    using G = DivivUvozev::iPhoneGeneration;
    for (G tablet : {G::iPad1Gen, G::iPad2Gen, G::iPad3Gen, G::iPadMini1Gen, G::iPad4Gen, G::iPad5Gen, G::iPadMini2Gen,
                     G::iPadMini3Gen, G::iPadAir2, G::iPadUnknown})
        if (generation == tablet)
            return true;
    return false;
}
} // namespace

int32_t FlurryWrapper::GetLevelPart(int32_t level)
{
    // The division must be in floating point: as integers 11 / 10 would already be 1 and rounding
    // up would change nothing. Levels 1 to 10 give part 1, level 11 gives 1.1 and so part 2, and
    // level 0 gives part 0.
    return DivivUvozev::Mathf::CeilToInt(static_cast<float>(level) / 10.0f);
}

void FlurryWrapper::ReportEndLevel(int32_t level, std::string_view result)
{
    // The fixed text takes 23 characters and the number at most 11, so the name fits in 64. Level
    // 25 with "Failed_Busted" sends the event "Levels_End_Status_Part_3" with the key "25" and
    // that result as its value.
    ShortText<64> name;
    name += "Levels_End_Status_Part_";
    name += GetLevelPart(level);
    SendFlurryEvent(name.View(), std::to_string(level), result);
}

void FlurryWrapper::ReportPhoneModel()
{
    // IDPhone gives an empty text on platforms other than the two it knows; no event is sent then.
    const std::string kind = KitText::Of(IDPhone());
    if (!kind.empty())
        SendFlurryEvent("Device_Info", "Device_Idiom", kind);
}

void FlurryWrapper::ClickedOnLockedLevel(int32_t currentLevel)
{
    SendFlurryEvent("Map", "Locked_Levels_Clicks", std::to_string(currentLevel));
}

void FlurryWrapper::FacebookSuccessfullyShared(int32_t level)
{
    SendFlurryEvent("Facebook", "Successfully_Share_Level", std::to_string(level));
}

void FlurryWrapper::LevelStarted(int32_t currentLevel)
{
    SendFlurryEvent("Level_General", "Level_Start", std::to_string(currentLevel));
}

void FlurryWrapper::LevelEnd(int32_t currentLevel, bool didPass, Ref<String> grade)
{
    // A loss sends just this event from here. The reason for it comes from the separate
    // LevelFailed calls, so a caller reporting a loss needs both.
    SendFlurryEvent("Level_General", didPass ? "Level_End_Win" : "Level_End_Loss", std::to_string(currentLevel));
    if (!didPass)
        return;
    // A win sends a second event that carries the grade: level 12 with grade "A" gives
    // "Levels_End_Status_Part_2" with the entry "12" = "Level_Pass_A".
    ShortText<64> result;
    result += "Level_Pass_";
    result += KitText::Of(grade);
    ReportEndLevel(currentLevel, result.View());
}

void FlurryWrapper::LevelFailedBusted(int32_t currentLevel, Ref<String> param)
{
    // Two events for one failure: the first puts the plain outcome beside the other endings of
    // that part, the second keeps the detail from param. Level 25 gives "Levels_End_Status_Part_3"
    // and then "Fail_Part_3" with the entry "25" = "Busted_" plus param.
    ReportEndLevel(currentLevel, "Failed_Busted");
    SendFlurryEvent("Fail_Part_" + std::to_string(GetLevelPart(currentLevel)), std::to_string(currentLevel),
                    "Busted_" + KitText::Of(param));
}

void FlurryWrapper::LevelFailedTimeout(int32_t currentLevel, Ref<String> param)
{
    // Same pair of events as for a busted level, sharing the "Fail_Part_" names; the prefix
    // "Timeout_" in the value tells the two kinds of failure apart.
    ReportEndLevel(currentLevel, "Failed_TimeOut");
    SendFlurryEvent("Fail_Part_" + std::to_string(GetLevelPart(currentLevel)), std::to_string(currentLevel),
                    "Timeout_" + KitText::Of(param));
}

void FlurryWrapper::LevelFailedEmptyClass(int32_t currentLevel) { ReportEndLevel(currentLevel, "Failed_EmptyClass"); }

void FlurryWrapper::LevelReplay(int32_t currentLevel, Ref<String> grade)
{
    // The grade is already a script string and is handed over unchanged, so the number is made
    // into one too and the overload with script strings is used.
    SendFlurryEvent("Levels_Retry_Part_" + std::to_string(GetLevelPart(currentLevel)), String::New(std::to_string(currentLevel)),
                    grade);
}

void FlurryWrapper::LevelNext(int32_t currentLevel, Ref<String> grade)
{
    SendFlurryEvent("Levels_Next_Part_" + std::to_string(GetLevelPart(currentLevel)), String::New(std::to_string(currentLevel)),
                    grade);
}

// The four excuse events share the name "Excuses" and differ by key, with the level as the value.
void FlurryWrapper::ExcuseAppear(int32_t level) { SendFlurryEvent("Excuses", "Appear", std::to_string(level)); }
void FlurryWrapper::ExcuseClickPurchase(int32_t level)
{
    SendFlurryEvent("Excuses", "Purchase_Click", std::to_string(level));
}
void FlurryWrapper::ExcuseClickVideo(int32_t level) { SendFlurryEvent("Excuses", "Video_Click", std::to_string(level)); }
void FlurryWrapper::ExcuseClickUse(int32_t level) { SendFlurryEvent("Excuses", "Used_Click", std::to_string(level)); }
void FlurryWrapper::WatchedVideo(int32_t level) { SendFlurryEvent("Rewarded_Video", "Watched", std::to_string(level)); }
// The state is held by the event name and the key; no level is sent with it.
void FlurryWrapper::VideoEnabled() { SendFlurryEvent("Rewarded_Video_Enabled", "true", ""); }
void FlurryWrapper::VideoDisabled() { SendFlurryEvent("Rewarded_Video_Disabled", "false", ""); }
void FlurryWrapper::PurchasedContinue(int32_t level)
{
    SendFlurryEvent("Purchase_Continue", "Purchased", std::to_string(level));
}
void FlurryWrapper::PurchasedContinueEnabled() { SendFlurryEvent("Purchase_Continue_Enabled", "true", ""); }
void FlurryWrapper::PurchasedContinueDisabled() { SendFlurryEvent("Purchase_Continue_Disabled", "false", ""); }

void FlurryWrapper::DL3PomotingImpression(int32_t currentLevel)
{
    // Impression and click carry the same key with the level as the value, so the two can be
    // compared level by level.
    SendFlurryEvent("cp_ToolButton_Impression", "native_ad_level", std::to_string(currentLevel));
}

void FlurryWrapper::DL3PomotingButtonClicked(int32_t currentLevel)
{
    SendFlurryEvent("cp_ToolButton_click", "native_ad_level", std::to_string(currentLevel));
}

void FlurryWrapper::UnlockGate(int32_t gateIndex, Ref<String> unlockMethod)
{
    // Gate 3 is sent as the key "Gate3". The index is used as it comes, with nothing added to it.
    SendFlurryEvent("Unlock_Gate", String::New("Gate" + std::to_string(gateIndex)), unlockMethod);
}

void FlurryWrapper::ClickedOnCharacter(Ref<String> location, Ref<String> charType)
{
    // The location itself is the key, so it must not be null: Add raises for a null key before
    // anything is logged.
    SendFlurryEvent("Character_Select", location, charType);
}

Ref<String> FlurryWrapper::IDPhone()
{
    // The platform is tested first, so the iPhone generation is read only on an iPhone player and
    // the device model only on Android.
    const int32_t platform = static_cast<int32_t>(DivivUvozev::Application::platform());
    if (platform == kPlatformIPhonePlayer)
        return String::New(IsTabletGeneration(DivivUvozev::iPhone::generation()) ? "iPad" : "iPhone");
    if (platform == kPlatformAndroid)
        return Join("Android: ", DivivUvozev::SystemInfo::deviceModel());
    return String::Empty();
}

std::string FlurryWrapper::SceneLabel()
{
    // The tests run from top to bottom and the first match wins: the scene at index 0 is
    // "CoverPage" even if its name would also match a later test. Names are compared with their
    // capitals.
    const std::string scene = KitText::Of(DivivUvozev::Application::loadedLevelName());
    // The build's first scene is the one at index 0, whatever its name's capitals.
    if (DivivUvozev::Application::loadedLevel() == 0 || scene == "FirstLoadingScene")
        return "CoverPage";
    if (scene == "MapScene")
        return "Map";
    if (scene == "StoryStart" || scene == "StoryEnd")
        return "Intro";
    // "Classroom" may stand anywhere in the scene name. The current level counts from 0 and the
    // label from 1, so level index 4 gives "Level5".
    if (scene.find("Classroom") != std::string::npos)
        return "Level" + std::to_string(GameController::GetCurrentLevel() + 1);
    return {};
}

void FlurryWrapper::ReportSessionClosed()
{
    // A scene without a label sends no closing event; the callers end the session all the same.
    const std::string label = SceneLabel();
    if (!label.empty())
        SendFlurryEvent("Closed_App", "Current_Scene", label);
}

void FlurryWrapper::OnApplicationPause(bool pause) { PauseSession(pause); }

void FlurryWrapper::PauseSession(bool pause)
{
    using BrenvikSocialServices::BrenvikFacebook;
    using BrenvikSocialServices::GameCenter::GameCenterManager;
    // Stamped before any of the returns below, so a pause during a login or a share still gives
    // the next resume the right time to count from.
    if (pause)
        pauseTime = System::DateTime::Now();
    // Done on a pause and on a resume alike: the web view is given empty content and then hidden.
    // Clearing the flag keeps the next call from doing it again.
    if (IntroController::ShowingVideo)
    {
        WebViewService::ShowFromString(String::Empty(), 0, 0, 0, 0);
        WebViewService::Hide();
        IntroController::ShowingVideo = false;
    }
    // While a login is in progress the session is left alone in both directions, even after an
    // absence longer than the timeout.
    if (ZQUFaceBookService::IsLoginProcessActive())
        return;
    FlurryDiagnostic(std::string("game services sign-in visible: ") + FlagText(GameCenterManager::isGameCenterVisible));
    // On a pause the stamp is only moments old, so the timeout is in practice met on a resume: 59
    // seconds away goes on, 60 starts a new session. With no pause so far pauseTime is the zero
    // date, and a resume counts as timed out.
    const double away = (System::DateTime::Now() - pauseTime).TotalSeconds();
    if (away >= SESSION_TIMEOUT)
    {
        GuardedSessionCall([] { DDNA::InitDeltaDNA(); });
        return;
    }
    // Comes after the timeout test, so a sign-in sheet left open for 60 seconds or more still
    // leads to a new session.
    if (GameCenterManager::isGameCenterVisible)
        return;
    FlurryDiagnostic(std::string("quests screen requested: ") + FlagText(GameCenterManager::isAchievmentsVisible));
    // The flag excuses one pause: it is cleared here, so the next one is judged afresh. On a
    // resume it is left as it is and the code goes on.
    if (GameCenterManager::isAchievmentsVisible && pause)
    {
        GameCenterManager::isAchievmentsVisible = false;
        return;
    }
    FlurryDiagnostic(std::string("sharing: ") + FlagText(FBShareBtn::IsSharing));
    // Works like the flag above: one pause caused by sharing keeps the session, and the flag is
    // used up by it.
    if (FBShareBtn::IsSharing && pause)
    {
        FBShareBtn::IsSharing = false;
        return;
    }
    // These flags are only read, not cleared, so a pause keeps the session for as long as one of
    // them is set.
    const bool screenOpen = ZOLTWrapper::IsInterstitialOpen || ZOLTWrapper::ShowingChartBoost || ZOLTWrapper::AdPlaying ||
                            BrenvikFacebook::DialogOpen;
    if (pause && !screenOpen)
    {
        // The closing event goes out before the DDNA session is ended.
        ReportSessionClosed();
        FlurryDiagnostic("the app went to the background: session ended");
        GuardedSessionCall([] { DDNA::SessionEnd(); });
        return;
    }
    // Reached on a resume within the timeout, or on a pause with one of the screens above open. If
    // IsInitialised raises, the method stops here and does not take the error for an answer.
    bool initialised = true;
    if (!GuardedSessionCall([&] { initialised = DDNA::IsInitialised(); }))
        return;
    // The flag is cleared only when the SDK was not initialised and InitDeltaDNA then returned
    // without raising.
    if (!initialised && GuardedSessionCall([] { DDNA::InitDeltaDNA(); }))
        DDNASessionEnded = false;
}

void FlurryWrapper::OnApplicationQuit()
{
    // A quit ends the session without looking at the sign-in, sharing or screen flags that can
    // hold it open over a pause.
    ReportSessionClosed();
    FlurryDiagnostic("the app quit: session ended");
    GuardedSessionCall([] { DDNA::SessionEnd(); });
}

void FlurryWrapper::ResetStatics()
{
    // Back to the starting values: with the zero date a resume before the next pause counts as
    // timed out. The flags that PauseSession reads from other classes are not touched.
    DDNASessionEnded = false;
    pauseTime = System::DateTime{};
}

void FlurryWrapper::DescribeScriptClass(ScriptRuntime::ClassBuilder<FlurryWrapper>& b)
{
    using F = FlurryWrapper;
    // The registered names are separate texts, so renaming a C++ method does not rename what the
    // script runtime sees. SceneLabel, ResetStatics and the private helpers are not registered.
    b.Name("", "FlurryWrapper")
        .Base<ZQUSingleton<FlurryWrapper>>()
        .Method<&F::Init>("Init")
        .Method<&F::ReportPhoneModel>("ReportPhoneModel")
        .Method<&F::ClickedOnLockedLevel>("ClickedOnLockedLevel")
        .Method<&F::FacebookSuccessfullyShared>("FacebookSuccessfullyShared")
        .Method<&F::LevelStarted>("LevelStarted")
        .Method<&F::LevelEnd>("LevelEnd")
        .Method<&F::LevelFailedBusted>("LevelFailedBusted")
        .Method<&F::LevelFailedTimeout>("LevelFailedTimeout")
        .Method<&F::LevelFailedEmptyClass>("LevelFailedEmptyClass")
        .Method<&F::LevelReplay>("LevelReplay")
        .Method<&F::LevelNext>("LevelNext")
        .Method<&F::ExcuseAppear>("ExcuseAppear")
        .Method<&F::ExcuseClickPurchase>("ExcuseClickPurchase")
        .Method<&F::ExcuseClickVideo>("ExcuseClickVideo")
        .Method<&F::ExcuseClickUse>("ExcuseClickUse")
        .Method<&F::WatchedVideo>("WatchedVideo")
        .Method<&F::VideoEnabled>("VideoEnabled")
        .Method<&F::VideoDisabled>("VideoDisabled")
        .Method<&F::PurchasedContinue>("PurchasedContinue")
        .Method<&F::PurchasedContinueEnabled>("PurchasedContinueEnabled")
        .Method<&F::PurchasedContinueDisabled>("PurchasedContinueDisabled")
        .Method<&F::DL3PomotingImpression>("DL3PomotingImpression")
        .Method<&F::DL3PomotingButtonClicked>("DL3PomotingButtonClicked")
        .Method<&F::UnlockGate>("UnlockGate")
        .Method<&F::ClickedOnCharacter>("ClickedOnCharacter")
        .Method<&F::IDPhone>("IDPhone")
        .Method<&F::OnApplicationPause>("OnApplicationPause")
        .Method<&F::OnApplicationQuit>("OnApplicationQuit");
}
