#include "Game/Classroom/Testing/LevelBot.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "Game/Classroom/Mate.h"
#include "Game/Classroom/MateChunksManager.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/PrincipalHandler.h"
#include "Game/Classroom/SleepyMateSc.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Classroom/Testing/BundleRunScope.h"
#include "Game/Classroom/TouchManagementSc.h"
#include "Game/Kit/KitText.h"
#include "Game/Screens/NotNow.h"
#include "Game/Screens/UpgraeStoreInLevel.h"
#include "Game/Screens/Testing/UnrenderedPlayerRun.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Math/Rand.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::GameObject;
using State = GameController::GameStateEnum;

// The small screen: nothing is drawn, so its size only places the touches.
constexpr int kBotScreenWidth = 1536;
constexpr int kBotScreenHeight = 2048;

bool IsEnd(State state) { return state == State::completed || state == State::failed; }

// What a player sees of a classmate: whether it is there to copy from, and
// how much it has given so far.
struct Classmate
{
    Ref<Mate> mate;
    int given = 0;    // chunks copied from it
    int calm = 0;     // its green chunks (a yellow one follows before it gets angry)
    int chunks = 0;   // chunks it has
};

// Who caught the hero: "teacher", "principal" or "" for no one yet.
std::string WhoCaught()
{
    if (Ref<PrincipalHandler> principal = DivivUvozev::Object::FindObjectOfType<PrincipalHandler>();
        principal.Get() && principal->_joryCaught)
        return "principal";
    if (Ref<Teacher> teacher = Teacher::GetInstance(); teacher.Get() && teacher->_joryCaught)
        return "teacher";
    return "";
}

// The anger mode's face over a classmate that was counted angry.
bool ShowsAngryFace(const Ref<Mate>& mate) { return mate->_modeSprite.Get() && mate->_modeSprite->enabled(); }

std::vector<Classmate> ClassmatesToCopyFrom()
{
    std::vector<Classmate> found;
    for (const Ref<GameObject>& object : GameObject::FindGameObjectsWithTag(System::String::New("Mate")))
    {
        Ref<Mate> mate = object == nullptr ? Ref<Mate>() : object->GetComponent<Mate>();
        if (mate == nullptr || !CanCopyFrom(mate))
            continue;
        Ref<MateChunksManager> chunks = mate->GetChunkManager();
        found.push_back({mate, chunks->_copiedChunksCount, chunks->_greenChunks, chunks->_chunks});
    }
    return found;
}

class Bot
{
public:
    Bot(LevelBotPlay play, LevelBotOutcome& outcome) : m_Play(play), m_Outcome(outcome) {}

    // The classmate held is a script object of the run: let go before the runtime stops.
    void LetGo() { m_Holding = nullptr; }

    void OnFrame(int frame)
    {
        m_Outcome.frames = frame;
        Ref<GameController> controller = GameController::GetInstance();
        if (controller == nullptr)
            return;
        m_Outcome.ran = true;
        m_Outcome.scene = KitText::Of(DivivUvozev::Application::loadedLevelName());
        const State state = controller->GetGameState();
        m_Outcome.state = state;
        m_Outcome.fail = controller->GetGameFailType();
        m_Outcome.grade = KitText::Of(controller->GetGradeSymbol());
        if (controller->_angryCounterText.Get())
            m_Outcome.angerCounter = KitText::Of(controller->_angryCounterText->text());
        if (state != m_LastState)
        {
            m_StateFrames = 0;
            m_LastState = state;
        }
        ++m_StateFrames;
        if (state == State::playing && !m_Playing)
        {
            m_Playing = true;
            m_PlayStart = DivivUvozev::Time::time();
            m_Outcome.classmates =
                static_cast<int>(GameObject::FindGameObjectsWithTag(System::String::New("Mate")).Length());
        }
        if (m_Playing && !m_Ended)
            m_Outcome.secondsOfPlay = DivivUvozev::Time::time() - m_PlayStart;
        if (state != State::playing && m_Playing)
            m_Ended = true;
        // The popups before play wait for the player: the upgrade store for its
        // close, which goes on to the objectives as it goes; the objectives
        // for a tap on their go.
        if (m_StateFrames == kPopupReadFrames)
        {
            if (state == State::powerups)
                CloseTheStore(controller);
            else if (state == State::objectives)
                controller->PopUpGoButtonPressed();
        }
        m_Outcome.answers = controller->GetCurrentNumOfAnswers();
        if (m_Outcome.caughtBy.empty())
            m_Outcome.caughtBy = WhoCaught();
        if (state == State::notPlaying)
            DeclineANewDance(controller);
        else
            m_DanceFrames = 0;
        if (state == State::playing && m_Play == LevelBotPlay::copying)
        {
            TakeTheFinger();
            const bool touching = m_Holding.Get() != nullptr;
            Copy(controller);
            if (!touching && m_Holding == nullptr)
                SendHomeUntouched(controller);
        }
    }

private:
    // Frames a popup stays up before the bot's go: long enough to have opened.
    static constexpr int kPopupReadFrames = 20;
    // Farther than any two spots of the room are apart.
    static constexpr float kFar = 10000;
    // Frames after a touch by which the hero has set off.
    static constexpr int kAnswerFrames = 15;
    // Touches of one classmate the hero may leave unanswered.
    static constexpr int kTouchTries = 2;
    // Frames the hero may stand short of a classmate before it is left alone.
    static constexpr int kStuckFrames = 40;

    // A won level that brings a new dance waits on its screen for the
    // player's "not now". The screen the content has carries no such
    // button: its wait is ended as the button's tap would end it.
    void DeclineANewDance(const Ref<GameController>& controller)
    {
        if (!controller->waitingForNewDance || ++m_DanceFrames < kPopupReadFrames)
            return;
        if (Ref<NotNow> notNow = DivivUvozev::Object::FindObjectOfType<NotNow>(); notNow.Get())
        {
            notNow->OnMouseUpAsButton();
            return;
        }
        Ref<DivivUvozev::GameObject> dance = DivivUvozev::GameObject::Find(System::String::New("NewDanceSequence(Clone)"));
        if (dance.Get() && dance->activeInHierarchy())
        {
            m_Outcome.danceWithoutNotNow = true;
            controller->waitingForNewDance = false;
            controller->sharingInProgress = false;
        }
    }

    // A room without a canvas shows no store: its go is given as the store's close would.
    static void CloseTheStore(const Ref<GameController>& controller)
    {
        if (Ref<UpgraeStoreInLevel> store = DivivUvozev::Object::FindObjectOfType<UpgraeStoreInLevel>(); store.Get())
            DivivUvozev::Object::Destroy(store->gameObject());
        else
            controller->PopUpGoButtonPressed();
    }

    // The bot is the finger: the touch manager, which sends the hero back to
    // his chair on every frame without a touch, hears nothing while it plays
    // (the bot sends him home itself on its frames without a touch).
    void TakeTheFinger()
    {
        if (m_FingerTaken)
            return;
        if (Ref<TouchManagementSc> touches = DivivUvozev::Object::FindObjectOfType<TouchManagementSc>(); touches.Get())
            touches->set_enabled(false);
        m_FingerTaken = true;
    }

    // A frame of play with the finger on no one, past the frame it let go:
    // in non-sticky play the touch manager sends the hero home on each such
    // frame, and so does the bot. A release alone may not bring him back:
    // let go while still on his seat he walks on to the classmate, and a
    // walk home answered after his table has sat him down carries him out
    // and back and leaves him at his seat still counted as walking.
    static void SendHomeUntouched(const Ref<GameController>& controller)
    {
        if (controller->nonStickyCheating && DivivUvozev::Time::timeScale() != 0)
            controller->ReturnPlayerToChair();
    }

    // Standing still away from his chair without copying for a while (his
    // walk may still count as going on).
    bool StuckOnTheWay(const Ref<Brenvik::Player>& hero)
    {
        Ref<MateChunksManager> chunks = m_Holding->GetChunkManager();
        const DivivUvozev::Vector3 at = hero->transform()->position();
        const bool still = std::abs(at.x - m_HeroAt.x) < 1 && std::abs(at.y - m_HeroAt.y) < 1;
        m_HeroAt = at;
        if (!still || !hero->IsCheating() || (chunks.Get() && chunks->IsInCopySession()))
        {
            m_StillFrames = 0;
            return false;
        }
        return ++m_StillFrames > kStuckFrames;
    }

    void Copy(const Ref<GameController>& controller)
    {
        Ref<Brenvik::Player> hero = Brenvik::Player::GetInstance();
        if (hero == nullptr)
            return;
        if (SomeoneLooks())
        {
            Release();
            return;
        }
        // In anger mode a classmate has done its part once its angry face
        // shows (it got angry in a red chunk, past its green ones and the
        // yellow one, and the counter took it): the hero leaves it at once
        // for one not yet angry.
        if (m_Holding.Get() && controller->currentGameMode == GameController::GameModes::Anger &&
            ShowsAngryFace(m_Holding))
            m_Angered.insert(m_Holding.Get());
        // A touch the hero does not answer is made again once; a classmate he
        // still does not go to (one that sits where he copies from his own
        // chair) is left alone.
        const bool answered = hero->IsMoving() || hero->IsCheating() || ++m_HeldFrames < kAnswerFrames;
        if (m_Holding.Get() && !answered && ++m_Unanswered[m_Holding.Get()] >= kTouchTries)
            m_Passed.insert(m_Holding.Get());
        // Nor one he sets off for and stops short of, his way blocked.
        if (m_Holding.Get() && StuckOnTheWay(hero))
            m_Passed.insert(m_Holding.Get());
        if (m_Holding.Get() && answered && !m_Passed.count(m_Holding.Get()) && !m_Angered.count(m_Holding.Get()) &&
            CanCopyFrom(m_Holding) && !MovedOn(controller))
            return;
        Release();
        if (hero->IsMoving() && !m_WasCopying)
            return;
        Ref<Mate> next = Choose(controller, hero->initialPos, m_Passed, m_Angered);
        if (next.Get())
        {
            m_Holding = next;
            m_HeldFrames = 0;
            m_StillFrames = 0;
            m_HeldFrom = next->transform()->position();
            m_Holding->TouchedDown();
        }
    }

    // Time to take the next classmate: this one is about to get angry (in
    // a level where anger counts against the hero) or has moved.
    bool MovedOn(const Ref<GameController>& controller) const
    {
        const DivivUvozev::Vector3 at = m_Holding->transform()->position();
        if (at.x != m_HeldFrom.x || at.y != m_HeldFrom.y)
            return true;
        Ref<MateChunksManager> chunks = m_Holding->GetChunkManager();
        const bool spareAnger = controller->currentGameMode != GameController::GameModes::Anger;
        return spareAnger && chunks->_copiedChunksCount >= chunks->_greenChunks && HasCalmOne(chunks);
    }

    static bool HasCalmOne(const Ref<MateChunksManager>& except)
    {
        for (const Classmate& c : ClassmatesToCopyFrom())
            if (c.given < c.calm && c.mate->GetChunkManager().Get() != except.Get())
                return true;
        return false;
    }

    // The classmate to copy from: one still calm before one that would get
    // angry, except in anger mode, where the one that has given least comes
    // first so that each in turn gets angry; among equals the nearest, so
    // that the way back to the chair is short when a look comes.
    static Ref<Mate> Choose(const Ref<GameController>& controller, const DivivUvozev::Vector3& from,
                            const std::set<const Mate*>& passed, const std::set<const Mate*>& angered)
    {
        std::vector<Classmate> all = ClassmatesToCopyFrom();
        std::erase_if(all, [&passed](const Classmate& c) { return passed.count(c.mate.Get()) != 0; });
        // In anger mode the ones not yet angry come first.
        std::vector<Classmate> calmOnes = all;
        std::erase_if(calmOnes, [&angered](const Classmate& c) { return angered.count(c.mate.Get()) != 0; });
        if (!calmOnes.empty())
            all = calmOnes;
        const bool anger = controller->currentGameMode == GameController::GameModes::Anger;
        const bool angel = controller->currentGameMode == GameController::GameModes::Angel;
        const Classmate* best = nullptr;
        auto score = [anger, &from](const Classmate& c) {
            const DivivUvozev::Vector3 at = c.mate->transform()->position();
            const float away = std::hypot(at.x - from.x, at.y - from.y) / kFar;
            if (anger)
                return -float(c.given) - away;
            return (c.given < c.calm ? 1.0f : 0.0f) - away;
        };
        for (const Classmate& c : all)
        {
            if (angel && c.given >= c.calm)
                continue;
            if (best == nullptr || score(c) > score(*best))
                best = &c;
        }
        return best ? best->mate : Ref<Mate>();
    }

    void Release()
    {
        if (m_Holding.Get())
            m_Holding->TouchedUp();
        m_WasCopying = m_Holding.Get() != nullptr;
        m_Holding = nullptr;
    }

    LevelBotPlay m_Play;
    LevelBotOutcome& m_Outcome;
    State m_LastState = State::countdown;
    int m_StateFrames = 0;
    bool m_Playing = false;
    bool m_Ended = false;
    float m_PlayStart = 0;
    Ref<Mate> m_Holding;
    DivivUvozev::Vector3 m_HeldFrom{};
    bool m_WasCopying = false;
    int m_HeldFrames = 0;
    bool m_FingerTaken = false;
    int m_StillFrames = 0;
    DivivUvozev::Vector3 m_HeroAt{};
    int m_DanceFrames = 0;
    std::map<const Mate*, int> m_Unanswered;
    std::set<const Mate*> m_Passed; // classmates the hero does not go to
    std::set<const Mate*> m_Angered; // classmates made angry in anger mode

};

// Error lines that are no fault of the level's: the glyph cache's, which
// the player with rendering off writes for the popups' texts whatever the
// level, and the power-up schedule's progress, which it writes as errors.
const char* const kNotFaults[] = {"Failed to generate dynamic font texture", "***** WaitWithAssignment"};

// Console kinds 0 and 1: errors (exceptions among them) and failed assertions.
bool IsFault(const CapturedPrint& print)
{
    for (const char* notFault : kNotFaults)
        if (print.text.rfind(notFault, 0) == 0)
            return false;
    return print.kind == 0 || print.kind == 1;
}

// Where the calendar of a go starts, in UTC ticks.
int64_t LevelBotCalendarStart(int go)
{
    RUVOV_ASSERT(go >= 0);
    // Goes a part of a second apart, so that each draws from other milliseconds.
    constexpr int64_t kGoTicks = System::DateTime::kTicksPerSecond / 1000 * 437;
    static const int64_t first = System::DateTime::New(2026, 1, 5, 9, 0, 0).Ticks();
    return first + go * kGoTicks;
}

// The scripts' shared generator is seeded from the host's clock on first use
// and carries over from one go to the next in a process: a draw made before
// the game seeds it would follow the host. Each go starts it from its own value.
void SeedTheScriptsRandom(int go)
{
    constexpr uint32_t kFirstGoSeed = 20260105u;
    GetScriptingRand().SetSeed(kFirstGoSeed + uint32_t(go));
}
} // namespace

bool CanCopyFrom(const Ref<Mate>& mate)
{
    if (mate->_leftClass || mate->renderer() == nullptr || !mate->renderer()->enabled())
        return false;
    if (Ref<SleepyMateSc> sleeper = mate->gameObject()->GetComponent<SleepyMateSc>(); sleeper.Get() && sleeper->_sleeping)
        return false;
    Ref<MateChunksManager> chunks = mate->GetChunkManager();
    return chunks.Get() && chunks->_copiedChunksCount < chunks->_chunks && !chunks->IsBlocked();
}

bool SomeoneLooks()
{
    if (Ref<Teacher> teacher = Teacher::GetInstance(); teacher.Get())
    {
        if (teacher->_inLookingSession || teacher->_teacherShouldLook)
            return true;
        if (Ref<TeacherViewSc> beam = TeacherViewSc::GetInstance(); beam.Get() && beam->IsInBeamSession())
            return true;
    }
    if (Ref<PrincipalHandler> principal = DivivUvozev::Object::FindObjectOfType<PrincipalHandler>(); principal.Get())
        if (principal->_principalStatus != PrincipalHandler::PrincipalStates::ClosedDoor)
            return true;
    return false;
}

LevelBotOutcome PlayLevelWithBot(const std::string& bundleFolder, int levelIndex, LevelBotPlay play, int frameLimit,
                                 int go)
{
    LevelBotOutcome outcome;
    BundleRunScope scope(kBotScreenWidth, kBotScreenHeight);
    TempFolder home;
    SetApplicationHomePath(home.Path());
    SetApplicationBundlePath(bundleFolder);
    ::PlayerPrefs::DeleteAll();
    ::PlayerPrefs::SetInt("currentLevel", levelIndex);
    LogCapture log;
    SeedTheScriptsRandom(go);
    Bot bot(play, outcome);
    UnrenderedRun run{bundleFolder, {}, frameLimit, kBotScreenWidth, kBotScreenHeight,
                      [&bot](int frame) { bot.OnFrame(frame); }, [&outcome] { return IsEnd(outcome.state); },
                      [&bot] { bot.LetGo(); }, LevelBotCalendarStart(go)};
    if (!PlayUnrendered(run, outcome.error))
        return outcome;
    // What the level's end itself writes (its saving, its scene change) is not the level's play.
    for (const CapturedPrint& print : log.Prints())
        outcome.log += print.text;
    for (const CapturedPrint& print : log.Prints())
    {
        if (print.text.find("Levels_End_Status_Part_1") != std::string::npos)
            break;
        if (IsFault(print))
            outcome.faults += print.text;
    }
    return outcome;
}
