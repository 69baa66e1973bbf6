/*
 * Composes the analytics events: a reporting call fills an EventBuilder, turns enums and level
 * indexes into text, and passes it to SendEvent, which adds the shared parameters and records it
 * with the single SDK client. Purchases go through SendTransaction and power-up events through
 * SendPowerUp, so each group keeps one parameter set. Install attribution takes a longer path:
 * JSON is parsed, gaps are filled, and only then is an event built.
 */
#include "Game/Services/DeltaDNAHelper.h"

#include <array>
#include <cstdio>

#include "Game/Data/JsonMapper.h"
#include "Game/Services/DeltaDNA/SDK.h"
#include "ScriptAPI/Core/Debug.h"

namespace DeltaDNA
{
namespace
{
using Helper = DeltaDNAHelper;

void AnalyticsLog(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }

// Looks a name up by the enumerator's number, so a table must list its names in the enumerators'
// order. A negative value becomes a huge size_t and fails the same bound check as one past the
// end; both give empty text.
template <size_t N, class E>
const char* EnumName(const std::array<const char*, N>& names, E value)
{
    const auto index = static_cast<size_t>(value);
    return index < N ? names[index] : "";
}

const char* ModeName(Helper::GameModes mode)
{
    static constexpr std::array<const char*, 5> kNames{"Normal", "Anger", "Chair", "First", "Angel"};
    return EnumName(kNames, mode);
}

const char* PowerUpName(PowerUpType type)
{
    static constexpr std::array<const char*, 5> kNames{"Teleport", "FreezeTime", "Ghost", "Abduction", "Candy"};
    return EnumName(kNames, type);
}

const char* FailReasonName(Helper::FailReason reason)
{
    static constexpr std::array<const char*, 4> kNames{"TimeOut", "EmptyClass", "Busted", "FailedObjective"};
    return EnumName(kNames, reason);
}

const char* FailScoreName(Helper::FailScore score)
{
    // FailScore numbers its letters differently from GradeName: here B is 3 and A is 4, while a
    // level grade of 3 is A. The two tables cannot be swapped.
    static constexpr std::array<const char*, 6> kNames{"EIGHTY", "NINETY", "C", "B", "A", "A_PLUS"};
    return EnumName(kNames, score);
}

// The level grades 1 to 4; any other number has no name.
const char* GradeName(int32_t grade)
{
    // Slot 0 is an empty filler, so grade 1 indexes "C" directly. The bounds are tested before the
    // cast, so -1 and 5 both give empty text.
    static constexpr std::array<const char*, 5> kNames{"", "C", "B", "A", "A_PLUS"};
    return grade >= 0 && grade < 5 ? kNames[static_cast<size_t>(grade)] : "";
}

// The teacher's looking times, read as the event is composed.
void AddTeacherBlock(EventBuilder& eb)
{
    // LevelStarted, the three level endings and TimeExtended carry this block. The values are
    // class-wide, so a report made after they change carries the new ones.
    eb.AddParam("teacherFreqAMin", GameController::lookingAMinTime)
        .AddParam("teacherFreqBMin", GameController::lookingBMinTime)
        .AddParam("teacherFreqCMin", GameController::lookingCMinTime)
        .AddParam("teacherFreqDMin", GameController::lookingDMinTime)
        .AddParam("teacherFreqAMax", GameController::lookingAMaxTime)
        .AddParam("teacherFreqBMax", GameController::lookingBMaxTime)
        .AddParam("teacherFreqCMax", GameController::lookingCMaxTime)
        .AddParam("teacherFreqDMax", GameController::lookingDMaxTime);
}

// Copies the characters, since a view may point at a caller's temporary while the recorded event
// lives on.
std::string Text(std::string_view text) { return std::string(text); }

// The common path of the transaction events. The builders are taken by value and moved on, so
// their lists need not be copied again here. The credit total is passed as -1, which leaves out
// userScore.
void SendTransaction(std::string_view eventName, int32_t levelIndex, int32_t maxLevel, ProductBuilder received,
                     ProductBuilder spent, std::string_view transactionName)
{
    EventBuilder eb;
    eb.AddParam("missionName", Helper::MissionName(levelIndex))
        .AddParam("productsReceived", std::move(received))
        .AddParam("productsSpent", std::move(spent))
        .AddParam("transactionName", Text(transactionName))
        .AddParam("transactionType", "PURCHASE");
    Helper::SendEvent(eventName, maxLevel, -1, std::move(eb));
}

void SendPowerUp(std::string_view eventName, PowerUpType powerUp, int32_t levelIndex, int32_t maxLevel,
                 int32_t totalCredits)
{
    EventBuilder eb;
    eb.AddParam("missionName", Helper::MissionName(levelIndex)).AddParam("powerUpName", PowerUpName(powerUp));
    Helper::SendEvent(eventName, maxLevel, totalCredits, std::move(eb));
}

// Null when the member was JSON null; empty text counts as missing in IsBlank.
std::optional<std::string> Member(const Ref<System::String>& text)
{
    return text.Get() ? std::optional<std::string>(text->ToUTF8()) : std::nullopt;
}

// Null and zero-length text are blank; text made of spaces is not, and is kept as given.
bool IsBlank(const Ref<System::String>& text) { return !text.Get() || text->View().empty(); }

std::string Upper(std::string text)
{
    // Only ASCII letters change. Digits, hyphens and the bytes of multi-byte UTF-8 characters fall
    // outside a to z and stay as they are.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}
} // namespace

std::string DeltaDNAHelper::MissionName(int32_t levelIndex)
{
    // Sixteen bytes hold the longest result, "-2147483648" with its terminator, which takes 12.
    // Three is a minimum width: 42 gives "042", 1234 stays "1234" and -5 gives "-05".
    char text[16];
    std::snprintf(text, sizeof text, "%03d", levelIndex);
    return text;
}

const char* DeltaDNAHelper::DeviceTypeName(DeviceType type)
{
    // The names stand in DeviceType's order: IOS is number 19 and finds "IOS" at that position.
    // Inserting a device in one list alone would shift the later names.
    static constexpr std::array<const char*, 21> kNames{
        "IOS_MOBILE", "IOS_TABLET", "ANDROID", "ANDROID_MOBILE", "ANDROID_TABLET", "ANDROID_CONSOLE",
        "WINDOWS_MOBILE", "WINDOWS_TABLET", "BLACKBERRY_MOBILE", "BLACKBERRY_TABLET", "FACEBOOK", "WEB",
        "PC_CLIENT", "MAC_CLIENT", "PS3", "PS4", "PSVITA", "XBOX360", "XBOXONE", "IOS", "UNKNOWN"};
    return EnumName(kNames, type);
}

void DeltaDNAHelper::SendEvent(std::string_view eventName, int32_t maxLevel, int32_t totalCredits, EventBuilder eb)
{
    // Only -1 means no value; a level or credit total of 0 is still sent. Callers without a figure
    // pass -1, and the key is then absent rather than holding a placeholder.
    if (maxLevel != -1)
        eb.AddParam("userLevel", maxLevel);
    if (totalCredits != -1)
        eb.AddParam("userScore", totalCredits);
    eb.AddParam("platform", DeviceTypeName(deviceType));
    // The client holds the event; nothing starts a session that would upload it.
    SDK::Instance().RecordEvent(std::string(eventName), eb);
}

void DeltaDNAHelper::InitDeltaDNA()
{
    AnalyticsLog("[DDSDK] Starting DDSDK. Events are composed and held by the analytics client; no session is "
                 "started.");
}

// Asking creates the client when there is none, and a new client answers false.
bool DeltaDNAHelper::IsInitialised() { return SDK::Instance().IsInitialised(); }

void DeltaDNAHelper::SessionEnd()
{
    // Stops only a started session. Recorded events stay in the client, as StopSDK clears just the
    // started flag.
    SDK& sdk = SDK::Instance();
    if (sdk.IsInitialised())
        sdk.StopSDK();
}

void DeltaDNAHelper::Examples()
{
    // Records three events named "test", one through each RecordEvent overload. They go straight
    // to the client and so lack the platform parameter that SendEvent adds.
    SDK& sdk = SDK::Instance();
    sdk.RecordEvent("test");
    EventBuilder eb;
    eb.AddParam("foo", "bar");
    sdk.RecordEvent("test", eb);
    sdk.RecordEvent("test", std::map<std::string, std::string>{{"foo", "bar"}});
}

// --- Level and play --------------------------------------------------------------

void DeltaDNAHelper::LevelUp(int32_t maxLevel, int32_t totalCredits, int32_t excuses, int32_t coins)
{
    EventBuilder eb;
    // maxLevel goes out twice, as unpadded text in levelUpName and as a number in userLevel: 12
    // gives "12" and 12.
    eb.AddParam("levelUpName", std::to_string(maxLevel)).AddParam("excuseBalance", excuses).AddParam("coinsBalance", coins);
    SendEvent("LevelUp", maxLevel, totalCredits, std::move(eb));
}

void DeltaDNAHelper::GateOpen(int32_t gateNumber, int32_t maxLevel, int32_t totalCredits)
{
    EventBuilder eb;
    eb.AddParam("gateNum", std::to_string(gateNumber));
    SendEvent("GateOpen", maxLevel, totalCredits, std::move(eb));
}

void DeltaDNAHelper::LevelStarted(int32_t levelIndex, bool retry, float, int32_t maxLevel, int32_t totalCredits,
                                  int32_t levelDuration, GameModes objective)
{
    EventBuilder eb;
    // A retry is reported as starting from "Level", anything else from "Map". levelDuration goes
    // out under the name gameTime.
    eb.AddParam("missionName", MissionName(levelIndex))
        .AddParam("locationStart", retry ? "Level" : "Map")
        .AddParam("isTutorial", false)
        .AddParam("gameTime", levelDuration)
        .AddParam("missionObjective", ModeName(objective));
    AddTeacherBlock(eb);
    SendEvent("LevelStarted", maxLevel, totalCredits, std::move(eb));
}

void DeltaDNAHelper::LevelSucessfull(int32_t levelIndex, int32_t grade, GameModes objective, int32_t maxLevel,
                                     int32_t totalCredits)
{
    EventBuilder eb;
    // The grade is a plain number, not the LevelGrade type, so it can fall outside 1 to 4;
    // GradeName then gives empty text.
    eb.AddParam("missionName", MissionName(levelIndex))
        .AddParam("levelGrade", GradeName(grade))
        .AddParam("missionObjective", ModeName(objective))
        .AddParam("isTutorial", false);
    AddTeacherBlock(eb);
    SendEvent("LevelSucessfull", maxLevel, totalCredits, std::move(eb));
}

void DeltaDNAHelper::LevelFailed(int32_t levelIndex, FailReason reason, GameModes objective, FailScore failScore,
                                 int32_t maxLevel, int32_t totalCredits)
{
    EventBuilder eb;
    eb.AddParam("missionName", MissionName(levelIndex))
        .AddParam("terminationReason", FailReasonName(reason))
        .AddParam("failedGrade", FailScoreName(failScore))
        .AddParam("missionObjective", ModeName(objective))
        .AddParam("isTutorial", false);
    AddTeacherBlock(eb);
    SendEvent("LevelFailed", maxLevel, totalCredits, std::move(eb));
}

void DeltaDNAHelper::LevelQuit(int32_t levelIndex, int32_t maxLevel, int32_t totalCredits, std::string_view objective)
{
    EventBuilder eb;
    // The objective arrives as finished text and is not checked against the mode names.
    // GameModeName gives the spelling that the other level events use.
    eb.AddParam("missionName", MissionName(levelIndex))
        .AddParam("isTutorial", false)
        .AddParam("missionObjective", Text(objective));
    AddTeacherBlock(eb);
    SendEvent("LevelQuit", maxLevel, totalCredits, std::move(eb));
}

void DeltaDNAHelper::PowerUpShown(PowerUpType powerUp, int32_t levelIndex, int32_t maxLevel, int32_t totalCredits)
{
    SendPowerUp("PowerUpShown", powerUp, levelIndex, maxLevel, totalCredits);
}

void DeltaDNAHelper::PowerUpUsed(PowerUpType powerUp, int32_t levelIndex, int32_t maxLevel, int32_t totalCredits)
{
    SendPowerUp("PowerUpUsed", powerUp, levelIndex, maxLevel, totalCredits);
}

void DeltaDNAHelper::TimeExtended(int32_t bonusTime, RewardType rewardType, int32_t levelIndex, int32_t maxLevel,
                                  int32_t totalCredits)
{
    EventBuilder eb;
    // Any reward type other than Excuse gives isExcuse false.
    eb.AddParam("missionName", MissionName(levelIndex))
        .AddParam("bonusTime", bonusTime)
        .AddParam("isExcuse", rewardType == RewardType::Excuse);
    AddTeacherBlock(eb);
    SendEvent("TimeExtended", maxLevel, totalCredits, std::move(eb));
}

void DeltaDNAHelper::RewardedVideoStarted(int32_t levelIndex, int32_t maxLevel)
{
    EventBuilder eb;
    eb.AddParam("missionName", MissionName(levelIndex));
    SendEvent("RewardedVideoStarted", maxLevel, -1, std::move(eb));
}

void DeltaDNAHelper::StoryStarted() { SendEvent("StoryStarted", -1, -1, EventBuilder()); }

void DeltaDNAHelper::StoryEnded() { SendEvent("StoryEnded", -1, -1, EventBuilder()); }

void DeltaDNAHelper::AppIsReady(std::string_view gldVersion)
{
    EventBuilder eb;
    eb.AddParam("gld", Text(gldVersion));
    SendEvent("AppIsReady", -1, -1, std::move(eb));
}

void DeltaDNAHelper::Options(std::string_view optionName, std::string_view action)
{
    EventBuilder eb;
    eb.AddParam("option", Text(optionName)).AddParam("action", Text(action));
    SendEvent("Options", -1, -1, std::move(eb));
}

// --- Interface clicks --------------------------------------------------------------

void DeltaDNAHelper::LevelEndUI(bool hasFailed, std::string_view buttonNamePressed, bool rvOffered,
                                int32_t continueCountdownTime, int32_t templateID, int32_t levelIndex, int32_t maxLevel)
{
    EventBuilder eb;
    // The mission name serves as the location, so level 7 gives UILocation "007" and no
    // missionName parameter.
    eb.AddParam("UILocation", MissionName(levelIndex))
        .AddParam("UIName", Text(buttonNamePressed))
        .AddParam("UIType", hasFailed ? "FailedLevelPopUp" : "SuccessLevelPopUp")
        .AddParam("UIAction", "Click")
        .AddParam("rvBtnAvailable", rvOffered)
        .AddParam("videoCounter", continueCountdownTime)
        .AddParam("templateId", templateID);
    SendEvent("LevelEndUI", maxLevel, -1, std::move(eb));
}

void DeltaDNAHelper::UIInteraction(int32_t maxLevel, std::string_view location, std::string_view buttonName,
                                   std::string_view uiType)
{
    EventBuilder eb;
    // The last three parameters are fixed, so this event has the same keys as LevelEndUI. Here -1
    // is sent as a value; the rule that drops -1 applies only to SendEvent's own two arguments.
    eb.AddParam("UILocation", Text(location))
        .AddParam("UIName", Text(buttonName))
        .AddParam("UIType", Text(uiType))
        .AddParam("UIAction", "Click")
        .AddParam("rvBtnAvailable", false)
        .AddParam("videoCounter", -1)
        .AddParam("templateId", -1);
    SendEvent("UIInteraction", maxLevel, -1, std::move(eb));
}

// --- Transactions ----------------------------------------------------------------------

void DeltaDNAHelper::Transaction(int32_t levelIndex, int32_t maxLevel, int32_t value, std::string_view transName)
{
    AnalyticsLog("DDSDK Transaction :" + Text(transName));
    // Only the spent side is filled, with one USD entry. AddRealCurrency returns a reference to
    // the temporary builder, so std::move is needed to move the list into the parameter instead of
    // copying it.
    SendTransaction("Transaction", levelIndex, maxLevel, ProductBuilder(),
                    std::move(ProductBuilder().AddRealCurrency("USD", value)), transName);
}

void DeltaDNAHelper::Interstitial(int32_t levelIndex, int32_t maxLevel)
{
    SendTransaction("Interstitial", levelIndex, maxLevel, ProductBuilder(),
                    std::move(ProductBuilder().AddItem("Interstitial", "Network", 1)), "Interstitial");
}

void DeltaDNAHelper::FreeCoinsVideoTransaction(int32_t levelIndex, int32_t maxLevel, int32_t coinsAmount)
{
    // The two sides read as a swap: coinsAmount 50 records 50 coins received against one "RV" item
    // spent. The coins are a virtual currency here, whereas UpgradeBought records them as an item.
    SendTransaction("FreeCoinsVideoTransaction", levelIndex, maxLevel,
                    std::move(ProductBuilder().AddVirtualCurrency("Coins", "GameItem", coinsAmount)),
                    std::move(ProductBuilder().AddItem("RV", "Network", 1)), "FreeCoinsVideo");
}

void DeltaDNAHelper::VideoRetryTransaction(int32_t levelIndex, int32_t maxLevel, int32_t timeGained)
{
    // The time gained is the item's amount, so 15 gives one "MoreTime" entry of amount 15, not
    // fifteen entries.
    SendTransaction("VideoRetryTransaction", levelIndex, maxLevel,
                    std::move(ProductBuilder().AddItem("MoreTime", "GameItem", timeGained)),
                    std::move(ProductBuilder().AddItem("RV", "Network", 1)), "VideoRetry");
}

void DeltaDNAHelper::ExcuseRetryTransaction(int32_t levelIndex, int32_t maxLevel, int32_t timeGained)
{
    SendTransaction("ExcuseRetryTransaction", levelIndex, maxLevel,
                    std::move(ProductBuilder().AddItem("MoreTime", "GameItem", timeGained)),
                    std::move(ProductBuilder().AddItem("Excuse", "GameItem", 1)), "ExcuseRetry");
}

void DeltaDNAHelper::UpgradeBought(int32_t levelIndex, int32_t maxLevel, PowerUpType pwrup, int32_t price)
{
    // The std::string makes the + a text join, as a pointer and a literal cannot be added. "Ghost"
    // gives "GhostUpgrade", and a type without a name gives just "Upgrade". The price is the
    // amount of the "Coins" item.
    SendTransaction("UpgradeBought", levelIndex, maxLevel,
                    std::move(ProductBuilder().AddItem(std::string(PowerUpName(pwrup)) + "Upgrade", "GameItem", 1)),
                    std::move(ProductBuilder().AddItem("Coins", "GameItem", price)), "PowerupUpgrade");
}

// --- Install attribution ----------------------------------------------------------------

void DeltaDNAHelper::AppsflyerAttribution(const Ref<System::String>& afJson)
{
    AnalyticsLog("[DDSDK]" + (afJson.Get() ? afJson->ToUTF8() : std::string()));
    // Members absent from the JSON keep the empty text a new object starts with, while a JSON null
    // gives a null reference; IsBlank covers both.
    Ref<AFJsonFormat> af = JsonMapper::ToObject<AFJsonFormat>(afJson);
    if (!af.Get())
    {
        // Empty text or the JSON null: no data to compose.
        AnalyticsLog("AppsflyerAttribution: no attribution data");
        return;
    }
    // campaign_name wins when it has text; otherwise campaign is used, which may itself be blank
    // or null. With "Spring" and "c1" the event carries "Spring".
    const Ref<System::String> campaign = IsBlank(af->campaign_name) ? af->campaign : af->campaign_name;
    af->is_fb = System::String::New(IsBlank(af->is_fb) ? "false" : "true");
    // Blank times become the start of 1970, so neither time parameter goes out blank. These steps
    // alter the parsed object and must come before the builder reads it.
    if (IsBlank(af->click_time))
        af->click_time = System::String::New("1970-01-01 00:00:00.000");
    if (IsBlank(af->install_time))
        af->install_time = System::String::New("1970-01-01 00:00:00.000");
    // The default matters beyond the report: af_status is read below without a null test, so it
    // must hold text by then.
    if (IsBlank(af->af_status))
        af->af_status = System::String::New("NA");
    // A blank media source is named "Organic" in acquisitionChannel, while afAttrMediaSource still
    // carries the source as it came, empty or null.
    const std::string channel = IsBlank(af->media_source) ? "Organic" : af->media_source->ToUTF8();
    const bool facebook = af->is_fb->View() == u"true";

    EventBuilder eb;
    // Member passes null on as an empty optional and empty text as text, so the two stay distinct
    // up to AddParam.
    eb.AddParam("acquisitionChannel", channel)
        .AddParam("afAttrStatus", Upper(af->af_status->ToUTF8()))
        .AddParam("afAttrMessage", Member(af->af_message))
        .AddParam("afAttrMediaSource", Member(af->media_source))
        .AddParam("afAttrCampaign", Member(campaign))
        .AddParam("afAttrClickID", Member(af->clickid))
        .AddParam("afAttrSiteID", Member(af->af_siteid))
        .AddParam("afAttrSub1", Member(af->af_sub1))
        .AddParam("afAttrSub2", Member(af->af_sub2))
        .AddParam("afAttrSub3", Member(af->af_sub3))
        .AddParam("afAttrSub4", Member(af->af_sub4))
        .AddParam("afAttrSub5", Member(af->af_sub5))
        .AddParam("afAttrClickTime", Member(af->click_time))
        .AddParam("afAttrInstallTime", Member(af->install_time))
        .AddParam("afAttrAgency", Member(af->agency))
        .AddParam("afAttrIsFacebook", facebook);
    // These six keys are left out for other installs, not sent empty.
    if (facebook)
        eb.AddParam("afAttrAdgroupName", Member(af->adgroup_name))
            .AddParam("afAttrAdgroupID", Member(af->adgroup_id))
            .AddParam("afAttrCampaignID", Member(af->campaign_id))
            .AddParam("afAttrAdsetName", Member(af->adset_name))
            .AddParam("afAttrAdsetID", Member(af->adset_id))
            .AddParam("afAttrAdID", Member(af->ad_id));
    SendEvent("AppsflyerAttribution", -1, -1, std::move(eb));
    AnalyticsLog("AppsflyerAttribution sent: DeltaDNA.EventBuilder");
}

void DeltaDNAHelper::AFJsonFormat::DescribeScriptClass(ScriptRuntime::ClassBuilder<AFJsonFormat>& b)
{
    using A = AFJsonFormat;
    const uint32_t open = ScriptRuntime::kFieldPublic;
    // The nested class is registered under its outer class's name with a slash. Data is matched by
    // member name, so each string must stay as the JSON spells it, and a new member needs its own
    // line here.
    b.Name("DeltaDNA", "DeltaDNAHelper/AFJsonFormat")
        .Field("af_status", &A::af_status, open)
        .Field("af_message", &A::af_message, open)
        .Field("media_source", &A::media_source, open)
        .Field("campaign", &A::campaign, open)
        .Field("campaign_name", &A::campaign_name, open)
        .Field("clickid", &A::clickid, open)
        .Field("af_siteid", &A::af_siteid, open)
        .Field("af_sub1", &A::af_sub1, open)
        .Field("af_sub2", &A::af_sub2, open)
        .Field("af_sub3", &A::af_sub3, open)
        .Field("af_sub4", &A::af_sub4, open)
        .Field("af_sub5", &A::af_sub5, open)
        .Field("click_time", &A::click_time, open)
        .Field("install_time", &A::install_time, open)
        .Field("agency", &A::agency, open)
        .Field("is_fb", &A::is_fb, open)
        .Field("adgroup_name", &A::adgroup_name, open)
        .Field("adgroup_id", &A::adgroup_id, open)
        .Field("campaign_id", &A::campaign_id, open)
        .Field("adset_name", &A::adset_name, open)
        .Field("adset_id", &A::adset_id, open)
        .Field("ad_id", &A::ad_id, open);
}

void DeltaDNAHelper::ResetStatics()
{
    // Keep this equal to the initial value in the header, so a reset restores the starting state.
    // Destroying the client drops its recorded events and started flag; the next use makes a new
    // one.
    deviceType = DeviceType::IOS;
    SDK::Destroy();
}
const char* DeltaDNAHelper::GameModeName(GameModes mode) { return ModeName(mode); }

} // namespace DeltaDNA
