// Sessions counted across runs and long pauses on the calendar clock (a
// restart reloads the configured scene of a two-scene bundle), and
// persisted countdowns.
#include "Game/GameImage.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUSessionMng.h"
#include "Game/Kit/ZQUTimeCounter.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using DivivUvozev::PlayerPrefs;
using System::String;
using Strings = std::vector<std::string>;

// Checks session counting and persisted countdowns by moving the calendar clock by hand instead of
// waiting. SetUp boots the player on a two-scene bundle and sets the clock to a fixed start;
// Manager then gives the session tests a session manager whose restart scene is "Map". StayAway
// pauses the player, moves the clock on and resumes, after which a test reads the session number,
// the log and the loaded level. The countdown tests use only the clock and PlayerPrefs, where each
// counter keeps its state under its key.
constexpr int64_t kTicks = System::DateTime::kTicksPerSecond;
// 2026-03-01 09:00:00 UTC.
const int64_t kStart = System::DateTime::New(2026, 3, 1, 9, 0, 0).Ticks();

class Listener : public System::Object
{
public:
    // Static, so a test can read it without the listener; it outlives each test, which is why
    // SetUp empties it.
    static inline std::vector<int32_t> heard;
    void Ended(int32_t session) { heard.push_back(session); }
};

// The player booted on a bundle of two scenes: "Start", then "Map".
class SessionsTest : public KitPlayerTest
{
protected:
    // The list order gives the build indices: "Start" is 0, the scene the player boots into, and
    // "Map" is 1. The tests rely on both numbers.
    bool WriteBundle(const std::string& folder) override
    {
        WriteKitManagers(m_Content.Path(), {"Scenes/Start.json", "Scenes/Map.json"});
        WriteContentFile(m_Content.Path(), "Scenes/Start.json", "{\"objects\": []}");
        WriteContentFile(m_Content.Path(), "Scenes/Map.json",
                         R"({"objects": [{"class": "GameObject", "name": "MapMarker"}]})");
        std::string output;
        const bool built = BuildKitBundle(m_Content.Path(), folder, output);
        EXPECT_TRUE(built) << output;
        return built;
    }

    static std::string LoadedLevel() { return DivivUvozev::Application::loadedLevelName()->ToUTF8(); }

    // Holds the source scenes that WriteBundle writes; the built bundle goes to the separate
    // folder it is handed.
    TempFolder m_Content;

    void SetUp() override
    {
        KitPlayerTest::SetUp();
        // The first class's shell, kept by the runtime's state, says whether this ran.
        if (!ScriptRuntime::ClassOf<Listener>()->registered)
        {
            // Registration happens once for as long as the runtime keeps the class; later tests in
            // the same process find it registered and skip this block.
            ScriptRuntime::ClassBuilder<Listener>(ScriptRuntime::CreateImage("GameKitTests.dll"))
                .Name("KitTests", "SessionListener")
                .Method<&Listener::Ended>("Ended");
        }
        Listener::heard.clear();
        // Each test starts at the same calendar instant, whatever an earlier one added to the
        // clock.
        ScriptRuntime::SetCalendarClock(kStart, &GetTimeSinceStartup);
    }

    Ref<ZQUSessionMng> Manager()
    {
        // By the time this returns, the manager has counted its first session, so whatever a test
        // wants it to find (a stored number, a listener) must be in place before the call.
        Ref<ZQUSessionMng> manager = ZQUSessionMng::Instance();
        manager->Init(String::New("Map"));
        return manager;
    }

    // The application goes to the background for `seconds` of the calendar.
    void StayAway(double seconds)
    {
        PlayerSetPause(2);
        // The clock has to move between the pause and the resume, or the manager would see no
        // absence. The seconds are added to the current calendar time, not to kStart, so several
        // absences in one test add up.
        ScriptRuntime::SetCalendarClock(ScriptRuntime::CalendarUtcTicks() + static_cast<int64_t>(seconds * kTicks),
                                        &GetTimeSinceStartup);
        PlayerSetPause(0);
        StepFrames(1);  // a requested level loads in the next frame
    }

    // Matches a part of any message, so a longer number would match too: "session:2" is also found
    // in "session:20".
    bool Logged(const std::string& fragment) const
    {
        for (const std::string& message : Messages())
            if (message.find(fragment) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(SessionsTest, AFreshInstallStartsSessionOneAndTellsTheListenersThatSessionZeroEnded)
{
    Ref<Listener> listener = MakeRef<Listener>();
    // Subscribed before Manager() is called, because the event for session 0 is raised while the
    // manager starts; a later listener would miss it.
    ZQUSessionMng::sessionEndedEvent += ZQUSessionMng::SessionEnded::New<&Listener::Ended>(listener);
    Ref<ZQUSessionMng> manager = Manager();
    EXPECT_EQ(manager->GetSessionNumber(), 1);
    // The default of -1 tells a missing key from a stored number.
    EXPECT_EQ(PlayerPrefs::GetInt(String::New("currentMktSession"), -1), 1);
    EXPECT_EQ(Listener::heard, std::vector<int32_t>{0});
    const Strings messages = Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "New game session:1"), messages.end());
}

TEST_F(SessionsTest, TheNumberCountsOnFromTheStoredOne)
{
    // Stored before the manager exists, since it reads the number when it starts: 41 becomes 42.
    PlayerPrefs::SetInt(String::New("currentMktSession"), 41);
    EXPECT_EQ(Manager()->GetSessionNumber(), 42);
}

TEST_F(SessionsTest, AResumeRestartsOnlyAfterAtLeastTheRestartTime)
{
    struct Case
    {
        const char* name;
        double away;
        // Copied to EventSecondsFromResume. It is not the restart limit: with 10 here, an absence
        // of 3599 seconds still does not restart. A value of -1 turns the check off.
        int32_t secondsFromResume;
        int platform;
        bool restarts;
    };
    // The first two rows pin the limit from both sides: 3600 seconds restarts, 3599 does not.
    const Case cases[] = {
        {"exactly the restart time", 3600, 10, kRuntimePlatformIPhonePlayer, true},
        {"one second less", 3599, 10, kRuntimePlatformIPhonePlayer, false},
        {"the check switched off", 100000, -1, kRuntimePlatformIPhonePlayer, false},
        {"the desktop editor", 100000, 10, 0, false},
        {"an Android phone", 3600, 10, 11, true},
    };
    for (const Case& c : cases)
    {
        ::PlayerPrefs::DeleteAll();
        // Together with the deleted preferences this makes each case a fresh install, so the count
        // is 1 before the absence and 2 after a restart. Without it the number would carry on from
        // the case before.
        ResetGameStatics();
        SetReportedRuntimePlatform(c.platform);
        Ref<ZQUSessionMng> manager = Manager();
        manager->EventSecondsFromResume = c.secondsFromResume;
        // Drops the lines of the manager's own start, so that messages[0] and messages[1] below
        // come from the absence.
        ClearLog();
        StayAway(c.away);
        EXPECT_EQ(manager->GetSessionNumber(), c.restarts ? 2 : 1) << c.name;
        const Strings messages = Messages();
        // An assertion that stops the test, because the first two messages are indexed below.
        ASSERT_GE(messages.size(), 2u) << c.name;
        EXPECT_EQ(Logged("New game session:2"), c.restarts) << c.name;
        EXPECT_EQ(LoadedLevel(), c.restarts ? "Map" : "Start") << c.name;
        // Holds for restarting cases as well: both lines are logged while "Start" is still the
        // loaded level, before the requested "Map" replaces it.
        EXPECT_TRUE(messages[0] == "Scene: Start" && messages[1] == "Scene: Start") << c.name;
        if (c.restarts)
            DivivUvozev::Application::LoadLevel(0);  // back to the start for the next case
        StepFrames(1);
        // Removed at once, so that the next case's Instance call cannot pick up this manager with
        // its old count.
        DivivUvozev::Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(SessionsTest, AnEmptySceneNameRestartsIntoTheSceneAfterTheLoader)
{
    Ref<ZQUSessionMng> manager = Manager();
    manager->Init(String::New(""));
    ClearLog();
    // Twice the restart time, so the limit is clearly passed.
    StayAway(7200);
    EXPECT_EQ(LoadedLevel(), "Map");  // build index 1
}

TEST_F(SessionsTest, ACountdownKeepsItsTargetAcrossCountersOfOneKey)
{
    Ref<ZQUTimeCounter> counter = ZQUTimeCounter::New(String::New("reward"));
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_FALSE(counter->IsCompleted());
    EXPECT_FALSE(PlayerPrefs::HasKey(String::New("reward")));  // nothing written without a start
    counter->StartCounter(90);
    // What is stored is the moment the countdown ends, not the delay. That is why it runs on while
    // no counter object exists.
    EXPECT_EQ(PlayerPrefs::GetString(String::New("reward"))->ToUTF8(),
              System::DateTime::Now().AddSeconds(90).ToString()->ToUTF8());
    EXPECT_EQ(PlayerPrefs::GetInt(String::New("reward_IS_COUNTING"), -1), 1);
    EXPECT_DOUBLE_EQ(counter->DelayLeftSec(), 90);
    EXPECT_FALSE(counter->IsCompleted());

    // A later run, past the target.
    ScriptRuntime::SetCalendarClock(ScriptRuntime::CalendarUtcTicks() + 100 * kTicks, &GetTimeSinceStartup);
    // A second counter on the same key stands for the next run: it takes target and flag from the
    // preferences alone. The clock is now 100 seconds past the start, 10 past the target.
    Ref<ZQUTimeCounter> again = ZQUTimeCounter::New(String::New("reward"));
    EXPECT_TRUE(again->IsCounting());
    EXPECT_TRUE(again->IsCompleted());
    // The seconds stop at 0 once the target has passed, while the time span goes on below zero,
    // here to about -10.
    EXPECT_EQ(again->DelayLeftSec(), 0);
    EXPECT_LT(again->DelayLeftTimeSpan().TotalSeconds(), -9.0);
    // Being completed does not end the counting; only this call clears the stored flag, as the new
    // counter on the next line shows.
    again->StopCounter();
    EXPECT_FALSE(ZQUTimeCounter::New(String::New("reward"))->IsCounting());
    EXPECT_TRUE(PlayerPrefs::HasKey(String::New("reward")));  // the target stays
}

TEST_F(SessionsTest, AZeroDelayIsCompletedAtOnce)
{
    Ref<ZQUTimeCounter> counter = ZQUTimeCounter::New(String::New("now"));
    counter->StartCounter(0);
    // The target equals the current time here, so reaching it already counts as completed.
    EXPECT_TRUE(counter->IsCompleted());
    EXPECT_EQ(counter->DelayLeftSec(), 0);
}

TEST_F(SessionsTest, AStoredTargetThatDoesNotParseRaisesTheFormatError)
{
    PlayerPrefs::SetString(String::New("broken"), String::New("tomorrow"));
    // The stored text is parsed while the counter is constructed, so the error comes from New and
    // not from a later question to the counter.
    EXPECT_EQ(Raised([] { ZQUTimeCounter::New(String::New("broken")); }),
              "System.FormatException: String was not recognized as a valid DateTime.");
}
} // namespace
