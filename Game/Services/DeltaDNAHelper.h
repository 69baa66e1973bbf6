/*
 * Lets game code report a moment in one call, with plain numbers, enums and text views, without
 * building parameters. The state behind the calls is deviceType and the client they reach;
 * ResetStatics puts both back. DeviceType, FailReason and FailScore count from zero without gaps
 * because the implementation uses them as positions in name tables.
 */
#pragma once
// DeltaDNAHelper: the game's catalogue of analytics events for the DeltaDNA
// service, one class-wide operation per game moment. Each composes its
// parameters and hands them to SendEvent, which adds the standard ones and
// records the event, under the operation's name, with the analytics client.
#include <cstdint>
#include <string>
#include <string_view>

#include "Game/Classroom/GameController.h"
#include "Game/Data/PowerUpType.h"
#include "Game/Screens/OnBonusState.h"
#include "Game/Services/DeltaDNA/EventBuilder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace DeltaDNA
{
class DeltaDNAHelper
{
public:
    // DeviceTypeName uses the number as a table position, from IOS_MOBILE at 0 to UNKNOWN at 20,
    // so a new device must go into both lists at the same place.
    enum class DeviceType : int32_t
    {
        IOS_MOBILE, IOS_TABLET, ANDROID, ANDROID_MOBILE, ANDROID_TABLET, ANDROID_CONSOLE, WINDOWS_MOBILE,
        WINDOWS_TABLET, BLACKBERRY_MOBILE, BLACKBERRY_TABLET, FACEBOOK, WEB, PC_CLIENT, MAC_CLIENT, PS3, PS4,
        PSVITA, XBOX360, XBOXONE, IOS, UNKNOWN,
    };
    // Starts at 1, leaving 0 without a grade. LevelSucessfull takes these numbers as a plain
    // int32_t, so 4 is reported as "A_PLUS".
    enum class LevelGrade : int32_t
    {
        A_PLUS = 4,
        A = 3,
        B = 2,
        C = 1,
    };
    // A number past 3 has no entry in the name table and is reported as empty text.
    enum class FailReason : int32_t
    {
        TimeOut = 0,
        EmptyClass = 1,
        Busted = 2,
        FailedObjective = 3,
    };
    // The numbers differ from LevelGrade's: A is 4 here and 3 there, so convert by name, not by
    // casting.
    enum class FailScore : int32_t
    {
        EIGHTY = 0,
        NINETY = 1,
        C = 2,
        B = 3,
        A = 4,
        A_PLUS = 5,
    };
    using GameModes = GameController::GameModes;
    using RewardType = OnBonusState::RewardType;

    // The install-attribution data by member name; every text empty when new.
    class AFJsonFormat : public System::Object
    {
    public:
        using Text = Ref<System::String>;
        // Starting from empty text rather than null lets a member absent from the JSON read as
        // blank. A parsed null can still replace it, so test before use.
        Text af_status = System::String::Empty(), af_message = System::String::Empty(),
             media_source = System::String::Empty(), campaign = System::String::Empty(),
             campaign_name = System::String::Empty(), clickid = System::String::Empty(),
             af_siteid = System::String::Empty(), af_sub1 = System::String::Empty(),
             af_sub2 = System::String::Empty(), af_sub3 = System::String::Empty(),
             af_sub4 = System::String::Empty(), af_sub5 = System::String::Empty(),
             click_time = System::String::Empty(), install_time = System::String::Empty(),
             agency = System::String::Empty(), is_fb = System::String::Empty(),
             adgroup_name = System::String::Empty(), adgroup_id = System::String::Empty(),
             campaign_id = System::String::Empty(), adset_name = System::String::Empty(),
             adset_id = System::String::Empty(), ad_id = System::String::Empty();
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AFJsonFormat>& b);
    };

    // Set it before sending, since an event takes its platform name from here as it is recorded.
    static inline DeviceType deviceType = DeviceType::IOS;

    // Adds "userLevel" and "userScore" (each left out when -1) and "platform".
    static void SendEvent(std::string_view eventName, int32_t maxLevel, int32_t totalCredits, EventBuilder eb);
    // Only writes a log line; events can be recorded without calling it, as the client is made on
    // first use.
    static void InitDeltaDNA();
    // True between StartSDK and StopSDK. Events are recorded whatever it returns.
    static bool IsInitialised();
    static void SessionEnd();
    static void Examples();

    static void LevelUp(int32_t maxLevel, int32_t totalCredits, int32_t excuses, int32_t coins);
    static void GateOpen(int32_t gateNumber, int32_t maxLevel, int32_t totalCredits);
    static void LevelStarted(int32_t levelIndex, bool retry, float teacherFreq, int32_t maxLevel,
                             int32_t totalCredits, int32_t levelDuration, GameModes objective);
    static void LevelSucessfull(int32_t levelIndex, int32_t grade, GameModes objective, int32_t maxLevel,
                                int32_t totalCredits);
    static void LevelFailed(int32_t levelIndex, FailReason reason, GameModes objective, FailScore failScore,
                            int32_t maxLevel, int32_t totalCredits);
    // The mode's enumerator name ("Normal" ... "Angel"), as the reports carry it.
    static const char* GameModeName(GameModes mode);
    // Takes the objective as text, unlike the other level events; pass GameModeName's result to
    // match them.
    static void LevelQuit(int32_t levelIndex, int32_t maxLevel, int32_t totalCredits, std::string_view objective);
    static void PowerUpShown(PowerUpType powerUp, int32_t levelIndex, int32_t maxLevel, int32_t totalCredits);
    static void PowerUpUsed(PowerUpType powerUp, int32_t levelIndex, int32_t maxLevel, int32_t totalCredits);
    static void TimeExtended(int32_t bonusTime, RewardType rewardType, int32_t levelIndex, int32_t maxLevel,
                             int32_t totalCredits);
    static void RewardedVideoStarted(int32_t levelIndex, int32_t maxLevel);
    static void StoryStarted();
    static void StoryEnded();
    static void AppIsReady(std::string_view gldVersion);
    static void Options(std::string_view optionName, std::string_view action);

    // levelIndex is formatted as given, so any offset is the caller's to add; DeltaDNAUIClick
    // passes the current level plus one.
    static void LevelEndUI(bool hasFailed, std::string_view buttonNamePressed, bool rvOffered,
                           int32_t continueCountdownTime, int32_t templateID, int32_t levelIndex, int32_t maxLevel);
    static void UIInteraction(int32_t maxLevel, std::string_view location, std::string_view buttonName,
                              std::string_view uiType);

    // value is recorded as the spent amount of the currency "USD", with nothing received.
    static void Transaction(int32_t levelIndex, int32_t maxLevel, int32_t value, std::string_view transName);
    static void Interstitial(int32_t levelIndex, int32_t maxLevel);
    static void FreeCoinsVideoTransaction(int32_t levelIndex, int32_t maxLevel, int32_t coinsAmount);
    static void VideoRetryTransaction(int32_t levelIndex, int32_t maxLevel, int32_t timeGained);
    static void ExcuseRetryTransaction(int32_t levelIndex, int32_t maxLevel, int32_t timeGained);
    static void UpgradeBought(int32_t levelIndex, int32_t maxLevel, PowerUpType pwrup, int32_t price);

    // Text that is not JSON or a member of the wrong kind raises the mapper's
    // FormatException and composes nothing.
    static void AppsflyerAttribution(const Ref<System::String>& afJson);

    // The level index as at least three digits: 7 gives "007".
    static std::string MissionName(int32_t levelIndex);
    // The result points to static text, empty for a number outside the enum, and the caller must
    // not free it.
    static const char* DeviceTypeName(DeviceType type);

    // Also discards the events recorded so far, so read them first if they are needed.
    static void ResetStatics();
};
} // namespace DeltaDNA
