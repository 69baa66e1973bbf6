// The DeltaDNA catalogue: each operation's parameters in order with the
// standard ones, the install-attribution record's defaults and the mapper's
// errors, and the wrapper's two reports (app ready, a shown interstitial).
#include <algorithm>
#include <functional>
#include <sstream>

#include "Game/Services/AppsFlyer.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/DeltaDNAOptionsClick.h"
#include "Game/Services/DeltaDNAUIClick.h"
#include "Game/Services/DeltaDNAUIInteraction.h"
#include "Game/Services/DestroyableOnClick.h"
#include "Game/Screens/VideoTimer.h"
#include "ScriptAPI/Core/GameObject.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Services/DeltaDNA/SDK.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

namespace
{
using DeltaDNA::DeltaDNAHelper;
using DeltaDNA::ParamValue;
using DeltaDNA::ProductBuilder;
using Strings = std::vector<std::string>;

// "name=value" per parameter; ints as i:, floats as f:, bools as b:,
// products as their entries.
struct ParamText
{
    // Text goes through unprefixed, so a number sent as text stays distinct from a real one: the
    // gate case expects "gateNum=2" (text) beside "userLevel=i:20" (an int).
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(int32_t value) const { return "i:" + std::to_string(value); }
    // A default stream drops trailing zeros, so 1.0f reads "f:1" and 1.5f "f:1.5"; std::to_string
    // would give "1.000000" and break the expected strings.
    std::string operator()(float value) const
    {
        std::ostringstream out;
        out << "f:" << value;
        return out.str();
    }
    std::string operator()(bool value) const { return value ? "b:true" : "b:false"; }
    std::string operator()(const ProductBuilder& product) const
    {
        // Indexed by the numeric value of the entry's kind, so the order of these names must
        // follow the order of that enum.
        static constexpr const char* kKinds[] = {"real", "virtual", "item"};
        std::string text = "[";
        // The text starts as "[", so a size above 1 means an entry is already there and a ";" is
        // due. A builder without entries gives "[]", and an entry with an empty type leaves that
        // word out, as in "[real USD 3]".
        for (const ProductBuilder::Entry& e : product.Entries())
            text += std::string(text.size() > 1 ? ";" : "") + kKinds[static_cast<int>(e.kind)] + " " + e.name +
                    (e.type.empty() ? "" : " " + e.type) + " " + std::to_string(e.amount);
        return text + "]";
    }
};

// Keeps the builder's own order and does not sort, so comparing the result checks the sequence of
// the parameters as well as their values.
Strings Params(const DeltaDNA::EventBuilder& eb)
{
    Strings lines;
    for (const auto& [name, value] : eb.Params())
        lines.push_back(name + "=" + std::visit(ParamText{}, value));
    return lines;
}

// Mirrors the eight timings that SetUp assigns: the four minimums A to D, then the four maximums.
// Change a value in one place and it must change in the other.
const Strings kTeacher = {"teacherFreqAMin=f:1", "teacherFreqBMin=f:2", "teacherFreqCMin=f:3", "teacherFreqDMin=f:4",
                          "teacherFreqAMax=f:1.5", "teacherFreqBMax=f:2.5", "teacherFreqCMax=f:3.5",
                          "teacherFreqDMax=f:4.5"};

// Takes the head by value and appends to that copy, so nested calls such as Join({...},
// Join(kTeacher, {...})) leave the shared kTeacher list as it was.
Strings Join(Strings head, const Strings& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class DeltaDNAHelperTest : public ServicesPlayerTest
{
protected:
    void SetUp() override
    {
        ServicesPlayerTest::SetUp();
        // Assigned after the base set-up, so nothing done while the engine boots can overwrite
        // them. All eight values differ, so two swapped fields show up as a mismatch instead of
        // passing unnoticed.
        GameController::lookingAMinTime = 1, GameController::lookingBMinTime = 2;
        GameController::lookingCMinTime = 3, GameController::lookingDMinTime = 4;
        GameController::lookingAMaxTime = 1.5f, GameController::lookingBMaxTime = 2.5f;
        GameController::lookingCMaxTime = 3.5f, GameController::lookingDMaxTime = 4.5f;
    }
    // A reference to the SDK's live list, which grows as events are recorded. Tests therefore save
    // its size before a call and compare afterwards.
    static const std::vector<DeltaDNA::SDK::RecordedEvent>& Recorded()
    {
        return DeltaDNA::SDK::Instance().Recorded();
    }
    // The one event the call recorded.
    static Strings OnlyEvent(const std::function<void()>& call)
    {
        // Counts relative to the events already recorded, so many calls can share one test. On a
        // wrong count it returns an empty list, which keeps back() off an empty vector. EXPECT is
        // used because a fatal ASSERT cannot stand in a function that returns a value.
        const size_t before = Recorded().size();
        call();
        EXPECT_EQ(Recorded().size(), before + 1);
        return Recorded().size() == before + 1 ? Params(Recorded().back().parameters) : Strings{};
    }
    static Strings Attribution(const char* json)
    {
        return OnlyEvent([&] { DeltaDNAHelper::AppsflyerAttribution(System::String::New(json)); });
    }
};

TEST_F(DeltaDNAHelperTest, EachOperationComposesItsParametersThenTheStandardOnes)
{
    using Modes = DeltaDNAHelper::GameModes;
    // One row of the table: a label for the failure message, the call to run and the full ordered
    // parameter list it must record.
    struct Case
    {
        const char* name;
        std::function<void()> call;
        Strings params;
    };
    // Rules the rows pin down: mission numbers are padded to three digits (7 gives "007", 1234
    // stays whole); a user level or score of -1 is left out, while a score of 0 is still sent, as
    // the gate row shows; grades 0 and 5 give an empty grade but still record the event. The
    // purchase row must stay last, because the checks after the loop read the last event and the
    // last log line.
    const Case cases[] = {
        {"level start from the map", [] { DeltaDNAHelper::LevelStarted(7, false, 9.0f, 12, 300, 90, Modes::Chair); },
         Join({"missionName=007", "locationStart=Map", "isTutorial=b:false", "gameTime=i:90", "missionObjective=Chair"},
              Join(kTeacher, {"userLevel=i:12", "userScore=i:300", "platform=IOS"}))},
        {"level start on retry, four digits",
         [] { DeltaDNAHelper::LevelStarted(1234, true, 0, -1, -1, 60, Modes::Angel); },
         Join({"missionName=1234", "locationStart=Level", "isTutorial=b:false", "gameTime=i:60",
               "missionObjective=Angel"},
              Join(kTeacher, {"platform=IOS"}))},
        {"grade 4", [] { DeltaDNAHelper::LevelSucessfull(42, 4, Modes::Normal, 3, -1); },
         Join({"missionName=042", "levelGrade=A_PLUS", "missionObjective=Normal", "isTutorial=b:false"},
              Join(kTeacher, {"userLevel=i:3", "platform=IOS"}))},
        {"grade 0 has no name", [] { DeltaDNAHelper::LevelSucessfull(1, 0, Modes::Normal, -1, -1); },
         Join({"missionName=001", "levelGrade=", "missionObjective=Normal", "isTutorial=b:false"},
              Join(kTeacher, {"platform=IOS"}))},
        {"grade 5 has no name", [] { DeltaDNAHelper::LevelSucessfull(1, 5, Modes::First, -1, -1); },
         Join({"missionName=001", "levelGrade=", "missionObjective=First", "isTutorial=b:false"},
              Join(kTeacher, {"platform=IOS"}))},
        {"failure",
         [] {
             // The first 5 is the mission and becomes the text "005"; the later 5 and 10 are the
             // user level and score and stay ints. Both enum arguments are sent by name.
             DeltaDNAHelper::LevelFailed(5, DeltaDNAHelper::FailReason::Busted, Modes::Anger,
                                         DeltaDNAHelper::FailScore::NINETY, 5, 10);
         },
         Join({"missionName=005", "terminationReason=Busted", "failedGrade=NINETY", "missionObjective=Anger",
               "isTutorial=b:false"},
              Join(kTeacher, {"userLevel=i:5", "userScore=i:10", "platform=IOS"}))},
        {"quit keeps its objective text", [] { DeltaDNAHelper::LevelQuit(5, 5, 10, "whatever"); },
         Join({"missionName=005", "isTutorial=b:false", "missionObjective=whatever"},
              Join(kTeacher, {"userLevel=i:5", "userScore=i:10", "platform=IOS"}))},
        {"time extended by an excuse",
         [] { DeltaDNAHelper::TimeExtended(15, OnBonusState::RewardType::Excuse, 8, 9, 10); },
         Join({"missionName=008", "bonusTime=i:15", "isExcuse=b:true"},
              Join(kTeacher, {"userLevel=i:9", "userScore=i:10", "platform=IOS"}))},
        {"power-up shown", [] { DeltaDNAHelper::PowerUpShown(PowerUpType::FreezeTime, 3, 4, 5); },
         {"missionName=003", "powerUpName=FreezeTime", "userLevel=i:4", "userScore=i:5", "platform=IOS"}},
        {"level up", [] { DeltaDNAHelper::LevelUp(17, 250, 2, 90); },
         {"levelUpName=17", "excuseBalance=i:2", "coinsBalance=i:90", "userLevel=i:17", "userScore=i:250",
          "platform=IOS"}},
        {"gate", [] { DeltaDNAHelper::GateOpen(2, 20, 0); },
         {"gateNum=2", "userLevel=i:20", "userScore=i:0", "platform=IOS"}},
        {"a rewarded video never carries the score", [] { DeltaDNAHelper::RewardedVideoStarted(3, 4); },
         {"missionName=003", "userLevel=i:4", "platform=IOS"}},
        {"story start", [] { DeltaDNAHelper::StoryStarted(); }, {"platform=IOS"}},
        {"options", [] { DeltaDNAHelper::Options("music", "off"); }, {"option=music", "action=off", "platform=IOS"}},
        {"level-end popup", [] { DeltaDNAHelper::LevelEndUI(true, "Retry", true, 5, 7, 12, 30); },
         {"UILocation=012", "UIName=Retry", "UIType=FailedLevelPopUp", "UIAction=Click", "rvBtnAvailable=b:true",
          "videoCounter=i:5", "templateId=i:7", "userLevel=i:30", "platform=IOS"}},
        {"other interface", [] { DeltaDNAHelper::UIInteraction(30, "Map", "Store", "Button"); },
         {"UILocation=Map", "UIName=Store", "UIType=Button", "UIAction=Click", "rvBtnAvailable=b:false",
          "videoCounter=i:-1", "templateId=i:-1", "userLevel=i:30", "platform=IOS"}},
        {"upgrade", [] { DeltaDNAHelper::UpgradeBought(4, 6, PowerUpType::Ghost, 120); },
         {"missionName=004", "productsReceived=[item GhostUpgrade GameItem 1]",
          "productsSpent=[item Coins GameItem 120]", "transactionName=PowerupUpgrade", "transactionType=PURCHASE",
          "userLevel=i:6", "platform=IOS"}},
        {"free coins", [] { DeltaDNAHelper::FreeCoinsVideoTransaction(4, 6, 50); },
         {"missionName=004", "productsReceived=[virtual Coins GameItem 50]", "productsSpent=[item RV Network 1]",
          "transactionName=FreeCoinsVideo", "transactionType=PURCHASE", "userLevel=i:6", "platform=IOS"}},
        {"purchase", [] { DeltaDNAHelper::Transaction(4, 6, 3, "pack"); },
         {"missionName=004", "productsReceived=[]", "productsSpent=[real USD 3]", "transactionName=pack",
          "transactionType=PURCHASE", "userLevel=i:6", "platform=IOS"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnlyEvent(c.call), c.params) << c.name;
    EXPECT_EQ(Recorded().back().name, "Transaction");
    EXPECT_EQ(Messages().back(), "DDSDK Transaction :pack");
}

TEST_F(DeltaDNAHelperTest, AttributionFillsItsDefaultsAndAddsTheFacebookFieldsForAnyIsFbText)
{
    // Without a media source the channel falls back to "Organic" while the media source itself
    // stays empty, and missing times become the start of 1970. That makes fifteen attribution
    // entries and the platform, with no Facebook fields because is_fb is absent.
    const Strings organic = Attribution(R"({"campaign": "spring", "af_message": null, "agency": "ag"})");
    EXPECT_EQ(organic, (Strings{"acquisitionChannel=Organic", "afAttrStatus=NA", "afAttrMediaSource=",
                                "afAttrCampaign=spring", "afAttrClickID=", "afAttrSiteID=", "afAttrSub1=",
                                "afAttrSub2=", "afAttrSub3=", "afAttrSub4=", "afAttrSub5=",
                                "afAttrClickTime=1970-01-01 00:00:00.000", "afAttrInstallTime=1970-01-01 00:00:00.000",
                                "afAttrAgency=ag", "afAttrIsFacebook=b:false", "platform=IOS"}))
        << "a null message is skipped";

    // Here af_message is absent rather than null, so an entry for it appears at index 2 and moves
    // the later ones up by one: the media source sits at 3 and the Facebook flag at 15. Sixteen
    // common entries, five Facebook ones and the platform make 22. The unknown numeric field is
    // ignored without an error.
    const Strings facebook = Attribution(R"({"af_status": "Non-organic", "media_source": "Facebook Ads",
        "campaign": "c", "campaign_name": "named", "is_fb": "false", "click_time": "2016-01-02 03:04:05.006",
        "adgroup_name": "g", "adgroup_id": "1", "campaign_id": "2", "adset_name": "s", "adset_id": "3",
        "ad_id": null, "unknown": 5})");
    // Fatal on purpose: the fixed indexes and the begin() + 16 below would run past the end of a
    // shorter list.
    ASSERT_EQ(facebook.size(), 22u);
    EXPECT_EQ(facebook[0], "acquisitionChannel=Facebook Ads");
    // The status is sent in upper case, whatever case it arrived in.
    EXPECT_EQ(facebook[1], "afAttrStatus=NON-ORGANIC");
    EXPECT_EQ(facebook[3], "afAttrMediaSource=Facebook Ads");
    // When both are given, campaign_name wins over campaign.
    EXPECT_EQ(facebook[4], "afAttrCampaign=named");
    EXPECT_EQ(facebook[12], "afAttrClickTime=2016-01-02 03:04:05.006");
    // The presence of text in is_fb is what counts, not its meaning: even "false" sets the flag to
    // true.
    EXPECT_EQ(facebook[15], "afAttrIsFacebook=b:true");
    EXPECT_EQ(Strings(facebook.begin() + 16, facebook.end()),
              (Strings{"afAttrAdgroupName=g", "afAttrAdgroupID=1", "afAttrCampaignID=2", "afAttrAdsetName=s",
                       "afAttrAdsetID=3", "platform=IOS"}))
        << "a null ad id is skipped";
    EXPECT_EQ(Messages().back(), "AppsflyerAttribution sent: DeltaDNA.EventBuilder");
}

TEST_F(DeltaDNAHelperTest, AttributionThatIsNotARecordComposesNothing)
{
    // Four ways to fail: text that does not parse, an array at the top level, and a boolean or a
    // number in a known field that must hold text.
    for (const char* json : {"not json", "[1, 2]", R"({"is_fb": true})", R"({"campaign": 5})"})
    {
        const size_t before = Recorded().size();
        // Stays false both when nothing is thrown and when the exception is of another class, so
        // either case fails the check below. The class is compared exactly; a derived class would
        // not match.
        bool formatError = false;
        try
        {
            DeltaDNAHelper::AppsflyerAttribution(System::String::New(json));
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            formatError = e.GetException()->GetClass() == ScriptRuntime::ClassOf<System::FormatException>();
        }
        EXPECT_TRUE(formatError) << json;
        EXPECT_EQ(Recorded().size(), before) << json;
    }
    // These inputs are accepted quietly. An exception would escape the loop and fail the test, and
    // the list must still be empty from the start, which also covers the rejected inputs above.
    for (const char* empty : {"", "null"})
    {
        DeltaDNAHelper::AppsflyerAttribution(System::String::New(empty));
        EXPECT_TRUE(Recorded().empty()) << empty;
    }
}

TEST_F(DeltaDNAHelperTest, SessionEndStopsOnlyAStartedClient)
{
    // Starts with no client, to show that ending a session creates one without starting it. The
    // check reads Existing() so that looking for the client is not what brings it into being.
    DeltaDNA::SDK::Destroy();
    DeltaDNAHelper::SessionEnd();
    ASSERT_NE(DeltaDNA::SDK::Existing(), nullptr) << "made by the call";
    EXPECT_FALSE(DeltaDNAHelper::IsInitialised());
    DeltaDNA::SDK::Instance().StartSDK();
    EXPECT_TRUE(DeltaDNAHelper::IsInitialised());
    DeltaDNAHelper::SessionEnd();
    EXPECT_FALSE(DeltaDNAHelper::IsInitialised());
}

TEST_F(DeltaDNAHelperTest, TheWrapperReportsAppReadyAndAShownInterstitial)
{
    // Must run before the preference is written, as it checks the fallback of -1. Both expected
    // values lack the "f:" prefix, so the version is sent as text even though it is stored as a
    // float.
    ZOLTWrapper::AppIsReady();
    ASSERT_FALSE(Recorded().empty());
    EXPECT_EQ(Params(Recorded().back().parameters), (Strings{"gld=-1", "platform=IOS"})) << "no preference";
    DivivUvozev::PlayerPrefs::SetFloat(System::String::New("gldVersion"), 2.5f);
    ZOLTWrapper::AppIsReady();
    EXPECT_EQ(Params(Recorded().back().parameters), (Strings{"gld=2.5", "platform=IOS"}));

    Ref<ZOLTWrapper> wrapper = ZOLTWrapper::Instance();
    wrapper->Init();
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
    // Taken after the two app-ready reports, so the counts below concern the interstitial alone.
    const size_t before = Recorded().size();
    ZoltNativeFake().locationShowAnswer = 1;  // not ready: no report
    EXPECT_FALSE(ZOLTWrapper::ShowInterstitial(System::String::New("interstitial")));
    EXPECT_EQ(Recorded().size(), before);
    // An answer of 0 from the native side means the interstitial was shown: the wrapper then
    // returns true and records exactly one event.
    ZoltNativeFake().locationShowAnswer = 0;
    EXPECT_TRUE(ZOLTWrapper::ShowInterstitial(System::String::New("interstitial")));
    ASSERT_EQ(Recorded().size(), before + 1);
    EXPECT_EQ(Recorded().back().name, "Interstitial");
    EXPECT_EQ(Params(Recorded().back().parameters),
              (Strings{"missionName=001", "productsReceived=[]", "productsSpent=[item Interstitial Network 1]",
                       "transactionName=Interstitial", "transactionType=PURCHASE", "userLevel=i:1", "platform=IOS"}));
}
namespace Engine = DivivUvozev;

Ref<System::String> DText(const char* text) { return System::String::New(text); }

// Messages by name, as the engine sends a press to a button's behaviours.
void Press(const Ref<Engine::GameObject>& button, const char* message) { button->SendMessage(DText(message)); }

TEST_F(DeltaDNAHelperTest, ClickComponentsReportWhatTheSceneSetAndTheLevelState)
{
    Ref<Engine::GameObject> button = Engine::GameObject::New(DText("Button"));
    Ref<DeltaDNAOptionsClick> options = button->AddComponent<DeltaDNAOptionsClick>();
    options->optionName = DText("sound");
    options->action = DText("on");
    Press(button, "OnClick");
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Params(Recorded().back().parameters), (Strings{"option=sound", "action=on", "platform=IOS"}));
    // Removed at once because messages go to every behaviour on the button: left in place, this
    // one would also answer the later "OnClick" and throw off the event counts.
    Engine::Object::DestroyImmediate(options);

    // The popup's state when pressed: video offered with template 3, a 5.9 s countdown, level index 6.
    Ref<DeltaDNAUIClick> popup = button->AddComponent<DeltaDNAUIClick>();
    popup->buttonName = DText("Next");
    GameController::rvButtonShown = true;
    GameController::rvTemplatedID = 3;
    // The countdown is cut to whole seconds, not rounded: 5.9 is reported as 5.
    VideoTimer::TIME_UNTIL_DISABLED = 5.9f;
    Press(button, "OnMouseUpAsButton");
    ASSERT_EQ(Recorded().size(), 2u);
    EXPECT_EQ(Params(Recorded().back().parameters),
              (Strings{"UILocation=001", "UIName=Next", "UIType=SuccessLevelPopUp", "UIAction=Click",
                       "rvBtnAvailable=b:true", "videoCounter=i:5", "templateId=i:3", "userLevel=i:1",
                       "platform=IOS"}));
    Engine::Object::DestroyImmediate(popup);

    // With oldUI unset, the mouse-up is ignored and the count stays at 2. "OnClick" then makes it
    // 3, and the mouse-up after oldUI is set makes it 4.
    Ref<DeltaDNAUIInteraction> interaction = button->AddComponent<DeltaDNAUIInteraction>();
    interaction->Location = DText("Map");
    interaction->ButtonName = DText("Store");
    interaction->UIType = DText("Button");
    Press(button, "OnMouseUpAsButton");
    EXPECT_EQ(Recorded().size(), 2u) << "mouse-up reports only on the old interface";
    Press(button, "OnClick");
    interaction->oldUI = true;
    Press(button, "OnMouseUpAsButton");
    ASSERT_EQ(Recorded().size(), 4u);
    EXPECT_EQ(Params(Recorded().back().parameters)[0], "UILocation=Map");

    // The back button removes an object by its message.
    button->AddComponent<DestroyableOnClick>();
    Press(button, "Destroy");
    // Gives a removal that is put off to the end of the frame time to happen before the lookup by
    // name.
    StepFrames(1);
    EXPECT_EQ(Engine::GameObject::Find(DText("Button")).Get(), nullptr);
}

TEST_F(DeltaDNAHelperTest, ConversionDataFromThePlugInReachesTheCatalogueAFrameLater)
{
    Ref<ZOLTWrapper> wrapper = ZOLTWrapper::Instance();
    AppsFlyer::conversionData = R"({"media_source": "net", "is_fb": "1"})";
    // Cleared after the wrapper exists, so that the first line logged below belongs to the
    // request.
    ClearLog();
    wrapper->ReportAppsFlyer();
    // The order matters: key and application id come before the launch is tracked and the data is
    // asked for. The answer is addressed by object name and method name, so renaming either one
    // would lose it.
    EXPECT_EQ(AppsFlyer::calls,
              (Strings{"setAppsFlyerKey(Qw7LpRt2ZxNk4VbHe9JsGm)", "setAppID()", "trackAppLaunch()",
                       "loadConversionData((singleton) ZOLTWrapper,handleConversionData)"}));
    EXPECT_TRUE(Recorded().empty()) << "the answer comes later";
    StepFrames(2);
    ASSERT_EQ(Recorded().size(), 1u);
    const Strings params = Params(Recorded().back().parameters);
    EXPECT_EQ(params[0], "acquisitionChannel=net");
    EXPECT_NE(std::find(params.begin(), params.end(), "afAttrIsFacebook=b:true"), params.end());
    const Strings lines = Messages();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "=== Requesting Conversion Data");
    const auto printing = std::find(lines.begin(), lines.end(), "=== Printing Conversion Data");
    // Checks that a line follows the heading as well, since printing[1] is read next.
    ASSERT_TRUE(printing != lines.end() && printing + 1 != lines.end());
    EXPECT_EQ(printing[1], std::string("=== ConversionData: ") + AppsFlyer::conversionData);
    // The key given to the plug-in must not turn up in any log line.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("Qw7LpRt2ZxNk4VbHe9JsGm"), std::string::npos) << line;

    // A second request with data that is not a record: the mapper's error, nothing composed.
    AppsFlyer::conversionData = "[1]";
    // The event count stays at 1 from the first request. The error is raised while the answer is
    // being delivered during the frames, so it does not reach the test as an exception.
    wrapper->ReportAppsFlyer();
    StepFrames(2);
    EXPECT_EQ(Recorded().size(), 1u);
}
} // namespace
