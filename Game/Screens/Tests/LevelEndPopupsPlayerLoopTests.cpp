// The level's end popups as the player meets them, in the real player loop
// on the classroom test level: a catch online offers a continue for five
// seconds, a tap on it spends the excuse, saves it and plays on with 15
// seconds more; left alone the offer collapses and the lose panel grows
// 0.4 s later; a won level counts its coins up over half a second and has
// them saved before the count starts.
#include <cmath>
#include <map>
#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/LevelTimer.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/UserWrapper.h"
#include "Game/Classroom/ProgressBarFrameSc.h"
#include "Game/Kit/KitText.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapGateService.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Map/StaticGateData.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/OnBonusState.h"
#include "Game/Screens/Testing/LevelPopupsPlayerLoop.h"
#include "Platform/Application/UserDefaults.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/TextMesh.h"
#include "ScriptAPI/Services/Social.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
using DivivUvozev::GameObject;
using EndState = GameController::GameStateEnum;

// The continue button (the video button's object) at local (0, -150) of
// the popup centred on screen point (384, 512).
constexpr int kContinueX = 384;
constexpr int kContinueY = 587;
constexpr int kCatchFrame = 60;  // the count-in is cut at frame 40

std::string PopupTextOf(const char* object)
{
    Ref<GameObject> found = GameObject::Find(System::String::New(object));
    return found ? KitText::Of(found->GetComponent<DivivUvozev::TextMesh>()->text()) : "";
}

// The gate service the map uses during a run: made in the run's runtime, so
// the run's stop lets go of it.
Ref<BrenvikRuvov::Map::MapGateService> gRunGates;
void DropRunGates() { gRunGates = nullptr; }

class LevelEndPopupsPlayerLoop : public LevelPopupsPlayerLoop
{
protected:
    void TearDown() override
    {
        Ref<BrenvikRuvov::Map::Map> map = BrenvikRuvov::Map::Map::Instance();
        map->set_LevelService(nullptr);
        map->set_PlayerService(nullptr);
        map->set_GateService(nullptr);
        LevelPopupsPlayerLoop::TearDown();
    }
    // The map's services over the saved levels, as the map leaves them for
    // a level: one gate, the second, at level 11 for 300 credits.
    void RegisterMap()
    {
        gRunGates = MapTesting::GateServiceFrom(
            R"({"MapGates":{"a":{"gate":2,"Level":11,"Keys":{"CreditsKey":{"RequiredCredits":300}}}}})");
        DivivUvozev::AddEngineImageReset(&DropRunGates);
        Ref<BrenvikRuvov::Map::Map> map = BrenvikRuvov::Map::Map::Instance();
        map->set_Levels(100);
        map->set_LevelService(&m_Services);
        map->set_PlayerService(&m_Services);
        map->set_GateService(gRunGates.Get());
        StaticGateData::set_currentGateNumber(2);
    }

    // The player's clock since the first frame the failed or completed popup showed.
    double SincePopup() const { return (System::DateTime::Now() - m_PopupAt).TotalSeconds(); }

    // Online all the way: the connection probe of the test bundle has no server.
    static void StayOnline() { InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON; }

    // Catches the hero once play has begun; `atFailure` runs in the frame the
    // failed popup first shows, `after` in every later frame.
    std::function<void(int, GameController&)> CatchThen(std::function<void(GameController&)> atFailure,
                                                        std::function<void(int, GameController&)> after)
    {
        return [this, atFailure, after](int frame, GameController& g) {
            StayOnline();
            if (frame == 1)
                RegisterMap();
            if (!m_Caught && frame >= kCatchFrame && g.GetGameState() == EndState::playing)
            {
                PersistenceManager::Instance()->User->set_Excuses(m_Excuses);
                g.CatchPlayer();
                m_Caught = true;
            }
            if (m_FailedFrame < 0 && g.GetGameState() == EndState::failed && g.IsPopupVisible())
            {
                m_FailedFrame = frame;
                m_PopupAt = System::DateTime::Now();
                if (atFailure)
                    atFailure(g);
                return;
            }
            if (m_FailedFrame >= 0 && after)
                after(frame, g);
        };
    }

    BrenvikRuvov::Map::PersistenceMapServices m_Services;
    int32_t m_Excuses = 0;  // the player's, from the catch on
    bool m_Caught = false;
    int m_FailedFrame = -1;
    System::DateTime m_PopupAt;
};

TEST_F(LevelEndPopupsPlayerLoop, ACatchOnlineWithOneExcuseContinuesOnATapSavesTheSpendAndCountsSevenUpToTwentyTwo)
{
    m_StoredLevel = 0;
    m_Excuses = 1;
    std::map<std::string, double> firstSeen;  // timer text -> seconds since the popup
    EndState stateAfter = EndState::notPlaying;
    float secondsAfter = 0;
    int32_t excusesAfter = -1;
    bool popupGone = false;
    Run(900, Tap(40, 384, 512) + Tap(330, kContinueX, kContinueY),
        CatchThen(
            [](GameController& g) {
                // Seven seconds were left when the hero was caught.
                g._levelTimer->_seconds = 7.2f;
                Named("TimerText")->GetComponent<DivivUvozev::TextMesh>()->set_text(System::String::New("7"));
            },
            [&](int, GameController& g) {
                const std::string shown = PopupTextOf("TimerText");
                if (!firstSeen.count(shown))
                    firstSeen[shown] = SincePopup();
                stateAfter = g.GetGameState();
                secondsAfter = g._levelTimer->_seconds;
                excusesAfter = PersistenceManager::Instance()->User->Excuses();
                popupGone = popupGone || !Named("BustedPopup(Clone)");
            }));
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_TRUE(m_Caught) << m_Out;
    ASSERT_GT(m_FailedFrame, 0) << m_Out;
    ASSERT_LT(m_FailedFrame, 300) << "the tap comes while the offer runs";

    EXPECT_EQ(excusesAfter, 0);
    Ref<UserWrapper> saved = SavedUser();
    ASSERT_TRUE(saved.Get());
    EXPECT_EQ(saved->Excuses(), 0) << "the spend is saved";
    EXPECT_EQ(OnBonusState::RewardOrigin, OnBonusState::RewardType::Excuse);
    EXPECT_TRUE(popupGone);
    // The count-up runs from the seven shown to 22, then play goes on.
    std::string seen;
    for (const auto& [text, at] : firstSeen)
        seen += "[" + text + "]";
    ASSERT_TRUE(firstSeen.count("8")) << seen;
    ASSERT_TRUE(firstSeen.count("22")) << m_Out;
    EXPECT_LT(firstSeen["8"], firstSeen["22"]);
    // Then the count-in, and play goes on from the 22 seconds.
    EXPECT_EQ(stateAfter, EndState::playing);
    EXPECT_LE(secondsAfter, 22.2f);
    EXPECT_GT(secondsAfter, 16.0f);
}

// One frame of the failed popup's panels.
struct PanelsFrame
{
    double seconds = 0;
    bool revive = false;       // the revive panel is there
    float reviveScale = 0;
    bool lose = false;         // the lose panel is shown
    std::string retryParent;   // where the retry button hangs
    bool retryShown = false;
    DivivUvozev::Vector3 mapAt;
};

class LosePanelPlayerLoop : public LevelEndPopupsPlayerLoop
{
protected:
    void PlayToLose(int frames)
    {
        Run(frames, Tap(40, 384, 512), CatchThen(nullptr, [this](int frame, GameController&) {
                PanelsFrame seen;
                seen.seconds = SincePopup();
                Ref<GameObject> revive = Named("ReviveOptions");
                seen.revive = bool(revive);
                seen.reviveScale = revive ? revive->transform()->localScale().x : 0;
                Ref<GameObject> lose = Named("LoseScreen");
                seen.lose = lose && lose->activeInHierarchy();
                Ref<GameObject> retry = Named("replayButton");
                seen.retryShown = bool(retry);
                if (retry)
                    seen.retryParent = KitText::Of(retry->transform()->parent()->gameObject()->name());
                if (Ref<GameObject> map = Named("toMapBtn"))
                    seen.mapAt = map->transform()->localPosition();
                m_Frames[frame] = seen;
            }));
    }
    // The first frame's seconds where `test` holds, or -1.
    template <class Test>
    double FirstWhere(Test test) const
    {
        for (const auto& [frame, seen] : m_Frames)
            if (test(seen))
                return seen.seconds;
        return -1;
    }
    // When the revive panel begins to shrink, having grown to full size.
    double CollapseStart() const
    {
        bool grown = false;
        for (const auto& [frame, seen] : m_Frames)
        {
            grown = grown || seen.reviveScale > 0.999f;
            if (grown && (!seen.revive || seen.reviveScale < 0.999f))
                return seen.seconds;
        }
        return -1;
    }

    std::map<int, PanelsFrame> m_Frames;
};

TEST_F(LosePanelPlayerLoop, LeftAloneTheOfferCollapsesHalfASecondAfterItsFiveAndTheLosePanelGrowsWithItsButtons)
{
    m_StoredLevel = 0;
    PlayToLose(900);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(m_FailedFrame, 0) << m_Out;
    ASSERT_FALSE(m_Frames.empty());

    EXPECT_FALSE(m_Frames.begin()->second.lose) << "online the revive panel comes first";
    const double collapse = CollapseStart();
    const double lose = FirstWhere([](const PanelsFrame& f) { return f.lose; });
    ASSERT_GT(collapse, 0) << m_Out;
    EXPECT_NEAR(collapse, 5.5, 0.1) << "five seconds and the half second of the timers";
    EXPECT_NEAR(lose - collapse, 0.4, 0.05);
    EXPECT_LT(FirstWhere([](const PanelsFrame& f) { return !f.revive; }), lose + 0.05) << "the revive panel is gone";
    // The default layout keeps the retry button and hangs both buttons on the lose panel.
    const PanelsFrame& last = m_Frames.rbegin()->second;
    EXPECT_TRUE(last.retryShown);
    EXPECT_EQ(last.retryParent, "LoseScreen");
    EXPECT_EQ(Count("CHANGING TO TYPE : 1"), 1u) << m_Out;
}

TEST_F(LosePanelPlayerLoop, OnTheSecondLevelNoOfferRunsAndTheServersTypeTwoLeavesOnlyTheMapButtonBelow)
{
    m_StoredLevel = 1;
    UserDefaults::Standard().SetInteger("LosePopupType", 2);
    PlayToLose(420);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(m_FailedFrame, 0) << m_Out;

    // The revive panel collapses at once; the lose panel follows 0.4 s later.
    const double lose = FirstWhere([](const PanelsFrame& f) { return f.lose; });
    EXPECT_NEAR(lose, 0.4, 0.1) << m_Out;
    EXPECT_GT(FirstWhere([](const PanelsFrame& f) { return !f.revive; }), 0);
    const PanelsFrame& last = m_Frames.rbegin()->second;
    EXPECT_FALSE(last.retryShown);
    EXPECT_FLOAT_EQ(last.mapAt.x, 0);
    EXPECT_FLOAT_EQ(last.mapAt.y, -655);
    EXPECT_EQ(Count("CHANGING TO TYPE : 2"), 1u) << m_Out;
}

// Signed in to the game service, so the completed popup also posts the score.
TEST_F(LevelEndPopupsPlayerLoop, AWinPaysTheAnswersAndTheNewGradesSavesThemAndCountsThemUpInHalfASecond)
{
    m_StoredLevel = 0;
    int wonAt = -1;
    int32_t coinsBefore = -1;
    std::map<int, std::pair<double, std::string>> counted;  // frame -> (seconds, coins text)
    int32_t savedScore = -1;
    int32_t answers = -1;
    std::map<std::string, std::string> shownTexts;
    Run(1100, Tap(40, 384, 512), [&](int frame, GameController& g) {
        StayOnline();
        if (frame == 1)
        {
            RegisterMap();
            DivivUvozev::Social::localUser()->SetAuthenticated(true);
        }
        if (frame == 1099)
            DivivUvozev::Social::localUser()->SetAuthenticated(false);
        if (wonAt < 0 && frame >= kCatchFrame && g.GetGameState() == EndState::playing)
        {
            wonAt = frame;
            coinsBefore = PersistenceManager::Instance()->User->Coins();
            g.coinsPerChunk = 2;
            const int32_t perGrade[] = {1000, 5, 10, 20, 40};
            for (int i = 0; i < 5; ++i)
                g.coinsPerGrade[i] = perGrade[i];
            Ref<GameObject> bar = Named("ProgBarFrame(Clone)");
            ASSERT_TRUE(bar) << "the level's progress bar";
            bar->GetComponent<ProgressBarFrameSc>()->accumulateAnswers(30, 1);
        }
        if (m_FailedFrame < 0 && g.GetGameState() == EndState::completed && Named("CompletedPopup(Clone)"))
        {
            m_FailedFrame = frame;
            m_PopupAt = System::DateTime::Now();
        }
        if (m_FailedFrame >= 0)
        {
            counted[frame] = {SincePopup(), PopupTextOf("CoinsText")};
            for (const char* name : {"LevelText", "CreditsText", "CreditsLeftText"})
                shownTexts[name] = PopupTextOf(name);
            if (answers < 0)
                answers = g.GetCurrentNumOfAnswers();
            if (auto level = PersistenceManager::Instance()->GetLevel(1); level.Get())
                savedScore = level->Highscore();
        }
    });
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(wonAt, 0) << m_Out;
    ASSERT_GT(m_FailedFrame, 0) << "the completed popup shows" << m_Out;
    ASSERT_EQ(savedScore, 4) << "a full bar is an A+";

    // The answers copied at 2 coins, and the grades C to A+ reached for the first time.
    ASSERT_GE(answers, 0);
    const int32_t bonus = answers * 2 + 5 + 10 + 20 + 40;
    Ref<UserWrapper> saved = SavedUser();
    ASSERT_TRUE(saved.Get());
    EXPECT_EQ(saved->Coins(), coinsBefore + bonus);
    EXPECT_EQ(shownTexts["LevelText"], "LEVEL 1");
    EXPECT_EQ(shownTexts["CreditsText"], "+ 35 credits");
    EXPECT_EQ(shownTexts["CreditsLeftText"], "(265 left to beat Ruz!)");

    double zeroAt = -1, fullAt = -1;
    int last = -1;
    for (const auto& [frame, seen] : counted)
    {
        const auto& [seconds, text] = seen;
        if (zeroAt < 0 && text == "+ 0 coins")
            zeroAt = seconds;
        if (fullAt < 0 && text == "+ " + std::to_string(bonus) + " coins")
            fullAt = seconds;
        if (text.rfind("+ ", 0) == 0)
        {
            const int shown = std::stoi(text.substr(2));
            EXPECT_GE(shown, last) << "the count never goes back";
            EXPECT_LE(shown, bonus) << "nor past the bonus";
            last = shown;
        }
    }
    ASSERT_GT(zeroAt, 0) << m_Out;
    ASSERT_GT(fullAt, 0) << m_Out;
    EXPECT_NEAR(fullAt - zeroAt, 0.5, 0.05);
}
} // namespace
