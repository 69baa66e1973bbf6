// The game's analytics catalogue over the SDK's recording native side, in
// the player on a small built bundle: each operation's events as the
// native analytics entry receives them, level parts at the edges, the
// device kind on each platform, and the calls that raise.
#include <functional>

#include "Game/Services/FlurryWrapper.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/Application/DeviceProfile.h"
#include "Runtime/Player/PlayerStartup.h"

namespace
{
using Strings = std::vector<std::string>;

// A null pointer becomes a null reference and not an empty string, so a case can pass an absent
// grade or key as the game would. The null cases further down depend on this difference.
Ref<System::String> FText(const char* text) { return text ? System::String::New(text) : nullptr; }

// The native analytics entry's calls, in order.
Strings AnalyticsCalls()
{
    // Copies the matching calls out of the fake's shared list, so the result stays valid when a
    // later case clears that list.
    Strings calls;
    // rfind with position 0 matches at the start of the call only, which makes it a prefix test.
    // Other native calls made along the way are left out and cannot upset the exact comparisons.
    for (const std::string& call : ZoltNativeFake().calls)
        if (call.rfind("zoltAnalyticsLogEvent(", 0) == 0)
            calls.push_back(call);
    return calls;
}

class FlurryWrapperTest : public ServicesPlayerTest
{
protected:
    // The order matters: the base prepares the player, Init then builds the analytics facade, and
    // only after that are the recorded calls and the log emptied. Clearing earlier would leave
    // Init's own traces in the first comparison of each test.
    void SetUp() override
    {
        ServicesPlayerTest::SetUp();
        if (SetsUpTheSdk())
            ZOLTWrapper::Instance()->Init();
        ZoltNativeFake().calls.clear();
        ClearLog();
    }
    // Asked from SetUp, when the fixture is fully constructed, so a derived fixture's answer takes
    // effect. Answering false leaves Init out.
    virtual bool SetsUpTheSdk() const { return true; }
};

// The wrapper exists but was never set up: it has no analytics facade.
class FlurryWrapperWithoutSdkTest : public FlurryWrapperTest
{
protected:
    bool SetsUpTheSdk() const override { return false; }
};

// One row of the table: the call is held as a function so that it runs inside the loop, after the
// recorded calls of the row before have been cleared.
struct CatalogueCase
{
    const char* what;
    std::function<void()> call;
    // The complete expected list in sending order. A missing, extra or swapped event fails the
    // row.
    Strings events;
};

TEST_F(FlurryWrapperTest, EachOperationSendsItsEventsUntimedWithTheValuesAsPassed)
{
    using F = FlurryWrapper;
    // The part in an event name is the level divided by ten and rounded up: 10 gives 1, 11 and 20
    // give 2, 0 gives 0, and -15 gives -1.5 and so -1. The 0 that closes each expected call marks
    // the event as untimed. A null grade or reason leaves the text after the underscore empty, as
    // in "Level_Pass_".
    const CatalogueCase cases[] = {
        {"a passed level end", [] { F::LevelEnd(12, true, FText("A")); },
         {R"(zoltAnalyticsLogEvent(Level_General,{"Level_End_Win" : "12"},0))",
          R"(zoltAnalyticsLogEvent(Levels_End_Status_Part_2,{"12" : "Level_Pass_A"},0))"}},
        {"a lost level end", [] { F::LevelEnd(12, false, FText("A")); },
         {R"(zoltAnalyticsLogEvent(Level_General,{"Level_End_Loss" : "12"},0))"}},
        {"a pass with no grade", [] { F::LevelEnd(3, true, nullptr); },
         {R"(zoltAnalyticsLogEvent(Level_General,{"Level_End_Win" : "3"},0))",
          R"(zoltAnalyticsLogEvent(Levels_End_Status_Part_1,{"3" : "Level_Pass_"},0))"}},
        {"busted", [] { F::LevelFailedBusted(10, FText("x")); },
         {R"(zoltAnalyticsLogEvent(Levels_End_Status_Part_1,{"10" : "Failed_Busted"},0))",
          R"(zoltAnalyticsLogEvent(Fail_Part_1,{"10" : "Busted_x"},0))"}},
        {"time out", [] { F::LevelFailedTimeout(11, nullptr); },
         {R"(zoltAnalyticsLogEvent(Levels_End_Status_Part_2,{"11" : "Failed_TimeOut"},0))",
          R"(zoltAnalyticsLogEvent(Fail_Part_2,{"11" : "Timeout_"},0))"}},
        {"empty class", [] { F::LevelFailedEmptyClass(20); },
         {R"(zoltAnalyticsLogEvent(Levels_End_Status_Part_2,{"20" : "Failed_EmptyClass"},0))"}},
        {"level 0 is part 0", [] { F::LevelReplay(0, FText("B")); },
         {R"(zoltAnalyticsLogEvent(Levels_Retry_Part_0,{"0" : "B"},0))"}},
        {"a negative level rounds up", [] { F::LevelNext(-15, FText("C")); },
         {R"(zoltAnalyticsLogEvent(Levels_Next_Part_-1,{"-15" : "C"},0))"}},
        {"start", [] { F::LevelStarted(7); }, {R"(zoltAnalyticsLogEvent(Level_General,{"Level_Start" : "7"},0))"}},
        {"locked level", [] { F::ClickedOnLockedLevel(31); },
         {R"(zoltAnalyticsLogEvent(Map,{"Locked_Levels_Clicks" : "31"},0))"}},
        {"share", [] { F::FacebookSuccessfullyShared(4); },
         {R"(zoltAnalyticsLogEvent(Facebook,{"Successfully_Share_Level" : "4"},0))"}},
        {"excuses", [] {
             // Four operations share the event name Excuses and differ in the key alone, so each
             // gets its own level number to show that no two are mixed up.
             F::ExcuseAppear(1);
             F::ExcuseClickPurchase(2);
             F::ExcuseClickVideo(3);
             F::ExcuseClickUse(4);
         },
         {R"(zoltAnalyticsLogEvent(Excuses,{"Appear" : "1"},0))", R"(zoltAnalyticsLogEvent(Excuses,{"Purchase_Click" : "2"},0))",
          R"(zoltAnalyticsLogEvent(Excuses,{"Video_Click" : "3"},0))", R"(zoltAnalyticsLogEvent(Excuses,{"Used_Click" : "4"},0))"}},
        {"videos", [] {
             // Watched carries the level as its value, while the enabled and disabled notices put
             // their state in the key and send an empty value.
             F::WatchedVideo(5);
             F::VideoEnabled();
             F::VideoDisabled();
         },
         {R"(zoltAnalyticsLogEvent(Rewarded_Video,{"Watched" : "5"},0))",
          R"(zoltAnalyticsLogEvent(Rewarded_Video_Enabled,{"true" : ""},0))",
          R"(zoltAnalyticsLogEvent(Rewarded_Video_Disabled,{"false" : ""},0))"}},
        {"continues", [] {
             F::PurchasedContinue(6);
             F::PurchasedContinueEnabled();
             F::PurchasedContinueDisabled();
         },
         {R"(zoltAnalyticsLogEvent(Purchase_Continue,{"Purchased" : "6"},0))",
          R"(zoltAnalyticsLogEvent(Purchase_Continue_Enabled,{"true" : ""},0))",
          R"(zoltAnalyticsLogEvent(Purchase_Continue_Disabled,{"false" : ""},0))"}},
        {"promotion", [] {
             // Both events keep the level under the same key, so the event name alone tells an
             // impression from a click.
             F::DL3PomotingImpression(8);
             F::DL3PomotingButtonClicked(9);
         },
         {R"(zoltAnalyticsLogEvent(cp_ToolButton_Impression,{"native_ad_level" : "8"},0))",
          R"(zoltAnalyticsLogEvent(cp_ToolButton_click,{"native_ad_level" : "9"},0))"}},
        {"gate", [] { F::UnlockGate(2, FText("Coins")); }, {R"(zoltAnalyticsLogEvent(Unlock_Gate,{"Gate2" : "Coins"},0))"}},
        {"character", [] { F::ClickedOnCharacter(FText("Map"), FText("Girl")); },
         {R"(zoltAnalyticsLogEvent(Character_Select,{"Map" : "Girl"},0))"}},
    };
    for (const CatalogueCase& c : cases)
    {
        // Each row starts from an empty list; otherwise the events of earlier rows would be
        // compared again.
        ZoltNativeFake().calls.clear();
        c.call();
        EXPECT_EQ(AnalyticsCalls(), c.events) << c.what;
    }
}

TEST_F(FlurryWrapperTest, TheKitHelperLogsEachEventBeforeHandingItOn)
{
    // Level 10 is still in part 1, and a busted level makes two events, hence two log lines. The
    // log was emptied in SetUp, so the whole list can be compared.
    FlurryWrapper::LevelFailedBusted(10, FText("x"));
    EXPECT_EQ(Messages(), (Strings{"Flurry event:Levels_End_Status_Part_1(10,Failed_Busted. )",
                                   "Flurry event:Fail_Part_1(10,Busted_x. )"}));
}

TEST_F(FlurryWrapperTest, ANullValueIsCaughtByTheKitHelperAndANullKeyRaisesToTheCaller)
{
    // The helper's catch-all logs the null value's error and sends nothing.
    FlurryWrapper::LevelReplay(3, nullptr);
    // LevelReplay has a single event, so once the helper has caught the error nothing at all may
    // reach the native side.
    EXPECT_TRUE(AnalyticsCalls().empty());
    ASSERT_EQ(Messages().size(), 1u);
    // Looks for the exception's class name inside the line, leaving the rest of the wording free.
    EXPECT_NE(Messages()[0].find("NullReferenceException"), std::string::npos) << Messages()[0];
    // The dictionary refuses a null key before anything is sent.
    EXPECT_ANY_THROW(FlurryWrapper::ClickedOnCharacter(nullptr, FText("Girl")));
    // Still empty after the raise: the key is refused while the parameters are being gathered,
    // which is before the native call.
    EXPECT_TRUE(AnalyticsCalls().empty());
}

TEST_F(FlurryWrapperWithoutSdkTest, WithoutTheAnalyticsFacadeTheKitHelperLogsTheErrorAndNothingIsSent)
{
    // Creates the wrapper without Init, so the null met by the next call is the missing facade and
    // not a missing wrapper.
    ZOLTWrapper::Instance();
    FlurryWrapper::LevelStarted(1);
    EXPECT_TRUE(AnalyticsCalls().empty());
    // One line naming the exception is enough; other lines logged on the way do not matter.
    bool logged = false;
    for (const std::string& message : Messages())
        logged |= message.find("NullReferenceException") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(FlurryWrapperTest, TheDeviceKindNamesTabletsPhonesAndAndroidModels)
{
    // The profile and the reported platform outlive this test, so both are put back at the end.
    // The loop uses EXPECT and not ASSERT, because a fatal failure would return before that
    // restore.
    const DeviceProfile saved = GetDeviceProfile();
    struct DeviceCase
    {
        int platform;
        const char* model;
        // An empty kind also means that ReportPhoneModel sends no event.
        const char* kind;
    };
    // Under platform 8 the model chooses between iPad and iPhone, and a model that is neither,
    // such as "Watch1,1", counts as iPhone. Under 11 the model is passed on behind "Android: ".
    // Under 0 and 7 the kind is empty whatever the model says.
    const DeviceCase cases[] = {
        {8, "iPad5,3", "iPad"},       // iPadAir2
        {8, "iPad9,1", "iPad"},       // iPadUnknown
        {8, "iPad4,7", "iPad"},       // iPadMini3Gen
        {8, "iPad2,5", "iPad"},       // iPadMini1Gen
        {8, "iPod5,1", "iPhone"},     // iPodTouch5Gen
        {8, "Watch1,1", "iPhone"},   // Unknown
        {8, "iPhone7,2", "iPhone"},   // iPhone6
        {11, "Nexus 5", "Android: Nexus 5"},
        {0, "iPad5,3", ""},           // the editor
        {7, "iPhone7,2", ""},
    };
    for (const DeviceCase& c : cases)
    {
        // Starts from the saved profile each time, so the model is the only field that differs
        // between rows.
        DeviceProfile profile = saved;
        profile.model = c.model;
        SetDeviceProfile(profile);
        SetReportedRuntimePlatform(c.platform);
        ZoltNativeFake().calls.clear();
        EXPECT_EQ(FlurryWrapper::IDPhone()->ToUTF8(), c.kind) << c.model << " on " << c.platform;
        FlurryWrapper::ReportPhoneModel();
        // For the kind "iPad" this builds zoltAnalyticsLogEvent(Device_Info,{"Device_Idiom" :
        // "iPad"},0); for an empty kind it is an empty list.
        const Strings sent = *c.kind ? Strings{std::string(R"(zoltAnalyticsLogEvent(Device_Info,{"Device_Idiom" : ")") +
                                               c.kind + R"("},0))"}
                                     : Strings{};
        EXPECT_EQ(AnalyticsCalls(), sent) << c.model << " on " << c.platform;
    }
    SetReportedRuntimePlatform(kRuntimePlatformIPhonePlayer);
    SetDeviceProfile(saved);
}
} // namespace
