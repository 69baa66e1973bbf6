#pragma once
// FlurryWrapper: the game's catalogue of analytics events, one class-wide
// operation per thing the game reports. Every event goes out untimed
// through the kit's analytics helper. As a behaviour it also keeps the
// analytics session over pauses and quits: leaving for the game's own sake
// ends it and reports the scene; leaving for an SDK screen, a share, a
// social dialog or a game-services sheet keeps it; coming back after
// SESSION_TIMEOUT seconds starts a new one.
#include <cstdint>
#include <string>
#include <string_view>

#include "Game/Kit/ZQUSingleton.h"
#include "Platform/ScriptRuntime/DateTime.h"

class FlurryWrapper : public ZQUSingleton<FlurryWrapper>
{
public:
    enum class Grade : int32_t
    {
        APlus = 0,
        A = 1,
        B = 2,
        C = 3,
    };
    enum class FailReason : int32_t
    {
        Timeout = 0,
        Busted = 1,
        EmptyClass = 2,
    };
    enum class EndLevelResult : int32_t
    {
        APlus = 0,
        A = 1,
        B = 2,
        C = 3,
        Timeout = 4,
        Busted = 5,
        EmptyClass = 6,
    };

    static constexpr float SESSION_TIMEOUT = 60;
    static inline bool DDNASessionEnded = false;
    // The zero date until the first pause.
    static inline System::DateTime pauseTime{};

    void Init() {}

    static void ReportPhoneModel();
    static void ClickedOnLockedLevel(int32_t currentLevel);
    static void FacebookSuccessfullyShared(int32_t level);
    static void LevelStarted(int32_t currentLevel);
    static void LevelEnd(int32_t currentLevel, bool didPass, Ref<System::String> grade);
    static void LevelFailedBusted(int32_t currentLevel, Ref<System::String> param);
    static void LevelFailedTimeout(int32_t currentLevel, Ref<System::String> param);
    static void LevelFailedEmptyClass(int32_t currentLevel);
    static void LevelReplay(int32_t currentLevel, Ref<System::String> grade);
    static void LevelNext(int32_t currentLevel, Ref<System::String> grade);
    static void ExcuseAppear(int32_t level);
    static void ExcuseClickPurchase(int32_t level);
    static void ExcuseClickVideo(int32_t level);
    static void ExcuseClickUse(int32_t level);
    static void WatchedVideo(int32_t level);
    static void VideoEnabled();
    static void VideoDisabled();
    static void PurchasedContinue(int32_t level);
    static void PurchasedContinueEnabled();
    static void PurchasedContinueDisabled();
    static void DL3PomotingImpression(int32_t currentLevel);
    static void DL3PomotingButtonClicked(int32_t currentLevel);
    static void UnlockGate(int32_t gateIndex, Ref<System::String> unlockMethod);
    static void ClickedOnCharacter(Ref<System::String> location, Ref<System::String> charType);

    // "iPad" or "iPhone" on the phone, "Android: <model>" on Android, else empty.
    static Ref<System::String> IDPhone();
    // The label of the loaded scene in the closing event; empty for none.
    static std::string SceneLabel();

    void OnApplicationPause(bool pause);
    void OnApplicationQuit();

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FlurryWrapper>& b);

private:
    // The level divided by 10, rounded up in floating point.
    static int32_t GetLevelPart(int32_t level);
    static void ReportEndLevel(int32_t level, std::string_view result);
    static void ReportSessionClosed();
    void PauseSession(bool pause);
};
