// The map's boot in the player's frames over the social services' stand-in
// SDK and the stand-in game server: the progress steps, the registered
// services, the 20 s time-out only online, and one subscription per
// handler after a repeated boot.
#include "Game/Classroom/GLDMng.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/PlayerPrefsWrapper.h"
#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/Testing/SocialTest.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapInitializer.h"
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/Time.h"

namespace
{
using namespace BrenvikRuvov::Map;
using BrenvikSocialServices::BrenvikSocial;
using Lines = std::vector<std::string>;

// The tests compare the whole list, so a step that is missing, repeated or out of order fails as
// surely as a wrong value.
const Lines kAllSteps = {"Progress: 0",   "Progress: 0.2", "Progress: 0.4",
                         "Progress: 0.7", "Progress: 0.9", "Progress: 1"};

class MapInitializerTest : public SocialTest
{
protected:
    void TearDown() override
    {
        // The map is one instance shared by the tests. Its services are cleared before the base
        // tear-down so that the next test does not find this one's.
        Ref<Map> map = Map::Instance();
        map->set_GateService(nullptr);
        map->set_LevelService(nullptr);
        map->set_PlayerService(nullptr);
        SocialTest::TearDown();
    }
    // Keeps the log's order and drops other messages. A line counts only when the prefix stands at
    // its very start.
    Lines ProgressLines() const
    {
        Lines steps;
        for (const std::string& line : Messages())
            if (line.rfind("Progress: ", 0) == 0)
                steps.push_back(line);
        return steps;
    }
    // Steps 0.25 s frames for this much game time.
    void Wait(float seconds)
    {
        const float until = DivivUvozev::Time::time() + seconds;
        // The cap of 400 frames (100 s at 0.25 s each) ends the loop even if game time stands
        // still. A 21 s wait takes about 84 frames.
        for (int i = 0; i < 400 && DivivUvozev::Time::time() < until; ++i)
            StepPumping(m_Player, 1, 0.25, 5);
    }
    void SetOnline(bool online)
    {
        InternetVerifier::connectionStatus =
            online ? InternetVerifier::ConnectionStatus::ON : InternetVerifier::ConnectionStatus::OFF;
    }
};

TEST_F(MapInitializerTest, EachBootReachesOneThroughTheStepsAndOnlyAStalledOnlineBootTimesOut)
{
    const struct
    {
        const char* what;
        bool online;
        // Goes into initBrenvikSocial, and is also the expected answer for the level service, the
        // player service and socialInitialized.
        bool social;
        Lines steps;
        bool timesOut;
    } cases[] = {
        {"offline", false, true, kAllSteps, false},
        {"online", true, true, kAllSteps, false},
        {"online, social start-up never ends", true, false, {"Progress: 0"}, true},
        {"offline, social start-up never ends", false, false, {"Progress: 0"}, false},
    };
    for (const auto& c : cases)
    {
        SetOnline(c.online);
        // The timed-out case ends with the connection reported as lost. Without this, the case
        // after it would start from that state.
        BrenvikSocial::SimulateNoInternet(false);
        BrenvikSocial::set_Initialized(false);
        Ref<MapInitializer> initializer = MapInitializer::Instance();
        initializer->initBrenvikSocial = c.social;
        // Cleared before Init, which may already log "Progress: 0".
        ClearLog();
        initializer->Init();
        // Checked before any frame is stepped: the gate service does not wait for the social
        // start-up, unlike the other two.
        ASSERT_TRUE(Map::Instance()->GateService() != nullptr) << c.what;
        if (c.social)
        {
            ASSERT_TRUE(StepUntil(m_Player, [&] { return initializer->Progress() >= 1; })) << c.what;
        }
        // One second past the time-out, in finished boots too. This shows that reaching 1 stops
        // the time-out and that no late step is logged.
        Wait(21);
        EXPECT_EQ(ProgressLines(), c.steps) << c.what;
        EXPECT_EQ(LinesStartingWith("MapInitializer: TIMEOUT"), c.timesOut ? 1u : 0u) << c.what;
        EXPECT_EQ(Map::Instance()->LevelService() != nullptr, c.social) << c.what;
        EXPECT_EQ(Map::Instance()->PlayerService() != nullptr, c.social) << c.what;
        EXPECT_EQ(initializer->socialInitialized, c.social) << c.what;
        if (c.timesOut)
        {
            EXPECT_FALSE(BrenvikSocial::HasInternetConnection()) << "the restart runs offline";
            EXPECT_FALSE(BrenvikSocial::Initialized());
        }
        // The next case must see only what its own boot registers: services left by "online" would
        // break the null checks of the stalled case after it.
        Map::Instance()->set_LevelService(nullptr);
        Map::Instance()->set_PlayerService(nullptr);
        initializer->socialInitialized = false;
    }
}

TEST_F(MapInitializerTest, ARepeatedBootKeepsOneSubscriptionPerHandler)
{
    SetOnline(false);
    Ref<MapInitializer> initializer = MapInitializer::Instance();
    // The boot stays at its first step, yet the handlers are already subscribed.
    initializer->initBrenvikSocial = false;
    initializer->Init();
    initializer->Init();
    Ref<Map> map = Map::Instance();
    // The delegate is null while nobody subscribes, so this must stop the test before the next
    // line dereferences it.
    ASSERT_TRUE(map->LoadLevelEvent().Delegate().Get());
    EXPECT_EQ(map->LoadLevelEvent().Delegate()->GetInvocationList().size(), 1u);
    EXPECT_EQ(map->ShowMapEvent().Delegate()->GetInvocationList().size(), 1u);
    // Eight levels, each played in the first level's class scene.
    Ref<GLDMng::Dictionary> data = MakeRef<GLDMng::Dictionary>();
    Ref<System::Collections::Generic::List<Ref<System::Object>>> names =
        MakeRef<System::Collections::Generic::List<Ref<System::Object>>>();
    for (int level = 1; level <= 8; ++level)
        names->Add(System::String::New("level" + std::to_string(level)));
    Ref<GLDMng::Dictionary> first = MakeRef<GLDMng::Dictionary>();
    first->Set(System::String::New("levelClassType"), System::String::New("MathClass"));
    data->Set(System::String::New("levelNames"), names);
    data->Set(System::String::New("level1"), first);
    GLDMng::Instance()->_plist = data;
    GameController::SetLevelManagement(names);
    ClearLog();

    // Level 7 is the seventh name, "level7", at index 6. The initializer keeps the 7, while the
    // controller and the preference hold the 6.
    map->LoadLevelEvent().Invoke(7);
    EXPECT_EQ(initializer->Level(), 7);
    EXPECT_EQ(GameController::GetCurrentLevel(), 6) << "the level controller counts from 0";
    // The default of -1 tells a preference that was never written from a stored level.
    EXPECT_EQ(PlayerPrefsWrapper::GetInt(System::String::New("currentLevel"), -1), 6);
    // A second subscription left by the repeated boot would log this line twice.
    EXPECT_EQ(LinesStartingWith("Loading up  level7"), 1u) << "one load for one tap";
    EXPECT_EQ(LinesStartingWith("MapInitializer: no resource Prefabs/LoadingMsg"), 1u)
        << "this bundle has no overlay; the level loads all the same";
}
} // namespace
