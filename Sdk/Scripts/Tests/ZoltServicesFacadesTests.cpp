// The listener services (what they re-raise, their subscriptions' life),
// the location, shelf, analytics and rewarded-video facades on the phone
// and in the editor, and the two debug panels' behaviour.
#include <functional>
#include <initializer_list>
#include <typeinfo>

#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/GameObject.h"
#include "Sdk/Scripts/IphoneZoltAnalytics.h"
#include "Sdk/Scripts/IphoneZoltServiceMgr.h"
#include "Sdk/Scripts/RuvovEditorZoltAnalytics.h"
#include "Sdk/Scripts/RuvovEditorZoltServiceMgr.h"
#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltAnalyticsService.h"
#include "Sdk/Scripts/ZoltAppShelf.h"
#include "Sdk/Scripts/ZoltAppShelfListnerService.h"
#include "Sdk/Scripts/ZoltBannersListnerService.h"
#include "Sdk/Scripts/ZoltLocationDebugButtons.h"
#include "Sdk/Scripts/ZoltLocationListnerService.h"
#include "Sdk/Scripts/ZoltLocationManagerService.h"
#include "Sdk/Scripts/ZoltRewardedAds.h"
#include "Sdk/Scripts/ZoltRewardedAdsButtons.h"
#include "Sdk/Scripts/ZoltRewardedAdsListnerService.h"
#include "Sdk/Scripts/ZoltStartupListnerService.h"
#include "Sdk/Scripts/ZoltYouTubeListnerService.h"

namespace
{
using namespace Brenvik::Plugins::ZOLT;
using Strings = std::vector<std::string>;
using SdkTests::EventProbe;
using SdkTests::Heard;
using SdkTests::ResumeListener;

// A null C text becomes a null script reference, not an empty text, so a table built from {"b",
// nullptr} carries a value that really is null.
Ref<System::String> SvText(const char* text) { return text ? System::String::New(text) : nullptr; }

class ZoltServicesTest : public SdkPlayerTest
{
protected:
    // The base fixture goes first, since the lines after it build on its player. Heard() is one
    // record shared by the probes of all tests, so it is emptied here; otherwise a test would
    // compare against events heard by the one before.
    void SetUp() override
    {
        SdkPlayerTest::SetUp();
        InstallBuildData();
        Heard().clear();
    }
    // The name becomes the start of the line the probe adds to Heard(), so one list shows which
    // events came and in what order. m_Probes holds the probe until the fixture goes, which is why
    // a test that counts living probes has to make its own.
    Ref<EventProbe> Probe(const char* name)
    {
        Ref<EventProbe> probe = MakeRef<EventProbe>();
        probe->name = name;
        m_Probes.push_back(probe);
        return probe;
    }
    // The method shares its name with the System namespace. In a name such as System::String the
    // part before the :: is looked up among namespaces and types only, so both uses work side by
    // side in the test bodies.
    Ref<ZoltEventSystem> System() { return ZoltEventSystem::Instance(); }
    std::vector<Ref<EventProbe>> m_Probes;
};

TEST_F(ZoltServicesTest, EachListenerReRaisesItsEventsWithTheirArgumentsUnchanged)
{
    // The probes subscribe to the listener services, while the events are raised further down on
    // the event system. A line in Heard() therefore proves that the listener had subscribed to the
    // event system and passed the event on.
    Ref<ZoltLocationListnerService> locations = ZoltLocationListnerService::Instance();
    locations->onLocationLoadedEvent += ZoltTextNotice::New<&EventProbe::OnText>(Probe("loaded"));
    locations->onLocationFailedEvent += ZoltTwoTextNotice::New<&EventProbe::OnTwoTexts>(Probe("failed"));
    locations->onShownEvent += ZoltTextNotice::New<&EventProbe::OnText>(Probe("shown"));
    locations->onClosedEvent += ZoltTextNotice::New<&EventProbe::OnText>(Probe("closed"));
    locations->onConfigurationLoadedEvent += ZoltNotice::New<&EventProbe::OnNotice>(Probe("configuration loaded"));
    Ref<ZoltRewardedAdsListnerService> rewarded = ZoltRewardedAdsListnerService::Instance();
    rewarded->adIsReadyEvent += ZoltNotice::New<&EventProbe::OnNotice>(Probe("ad ready"));
    rewarded->adIsNotReadyEvent += ZoltNotice::New<&EventProbe::OnNotice>(Probe("ad not ready"));
    rewarded->adWillShowEvent += ZoltNotice::New<&EventProbe::OnNotice>(Probe("ad will show"));
    rewarded->adDidClosedWithResultEvent += ZoltBoolNotice::New<&EventProbe::OnBool>(Probe("ad result"));
    Ref<ZoltStartupListnerService> startup = ZoltStartupListnerService::Instance();
    startup->onConfigurationReady += ZoltNotice::New<&EventProbe::OnNotice>(Probe("configuration ready"));
    startup->onZoltReady += ZoltNotice::New<&EventProbe::OnNotice>(Probe("zolt ready"));
    Ref<ZoltBannersListnerService> banners = ZoltBannersListnerService::Instance();
    banners->onBannerFailedEvent += ZoltNotice::New<&EventProbe::OnNotice>(Probe("banner failed"));
    Ref<ZoltYouTubeListnerService> videos = ZoltYouTubeListnerService::Instance();
    videos->onError += ZoltNotice::New<&EventProbe::OnNotice>(Probe("video error"));
    videos->onImageDownload += ZoltImageNotice::New<&EventProbe::OnImage>(Probe("video image"));
    Ref<ZoltAppShelfListnerService> shelf = ZoltAppShelfListnerService::Instance();
    shelf->onStartAnimationEndedEvent += ZoltNotice::New<&EventProbe::OnNotice>(Probe("shelf animation"));

    Ref<ZoltEventSystem> system = System();
    // Creating the listeners may log, so the log is emptied here and the comparison at the end
    // covers only what raising the events writes.
    ClearLog();
    system->OnConfigurationReady();
    system->OnZOLTReady();
    system->OnLocationLoaded(SvText("MoreApps"));
    // An object with neither key is still passed on as a failure and is heard as two empty texts.
    // The next call has both keys and gives 'postLevel' and 'No fill'.
    system->OnLocationFailed(SvText("{}"));
    system->OnLocationFailed(SvText(R"({"location" : "postLevel" , "zoltError" : "No fill"})"));
    system->OnShown(SvText("postLevel"));
    system->OnClosed(SvText("postLevel"));
    system->OnConfigurationLoaded();
    system->OnRewardedAdIsReady();
    system->OnRewardedAdIsNotReady();
    system->OnRewardedAdWillShow();
    // This call is heard as nothing by itself. The listener remembers the reward and hands it over
    // when the ad closes, so this and the next call together give the single line "ad result
    // true".
    system->OnRewardedAdShouldReward();
    system->OnRewardedAdDidClose();
    system->onBannerFailed();
    system->OnYouTubeError();
    // The success flag arrives as the text "true" inside the JSON and leaves as a bool, with the
    // video id and path beside it.
    system->OnYouTubeImageDownload(SvText(R"({"videoId": "v", "srcPath": "/p", "success": "true"})"));
    system->onStartAnimationEnded();
    // Seventeen calls give sixteen lines, in the order of the calls, because the reward and the
    // close share one. The whole list is compared, so an event passed on twice would fail as
    // surely as a lost one.
    EXPECT_EQ(Heard(), (Strings{"configuration ready", "zolt ready", "loaded 'MoreApps'", "failed '' ''",
                                "failed 'postLevel' 'No fill'", "shown 'postLevel'", "closed 'postLevel'",
                                "configuration loaded", "ad ready", "ad not ready", "ad will show", "ad result true",
                                "banner failed", "video error", "video image 'v' '/p' true", "shelf animation"}));
    // The banner failure and the video error are logged twice, first by the event system and then
    // by the listener. The image download is logged by the event system alone, and the remaining
    // events must log nothing.
    EXPECT_EQ(Messages(), (Strings{"ZoltEventSystem: Banners failed !!", "Banners failed !!",
                                   "ZoltEventSystem::OnYouTubeError", "ZoltYouTubeListnerService::OnError",
                                   std::string("ZoltEventSystem::OnYouTubeImageDownload ") +
                                       R"({"videoId": "v", "srcPath": "/p", "success": "true"})"}));
}

TEST_F(ZoltServicesTest, AListenerAlsoHearsMessagesByNameAndADestroyedOneHearsNoMore)
{
    Ref<ZoltLocationListnerService> locations = ZoltLocationListnerService::Instance();
    locations->onLocationLoadedEvent += ZoltTextNotice::New<&EventProbe::OnText>(Probe("loaded"));
    // The message goes to the listener's own game object and finds the method by its name, without
    // passing through the event system, yet it must raise the same event.
    locations->gameObject()->SendMessage(SvText("OnLocationLoaded"), SvText("MoreApps"));
    EXPECT_EQ(Heard(), Strings{"loaded 'MoreApps'"});

    Heard().clear();
    // The local reference still holds the listener after this, so the silence that follows comes
    // from its subscription having ended with the destroy, not from its memory having been freed.
    DivivUvozev::Object::DestroyImmediate(locations->gameObject());
    System()->OnLocationLoaded(SvText("MoreApps"));
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(ZoltLocationListnerService::Instance().Get(), nullptr) << "gone for the rest of the run";
}

// A handler whose target keeps the listener is a cycle through the
// listener's event: it stays whole while the listener's game object lives,
// and goes once the object is destroyed and the singleton's record let go.
TEST_F(ZoltServicesTest, AHandlerKeepingItsListenerIsFreedOnceNothingOutsideHoldsEither)
{
    // The count of living probes runs across tests. Collecting first clears unreachable probes
    // left by earlier ones, which would otherwise be freed midway and upset the comparison with
    // this starting number.
    ScriptRuntime::CollectCycles();
    const int probes = EventProbe::alive;
    Ref<ZoltRewardedAdsListnerService> rewarded = ZoltRewardedAdsListnerService::Instance();
    {
        // Made by hand instead of with Probe(), whose list would hold it from outside and keep the
        // count from ever falling back. The block ends the local reference, leaving the handler as
        // the probe's only holder.
        Ref<EventProbe> probe = MakeRef<EventProbe>();
        probe->name = "ad ready";
        // Closes the ring: listener, its event, the handler, the probe, and back to the listener.
        probe->kept = rewarded;
        rewarded->adIsReadyEvent += ZoltNotice::New<&EventProbe::OnNotice>(probe);
    }
    // With the listener's game object alive the ring is reachable, so this collection must free
    // nothing. The event raised next shows that the handler still works and was not merely left
    // uncounted.
    ScriptRuntime::CollectCycles();
    ASSERT_EQ(EventProbe::alive, probes + 1);
    System()->OnRewardedAdIsReady();
    EXPECT_EQ(Heard(), Strings{"ad ready"});

    // Three holders outside the ring are let go in turn: the game object, the local reference and
    // the singleton's record. The collection has to come last, as any one of them still in place
    // would keep the probe alive.
    DivivUvozev::Object::DestroyImmediate(rewarded->gameObject());
    rewarded = nullptr;
    ResetSdkScriptsStatics();
    ScriptRuntime::CollectCycles();
    EXPECT_EQ(EventProbe::alive, probes);
}

TEST_F(ZoltServicesTest, TheLocationListenerHandsTheAnalyticsFacadeToTheEventSystem)
{
    // Handed over as a plain object and compared by address, so the event system must end up with
    // this very instance.
    Ref<System::Object> analytics = MakeRef<IphoneZoltAnalytics>();
    ZoltLocationListnerService::Instance()->SetAnalyticsDelegate(analytics);
    EXPECT_EQ(System()->_analytics.Get(), analytics.Get());
}

// The facades as the service manager makes them, on the platform given.
class ZoltFacadesTest : public ZoltServicesTest
{
protected:
    // A test that wants the editor has to switch the platform before its first Make, as the editor
    // test below does.
    template <class F>
    Ref<F> Make()
    {
        return MakeRef<F>(ZOLTMgr::Instance());
    }
};

// A resume handler whose target keeps its facade through the facade's
// interface closes a cycle through the facade's event and the interface
// reference: once nothing outside holds either, both go, on either platform.
TEST_F(ZoltFacadesTest, AResumeHandlerKeepingItsFacadeThroughItsInterfaceGoesWithIt)
{
    using MakeFacade = Ref<System::Object> (*)();
    // Both managers are returned as plain objects, so one loop can run the same steps on two
    // unrelated types. The lambdas capture nothing, which is what lets them convert to the
    // function pointer type.
    const std::pair<const char*, MakeFacade> cases[] = {
        {"phone", [] { return Ref<System::Object>(MakeRef<IphoneZoltServiceMgr>(ZOLTMgr::Instance())); }},
        {"editor", [] { return Ref<System::Object>(MakeRef<RuvovEditorZoltServiceMgr>(ZOLTMgr::Instance())); }},
    };
    for (const auto& [platform, make] : cases)
    {
        SCOPED_TRACE(platform);
        ScriptRuntime::CollectCycles();
        // Taken anew for each platform, after a collection, so listeners left from the previous
        // round do not count.
        const int listeners = ResumeListener::alive;
        Ref<ResumeListener> listener = MakeRef<ResumeListener>();
        // The object made here is a temporary, so afterwards the listener's interface reference is
        // what keeps the facade. The check that follows stops the test if the object does not
        // offer the interface.
        listener->manager = InterfaceRef<IZoltServiceManager>(make());
        ASSERT_TRUE(listener->manager);
        listener->manager->add_onResumeEvent(ResumeHandler::New<&ResumeListener::OnResume>(listener));
        ScriptRuntime::CollectCycles();
        ASSERT_EQ(ResumeListener::alive, listeners + 1) << "held from outside, the cycle stays whole";

        // The local reference was the only way in from outside. What remains is listener,
        // interface reference, facade, event, handler and listener again, which reference counts
        // alone cannot release, so the collector has to find it.
        listener = nullptr;
        ScriptRuntime::CollectCycles();
        EXPECT_EQ(ResumeListener::alive, listeners);
    }
}

TEST_F(ZoltFacadesTest, ThePhoneFacadesCallTheNativeEntriesWithTheirAnswers)
{
    Ref<ZoltLocationManagerService> locations = Make<ZoltLocationManagerService>();
    EXPECT_TRUE(locations->Setup());
    // The native side answers with a number and the facade turns it into a status: 0 is ready, 1
    // is not ready and 2 is not configured.
    const std::pair<int32_t, LocationMgrStatus> answers[] = {{0, LocationMgrStatus::LMS_READY},
                                                             {1, LocationMgrStatus::LMS_NOT_READY},
                                                             {2, LocationMgrStatus::LMS_NOT_CONFIGURED}};
    for (const auto& [answer, status] : answers)
    {
        ZoltNativeFake().locationShowAnswer = answer;
        EXPECT_EQ(locations->Show(ZoltLocation::postLevel), status) << answer;
    }
    // The fake still answers 2 from the last round of the loop, hence the status expected here.
    // The overload taking a text must reach the same native entry as the one taking an enum value.
    EXPECT_EQ(locations->Show(SvText("moreAppsInThisSeries")), LocationMgrStatus::LMS_NOT_CONFIGURED);

    Ref<ZoltAppShelf> shelf = Make<ZoltAppShelf>();
    EXPECT_TRUE(shelf->Setup());
    ZoltNativeFake().shelfReadyAnswer = 0;
    // A shelf that is not ready is asked about but not shown. That is why the list below has two
    // asIsLocationReady calls and a single asShow.
    EXPECT_FALSE(shelf->Show(SvText("moreApps")));
    ZoltNativeFake().shelfReadyAnswer = 1;
    EXPECT_TRUE(shelf->Show(SvText("moreApps")));
    shelf->Close();

    Ref<ZoltAnalyticsService> analytics = Make<ZoltAnalyticsService>();
    Ref<EventParameters> parameters = MakeRef<EventParameters>();
    parameters->Set(SvText("level"), SvText("3"));
    analytics->LogEvent(SvText("Level Start"), parameters, true);
    analytics->LogEvent(SvText("Plain"), nullptr, false);
    analytics->EndLogEvent(SvText("Level Start"), parameters);

    // The fake's list has grown since the start of the test, so it fixes the order across all
    // three facades. A missing table reaches the native side as a null pointer, not as "{}", and
    // the timed flag as 1 or 0.
    EXPECT_EQ(ZoltNativeFake().calls,
              (Strings{"zoltSetupLocationsManager()", "zoltLocationMgrShow(postLevel)", "zoltLocationMgrShow(postLevel)",
                       "zoltLocationMgrShow(postLevel)", "zoltLocationMgrShow(moreAppsInThisSeries)",
                       "zoltSetupAppShelf()", "asIsLocationReady(moreApps)", "asIsLocationReady(moreApps)",
                       "asShow(moreApps)", "asClose()", R"(zoltAnalyticsLogEvent(Level Start,{"level" : "3"},1))",
                       "zoltAnalyticsLogEvent(Plain,(null),0)",
                       R"(zoltAnalyticsEndLogEvent(Level Start,{"level" : "3"}))"}));
}

// The phone's analytics entry as a native side that sends an event of its
// own from inside the call, after which it reads its own texts again.
struct CallingBackAnalytics
{
    // The native entry is a bare function pointer with no room for context, so the object to call
    // back and the record are static. This pointer owns nothing; the test's own reference keeps
    // the object alive during the calls.
    static inline IphoneZoltAnalytics* analytics = nullptr;
    static inline Strings heard;

    static void Entry(const char* name, const char* json, int32_t timed)
    {
        auto text = [](const char* t) { return std::string(t ? t : "(null)"); };
        heard.push_back(text(name) + " " + text(json) + " " + std::to_string(timed));
        // Only the event named "outer" sends another. The inner one has a different name and
        // returns here, so the nesting stops at one level.
        if (text(name) != "outer")
            return;
        // The inner texts are longer than the outer ones on purpose. If both events were written
        // into one shared buffer, it would be overwritten or moved, and the name and json read
        // again below would no longer be the outer event's.
        Ref<EventParameters> parameters = MakeRef<EventParameters>();
        parameters->Set(SvText("a key longer than the outer event's"), SvText("and a value to grow the room further"));
        analytics->LogEvent(SvText("an inner event with a long name"), parameters, true);
        heard.push_back("after it: " + text(name) + " " + text(json));
    }
};

TEST_F(ZoltFacadesTest, ThePhoneAnalyticsSendsEachEventsOwnTextsAlsoWhenTheNativeSideSendsOneDuringTheCall)
{
    using Entry = void (*)(const char*, const char*, int32_t);
    // Registering the name again makes later calls reach this entry in place of the earlier one.
    // The type given must match the signature the caller uses, or the entry counts as unresolved
    // and the call does nothing but log.
    ScriptRuntime::RegisterInternalCall("zoltAnalyticsLogEvent",
                                        reinterpret_cast<ScriptRuntime::AnyFunction>(&CallingBackAnalytics::Entry),
                                        &typeid(Entry));
    Ref<IphoneZoltAnalytics> analytics = MakeRef<IphoneZoltAnalytics>();
    CallingBackAnalytics::analytics = analytics.Get();
    CallingBackAnalytics::heard.clear();
    auto table = [](std::initializer_list<std::pair<const char*, const char*>> entries) {
        Ref<EventParameters> parameters = MakeRef<EventParameters>();
        for (const auto& [key, value] : entries)
            parameters->Set(SvText(key), SvText(value));
        return parameters;
    };

    // A null value in the table is sent as an empty text, so the entry "b" stays in the JSON
    // instead of being dropped.
    analytics->LogEvent(SvText("Levels_End_Status_Part_2"), table({{"12", "Level_Pass_A"}, {"b", nullptr}}), false);
    analytics->LogEvent(SvText("E"), table({{"k", "v"}}), true);
    // Null and empty are kept apart for name and table alike: a null name with an empty table
    // arrives as "(null) {}", and an empty name with a null table as " (null)".
    analytics->LogEvent(nullptr, table({}), false);
    analytics->LogEvent(SvText(""), nullptr, false);
    analytics->LogEvent(SvText("outer"), table({{"o", "1"}}), false);
    EXPECT_EQ(CallingBackAnalytics::heard,
              (Strings{R"(Levels_End_Status_Part_2 {"12" : "Level_Pass_A","b" : ""} 0)", R"(E {"k" : "v"} 1)",
                       "(null) {} 0", " (null) 0", R"(outer {"o" : "1"} 0)",
                       R"(an inner event with a long name {"a key longer than the outer event's" : )"
                       R"("and a value to grow the room further"} 1)",
                       R"(after it: outer {"o" : "1"})"}));
}

// An event of one entry given as UTF-8 reaches the native entry as the same
// event with a table does, through the facade and straight to the phone's
// implementation alike, whatever the bytes.
TEST_F(ZoltFacadesTest, AnEventOfOneEntryFromUTF8TextsReachesTheNativeSideAsItsTableDoes)
{
    struct Case
    {
        std::string name, key, value;
    };
    // The last case gives its lengths explicitly, since a literal alone would end at the zero byte
    // and test only "n" and "a". The long case goes well past short-text sizes.
    const Case cases[] = {
        {"Level_General", "Level_End_Win", "12"},
        {"", "", ""},
        {std::string(100, 'n'), std::string(40, 'k'), "v"},
        {"caf\xc3\xa9", "cl\xc3\xa9", "\xe2\x82\xac"},
        {"bad", "\xff\xfe", "\xc3"},  // invalid UTF-8
        {"overlong", "\xe0\x80\x80", "\xed\xa0\x80"},
        {std::string("n\0ul", 4), std::string("a\0b", 3), "v"},
    };
    Ref<ZoltAnalyticsService> facade = Make<ZoltAnalyticsService>();
    Ref<IphoneZoltAnalytics> phone = MakeRef<IphoneZoltAnalytics>();
    const std::pair<const char*, IZoltAnalytics*> targets[] = {{"facade", facade.Get()}, {"phone", phone.Get()}};
    for (const auto& [target, analytics] : targets)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(target) + " " + c.name.substr(0, 20));
            for (bool timed : {false, true})
            {
                // Emptied for each pair, so entry 0 is the event sent with a table and entry 1 the
                // one sent from UTF-8 texts. The table's result serves as the expected value,
                // which saves spelling out what broken bytes turn into.
                ZoltNativeFake().calls.clear();
                Ref<EventParameters> parameters = MakeRef<EventParameters>();
                parameters->Add(System::String::New(c.key), System::String::New(c.value));
                analytics->LogEvent(System::String::New(c.name), parameters, timed);
                analytics->LogOneEntryEvent(c.name, c.key, c.value, timed);
                ASSERT_EQ(ZoltNativeFake().calls.size(), 2u);
                EXPECT_EQ(ZoltNativeFake().calls[1], ZoltNativeFake().calls[0]);
            }
        }
}

// The analytics facade forwards each call to the implementation it holds at
// the time of the call: none, or an object that is no analytics, raises the
// null-reference error with its usual text and sends nothing; a replaced one
// gets the next call.
TEST_F(ZoltFacadesTest, TheAnalyticsFacadeForwardsToTheImplementationItHoldsNowAndRaisesWithoutOne)
{
    Ref<ZoltAnalyticsService> facade = Make<ZoltAnalyticsService>();
    // The calls capture the facade by reference and run later, so each one meets whatever
    // implementation has been set by then.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"LogEvent", [&] { facade->LogEvent(SvText("E"), MakeRef<EventParameters>(), false); }},
        {"EndLogEvent", [&] { facade->EndLogEvent(SvText("E"), MakeRef<EventParameters>()); }},
        {"LogOneEntryEvent", [&] { facade->LogOneEntryEvent("E", "k", "v", false); }},
        {"zoltStartedEvent", [&] { facade->zoltStartedEvent(); }},
    };
    // The field takes any script object, so a text fits in it but offers no analytics interface.
    // It must fail exactly as null does.
    const std::pair<const char*, Ref<System::Object>> empties[] = {{"null", nullptr}, {"a text", SvText("text")}};
    for (const auto& [empty, object] : empties)
        for (const auto& [name, call] : calls)
        {
            SCOPED_TRACE(std::string(name) + " with " + empty);
            facade->_impl = object;
            ZoltNativeFake().calls.clear();
            try
            {
                call();
                ADD_FAILURE() << "no error";
            }
            catch (const ScriptRuntime::ScriptException& e)
            {
                EXPECT_NE(dynamic_cast<System::NullReferenceException*>(e.GetException().Get()), nullptr);
                EXPECT_EQ(e.GetException()->Message()->ToUTF8(),
                          "Object reference not set to an instance of an object");
            }
            EXPECT_TRUE(ZoltNativeFake().calls.empty());
        }

    // The same facade goes on after eight failed calls, and setting the field is enough: nothing
    // is built or set up again.
    facade->_impl = MakeRef<IphoneZoltAnalytics>();
    ZoltNativeFake().calls.clear();
    facade->LogOneEntryEvent("Level_General", "Level_End_Win", "12", false);
    EXPECT_EQ(ZoltNativeFake().calls.size(), 1u);

    // The editor's implementation logs the event and sends nothing natively.
    facade->_impl = MakeRef<RuvovEditorZoltAnalytics>();
    ZoltNativeFake().calls.clear();
    ClearLog();
    facade->LogOneEntryEvent("Level_General", "Level_End_Win", "12", false);
    EXPECT_TRUE(ZoltNativeFake().calls.empty()) << "the next call went to the replaced implementation";
    const Strings messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix and leaves the rest of the message open.
    EXPECT_EQ(LoggedMessage(messages[0]).rfind("ZOLT Analytic Event: Level_General", 0), 0u) << messages[0];
}

TEST_F(ZoltFacadesTest, InDebugModeThePublicRewardedFacadeLetsThePanelStandInForAMissingVideo)
{
    Ref<ZoltRewardedAds> rewarded = Make<ZoltRewardedAds>();
    EXPECT_TRUE(rewarded->Setup());
    EXPECT_NE(DivivUvozev::GameObject::Find(SvText("ZoltRewardedAdsListnerService")).Get(), nullptr);
    // Without debug mode only the native answers count.
    EXPECT_FALSE(rewarded->IsAdReady());
    // The fake has no video ready, so nothing is shown, and the panel must not even have been
    // created.
    EXPECT_FALSE(rewarded->ShowAd());
    EXPECT_FALSE(rewarded->IsAdPlaying());
    EXPECT_EQ(DivivUvozev::GameObject::Find(SvText("ZoltRewardedAdsButtons")).Get(), nullptr);

    ZOLTMgr::Instance()->set_DebugMode(true);
    EXPECT_TRUE(rewarded->IsAdReady()) << "the panel's ready toggle";
    // The panel stands in without changing the return value: ShowAd still answers false, while the
    // panel becomes visible and the ad counts as playing.
    EXPECT_FALSE(rewarded->ShowAd()) << "still the native answer";
    EXPECT_TRUE(rewarded->IsAdPlaying());
    Ref<ZoltRewardedAdsButtons> panel = ZoltRewardedAdsButtons::Instance();
    EXPECT_TRUE(panel->_visible);
    panel->_adIsReady = false;
    EXPECT_FALSE(rewarded->IsAdReady());

    // A native video that is ready is shown without the panel.
    panel->Hide();
    // The earlier ShowAd left the panel visible and playing. Both are reset so that the last check
    // can tell whether this ShowAd brought the panel back.
    panel->_adIsPlaying = false;
    ZoltNativeFake().rewardedReadyAnswer = 1;
    ZoltNativeFake().rewardedShowAnswer = 1;
    EXPECT_TRUE(rewarded->ShowAd());
    EXPECT_FALSE(panel->_visible);
}

TEST_F(ZoltFacadesTest, TheEditorFacadesGoThroughTheDebugPanelsAndLog)
{
    // Must come before the facades are made, so that they are made for the editor.
    SetPlatform(0);
    Ref<ZoltLocationManagerService> locations = Make<ZoltLocationManagerService>();
    Ref<ZoltAppShelf> shelf = Make<ZoltAppShelf>();
    Ref<ZoltAnalyticsService> analytics = Make<ZoltAnalyticsService>();
    Ref<ZoltRewardedAds> rewarded = Make<ZoltRewardedAds>();
    System()->onShownEvent += ZoltTextNotice::New<&EventProbe::OnText>(Probe("shown"));
    System()->onClosedEvent += ZoltTextNotice::New<&EventProbe::OnText>(Probe("closed"));
    ZoltLocationListnerService::Instance()->onLocationLoadedEvent +=
        ZoltTextNotice::New<&EventProbe::OnText>(Probe("loaded"));

    EXPECT_EQ(locations->Show(ZoltLocation::preLevel), LocationMgrStatus::LMS_READY);
    Ref<ZoltLocationDebugButtons> panel = ZoltLocationDebugButtons::Instance();
    EXPECT_TRUE(panel->_visible);
    EXPECT_EQ(panel->_location->ToUTF8(), "preLevel");
    panel->Close();
    EXPECT_TRUE(panel->_visible) << "closing leaves the panel drawn";
    // Hidden first, because closing left it drawn and the next check could not otherwise show that
    // the question itself brings it back.
    panel->Hide();
    EXPECT_TRUE(shelf->IsLocationReady(SvText("moreApps")));
    EXPECT_TRUE(panel->_visible) << "asking makes it visible";
    panel->_adIsReady = false;
    EXPECT_FALSE(shelf->IsLocationReady(SvText("moreApps")));
    shelf->zoltStartedEvent();
    EXPECT_EQ(Heard(), (Strings{"shown 'preLevel'", "closed 'preLevel'", "loaded 'MoreApps'"}));
    EXPECT_TRUE(ZoltNativeFake().calls.empty());

    ClearLog();
    Ref<EventParameters> parameters = MakeRef<EventParameters>();
    parameters->Set(SvText("level"), SvText("3"));
    analytics->LogEvent(SvText("Level Start"), parameters, true);
    analytics->LogEvent(SvText("Plain"), nullptr, false);
    analytics->EndLogEvent(SvText("Level Start"), parameters);
    // A missing table prints as nothing after the arrow, and the timed flag as True or False,
    // unlike the null and the 1 or 0 the phone's native entry gets.
    EXPECT_EQ(Messages(), (Strings{R"(ZOLT Analytic Event: Level Start -> {"level" : "3"}, timed:True)",
                                   "ZOLT Analytic Event: Plain -> , timed:False",
                                   R"(ZOLT Analytic End Event: Level Start -> {"level" : "3"})"}));

    // The editor's video plays until the rewarded listener reports it closed.
    ClearLog();
    EXPECT_TRUE(rewarded->ShowAd());
    EXPECT_TRUE(rewarded->GetImplementation()->IsAdPlaying());
    // The reward decision has to come before the close, which delivers it. Here it ends the
    // playing state and logs "rewarded: False".
    System()->OnRewardedAdShouldNotReward();
    System()->OnRewardedAdDidClose();
    EXPECT_FALSE(rewarded->GetImplementation()->IsAdPlaying());
    // A second decision and close, with no video running, must add no line: the first close
    // already removed the handler, so the expected log holds one adClosed entry.
    System()->OnRewardedAdShouldReward();
    System()->OnRewardedAdDidClose();
    EXPECT_EQ(Messages(), (Strings{"RuvovEditorZoltRewardedAds::IsAdReady", "RuvovEditorZoltRewardedAds::ShowAd",
                                   "RuvovEditorZoltRewardedAds::IsAdPlaying True",
                                   "RuvovEditorZoltRewardedAds::adClosed ! rewarded: False",
                                   "RuvovEditorZoltRewardedAds::IsAdPlaying False"}))
        << "one close heard, then the handler is gone";
}
} // namespace
