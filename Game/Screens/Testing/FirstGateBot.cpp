/*
 * Plays the game by itself with one finger, from the loading screen up to a last level, and
 * records each touch with a caption. OnInput runs once a frame: it finishes a tap begun earlier or
 * lets Decide choose by scene between boot taps, the map and the classroom. Those branches act
 * through Tap, for a short touch, or Press and Lift, for a held one, and all of these end in Emit,
 * which feeds the game and the recording alike. Decisions pause until m_WaitUntil, and a step that
 * finds its target not ready is simply tried again on a later frame. File turns the recording into
 * text.
 */
#include "Game/Screens/Testing/FirstGateBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/MateChunksManager.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/PowerUpSc.h"
#include "Game/Classroom/PrincipalHandler.h"
#include "Game/Classroom/SleepyMateSc.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Classroom/Testing/LevelBot.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Screens/BustedPopUp.h"
#include "Game/Screens/ContinueButtonTimer.h"
#include "Game/Screens/NewUpgradePopup.h"
#include "Game/Screens/PopUpInOutSc.h"
#include "Game/Screens/NotNow.h"
#include "Game/Screens/Testing/FirstRunDevice.h"
#include "Game/Screens/UpgraeStoreInLevel.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/UI/Canvas.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;
using State = GameController::GameStateEnum;

// Phase numbers as the recorded events carry them; File writes kBegan as "began" and any other
// phase as "ended".
constexpr int kBegan = 0, kEnded = 3;
constexpr float kScreenHeight = kFirstRunScreenHeight;

// How long a failed level's popup offers its continues online before its
// lose panel has grown in, with a second's look at it: the excuse bar, its
// timeout, the popup's wait for the store and for the panel, the panel's growth.
constexpr float kContinueOfferSeconds = ContinueButtonTimer::TIME_UNTIL_DISABLED + ContinueButtonTimer::kTimeoutDelay +
                                        BustedPopUp::kStoreCheckSeconds + BustedPopUp::kLosePanelWait +
                                        PopUpInOutSc::kAnimationSeconds + 1.0f;

Ref<GameObject> Named(const std::string& name) { return GameObject::Find(System::String::New(name)); }

// The camera that draws the object's layer: the main camera when it does,
// else the enabled one of highest depth.
Ref<DivivUvozev::Camera> CameraOf(const Ref<GameObject>& object)
{
    // The shift is done unsigned so that layer 31, the top bit, is well defined too. Layer 5 gives
    // the mask 32.
    const int32_t bit = int32_t(1u << uint32_t(object->layer()));
    if (Ref<DivivUvozev::Camera> main = DivivUvozev::Camera::main(); main.Get() && (main->cullingMask() & bit) != 0)
        return main;
    Ref<DivivUvozev::Camera> best;
    for (const Ref<DivivUvozev::Camera>& camera : DivivUvozev::Camera::allCameras())
        if (camera.Get() && camera->enabled() && (camera->cullingMask() & bit) != 0 &&
            (best == nullptr || camera->depth() > best->depth()))
            best = camera;
    return best;
}

// Where a shown object is on the screen, in pixels from the bottom left:
// a UI element's rectangle centre, else its renderer's, else its position.
bool ScreenPlace(const Ref<GameObject>& object, Vector3& screen)
{
    if (Ref<DivivUvozev::RectTransform> rect = object->GetComponent<DivivUvozev::RectTransform>(); rect.Get())
    {
        System::ArrayOf<Vector3> corners = System::ArrayOf<Vector3>::New(4);
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre even when the
        // rectangle is turned.
        const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        Ref<DivivUvozev::Canvas> canvas = rect->GetComponentInParent<DivivUvozev::Canvas>();
        if (canvas.Get() && canvas->renderMode() == DivivUvozev::RenderMode::ScreenSpaceOverlay)
        {
            // An overlay canvas has its world corners in screen pixels already; a camera's
            // projection would displace them.
            screen = centre;
            return true;
        }
        Ref<DivivUvozev::Camera> camera = canvas.Get() ? canvas->worldCamera() : nullptr;
        // A canvas without a camera of its own is seen through whichever camera draws the object's
        // layer.
        if (camera == nullptr)
            camera = CameraOf(object);
        if (camera == nullptr)
            return false;
        screen = camera->WorldToScreenPoint(centre);
        return true;
    }
    Ref<DivivUvozev::Camera> camera = CameraOf(object);
    if (camera == nullptr)
        return false;
    Ref<DivivUvozev::Renderer> renderer = object->GetComponent<DivivUvozev::Renderer>();
    // The bounds' centre is preferred because an object's pivot may lie at the edge of its
    // picture, or outside it.
    const Vector3 at = renderer.Get() ? renderer->bounds().center() : object->transform()->position();
    screen = camera->WorldToScreenPoint(at);
    return true;
}

bool OnScreen(const Vector3& screen)
{
    // A margin of two pixels keeps a touch, once rounded, off the very edge of the screen.
    return screen.x >= 2 && screen.y >= 2 && screen.x <= kFirstRunScreenWidth - 2 && screen.y <= kScreenHeight - 2;
}

// The first shown object of that name below root (root included).
Ref<GameObject> ShownChild(const Ref<DivivUvozev::Transform>& root, const std::string& name)
{
    // A hidden object ends the search of its whole branch, since nothing below it can be shown.
    if (root == nullptr || !root->gameObject()->activeInHierarchy())
        return nullptr;
    if (KitText::Of(root->gameObject()->name()) == name)
        return root->gameObject();
    for (int32_t i = 0; i < root->childCount(); ++i)
        if (Ref<GameObject> found = ShownChild(root->GetChild(i), name); found.Get())
            return found;
    return nullptr;
}

// The current level popup's button of that name.
Ref<GameObject> PopupButton(const Ref<GameController>& controller, const std::string& name)
{
    // Null when no popup is up or the button is not shown yet. TapObject takes that null and
    // answers false, so callers need no test of their own.
    return controller->_currentPopUp.Get() ? ShownChild(controller->_currentPopUp->transform(), name) : nullptr;
}

std::string SceneName() { return KitText::Of(DivivUvozev::Application::loadedLevelName()); }

const char* StateName(State state)
{
    switch (state)
    {
    case State::powerups: return "the upgrade store";
    case State::objectives: return "the objectives";
    case State::countdown: return "the count-in";
    default: return "";
    }
}
} // namespace

// The vector is borrowed for the length of this call only, hence the reset of m_Out at the end. A
// pending release goes first and takes the whole frame: a tap begun at frame 100 ends on the next
// call, and no decision is made there. It is sent even when m_Done is set, so the last tap does
// not leave the finger down.
void FirstGateBot::OnInput(uint32_t frame, std::vector<RecordedInputEvent>& touches)
{
    m_Out = &touches;
    if (m_TapUp)
    {
        Emit(frame, kEnded, m_At, "");
        m_Down = m_TapUp = false;
    }
    else if (!m_Done && frame >= m_WaitUntil)
        Decide(frame);
    m_Out = nullptr;
}

void FirstGateBot::Decide(uint32_t frame)
{
    const std::string scene = SceneName();
    if (scene != m_Scene)
    {
        std::fprintf(stderr, "first gate bot: frame %u, scene %s\n", frame, scene.c_str());
        m_Scene = scene;
        m_SceneSince = frame;
        // No game state has the number -1, so the first classroom frame of the new scene counts as
        // a state change even if the state equals the last one seen.
        m_State = -1;
    }
    // Waits in this file are counted in frames at 30 a second: 15 is half a second and 5400 is
    // three minutes.
    const uint32_t inScene = frame - m_SceneSince;
    // No screen of the run lasts three minutes without a scene change.
    if (inScene > 5400)
    {
        m_Stuck = "three minutes in " + scene + " at frame " + std::to_string(frame);
        return;
    }
    // The boot as the first run has it: the loading screen's start once its
    // controls show, the story skipped, the hero chosen.
    if (scene == "FirstLoadingScene" && inScene >= 40)
        return Tap(frame, {192, 307}, "The loading screen's start button, once its controls show.", 60);
    // The waits of 60 frames leave time for the scene to change. If the same scene is still there
    // afterwards, the button is tapped again.
    if ((scene == "SlidesIntro" || scene == "Second") && inScene >= 15)
        return Tap(frame, {294, 461}, "The story's skip button.", 60);
    if (scene == "CharacterSelect" && inScene >= 15)
        return Tap(frame, {284, 256}, "Duvur, half a second into the character select.", 60);
    if (scene == "MapScene")
        return OnMap(frame);
    // Any other scene counts as a classroom as soon as it has a controller; until then the bot
    // does nothing.
    if (GameController::GetInstance().Get())
        return OnClassroom(frame);
}

// Handles one frame of a level according to the controller's state. Entering a state restarts its
// clocks, and the branches wait on these before they tap, so that a panel has time to appear.
void FirstGateBot::OnClassroom(uint32_t frame)
{
    Ref<GameController> controller = GameController::GetInstance();
    const State state = controller->GetGameState();
    if (int(state) != m_State)
    {
        std::fprintf(stderr, "first gate bot: frame %u, level %d, state %d\n", frame, GameController::GetCurrentLevel() + 1,
                     int(state));
        m_State = int(state);
        m_StateSince = frame;
        // Kept beside the frame number because the failed popup is waited out in seconds. Unscaled
        // time runs on even if the game's time scale is changed.
        m_StateSinceTime = DivivUvozev::Time::unscaledTime();
        // Each new round starts with no classmate given up and none held, since those of the round
        // before may be gone.
        if (state == State::playing)
        {
            m_PlayCommented = false;
            m_Passed.clear();
            m_Holding = nullptr;
        }
    }
    // The controller counts levels from zero; captions and kBustedLevel comparisons use numbers
    // from one.
    m_Level = GameController::GetCurrentLevel() + 1;
    const uint32_t inState = frame - m_StateSince;
    const std::string level = "Level " + std::to_string(m_Level);
    switch (state)
    {
    case State::countdown:
    case State::objectives:
        if (inState >= kReadFrames)
            Tap(frame, {192, 256}, level + ": " + StateName(state) + ", tapped away.");
        return;
    case State::powerups:
        if (inState >= kReadFrames)
        {
            Ref<UpgraeStoreInLevel> store = DivivUvozev::Object::FindObjectOfType<UpgraeStoreInLevel>();
            // Without a store object yet, nothing is tapped and the next decision looks again.
            if (store.Get())
                TapObject(frame, store->nextBtn, level + ": the upgrade store before play, left by its next button.");
        }
        return;
    case State::playing:
        return Copy(frame);
    case State::completed:
        // The win can come while the finger still holds a classmate. It is lifted at once, long
        // before the button is tapped.
        if (m_Down)
            Lift(frame);
        // Ten seconds pass before the first try. The longer wait is set only after a tap that was
        // made, so a button not yet shown is looked for again on the next frame.
        if (inState >= 300 &&
            TapObject(frame, PopupButton(controller, "goButton"), level + " won: the completed popup's \"NEXT\" button."))
            m_WaitUntil = frame + 60;
        return;
    case State::failed:
        // Remembers that the planned capture has happened, so the replay of this level is played
        // with care and can be won.
        if (m_Level == kBustedLevel)
            m_BustedOnce = true;
        if (m_Down)
            Lift(frame);
        // Online the popup first offers its continues; the replay waits them
        // out, so that the tap lands on the lose panel online as offline.
        if (DivivUvozev::Time::unscaledTime() - m_StateSinceTime >= kContinueOfferSeconds)
            TapObject(frame, PopupButton(controller, "replayButton"), level + " busted: the popup's replay button, the level again.");
        return;
    default:
        if (m_Down)
            Lift(frame);
        // A won level that brings a new dance waits for the overlay's "not
        // now", which slides in 4 s after the dance shows.
        // It is tapped once it has come to rest.
        if (Ref<NotNow> notNow = DivivUvozev::Object::FindObjectOfType<NotNow>();
            notNow.Get() && controller->waitingForNewDance && inState >= 180)
        {
            Vector3 screen;
            const bool placed = ScreenPlace(notNow->gameObject(), screen);
            // At rest means the same height as at the previous look. While it slides from 40 to 46
            // the two differ; 46 followed by 46 lets the tap through.
            const bool resting = placed && OnScreen(screen) && screen.y == m_NotNowY;
            // An unplaced button stores -1, which no later height can match, as OnScreen asks for
            // at least 2.
            m_NotNowY = placed ? screen.y : -1;
            if (resting)
                TapObject(frame, notNow->gameObject(), level + " won, a new dance learnt: its \"NOT NOW\" button.");
        }
        return;
    }
}

// Takes at most one tap per decision, in a fixed order: the end of the run, popups that cover the
// map, the extra steps of this visit, then the level's button. A popup has to go first because it
// could take a tap meant for the map.
void FirstGateBot::OnMap(uint32_t frame)
{
    if (frame - m_SceneSince < 30)
        return;
    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    // The next level is read from the saved progress, so nothing is decided before that is ready.
    if (saved == nullptr || !saved->Initialized())
        return;
    const int next = saved->MaxOpenNoneFinishedLevel();
    if (next > m_LastLevel)
    {
        m_Done = true;
        return;
    }
    // Popups over the map first: the gates' and the new power-up's close.
    for (const char* gate : {"Gate1OpenPopUp(Clone)", "Gate1ClosePopUp(Clone)"})
        if (Ref<GameObject> popup = Named(gate); popup.Get())
            if (TapObject(frame, ShownChild(popup->transform(), "CloseButton"),
                          std::string("On the map: the ") + (gate[5] == 'O' ? "open" : "closed") +
                              " gate's popup, shut by its close button."))
                return;
    // A popup whose close button cannot be tapped yet does not return here; the code goes on to
    // the steps below.
    if (Ref<NewUpgradePopup> popup = DivivUvozev::Object::FindObjectOfType<NewUpgradePopup>(); popup.Get())
        if (Ref<DivivUvozev::Transform> close = popup->transform()->Find(System::String::New("Close")); close.Get())
            if (TapObject(frame, close->gameObject(), "On the map: the new power-up popup's close button."))
                return;
    if (MapVisit(frame, next))
        return;
    const std::string button = "LevelItem" + std::to_string(next) + "/Button";
    // Ninety frames give the tapped level time to load. If the button exists but could not be
    // tapped, its place is traced instead and the next decision tries again.
    if (TapNamed(frame, button, "On the map: the button of level " + std::to_string(next) + "."))
        m_WaitUntil = frame + 90;
    else if (Ref<GameObject> shown = Named(button); shown.Get())
    {
        Vector3 screen;
        ScreenPlace(shown, screen);
        std::fprintf(stderr, "first gate bot: frame %u, %s at %.0f %.0f, %s\n", frame, button.c_str(), screen.x, screen.y,
                     shown->activeInHierarchy() ? "shown" : "hidden");
    }
}

// Makes the next extra tap due before level `next` and returns true, or returns false when none is
// left. Points count down from the top of the screen, as recorded touches do.
bool FirstGateBot::MapVisit(uint32_t frame, int next)
{
    // Taps at the map's fixed controls (its UI canvas), one a visit's step.
    struct Step
    {
        int visit;  // before the level of this number
        Point at;
        const char* comment;
    };
    // Rows of one visit are tapped in table order, 30 frames apart, so each must suit the screen
    // that the row before it leaves. Level 3 has no rows and goes straight to its button.
    static const Step kSteps[] = {
        {2, {349, 477}, "the store button: the upgrade store opens with its tutorial."},
        {2, {297, 116}, "the ghost panel's buy button: the tutorial's purchase, the first upgrade."},
        {2, {337, 61}, "the upgrade store's close button: back to the map."},
        {4, {160, 484}, "the settings button on the map's bottom edge."},
        {4, {152, 236}, "the settings popup's music switch: the music off."},
        {4, {192, 331}, "the settings popup's close button."},
        {6, {160, 484}, "the settings button again."},
        {6, {152, 236}, "the music switch: the music on again."},
        {6, {192, 331}, "the settings popup's close button."},
    };
    // The step count restarts only when the level number changes, so coming back to the map before
    // the same level does not repeat the steps.
    if (next != m_MapVisit)
    {
        m_MapVisit = next;
        m_MapStep = 0;
    }
    int step = 0;
    for (const Step& s : kSteps)
    {
        if (s.visit != next)
            continue;
        // Skips the rows already done. With m_MapStep 1 before level 4, the settings button is
        // passed over, the music switch is tapped, and m_MapStep becomes 2.
        if (step++ < m_MapStep)
            continue;
        ++m_MapStep;
        Tap(frame, s.at, std::string("On the map before level ") + std::to_string(next) + ": " + s.comment, 30);
        return true;
    }
    return false;
}

// Plays one frame of copying: keep the finger on a classmate while that brings progress, lift it
// when someone looks or progress stops, and press on the best remaining classmate once the hero is
// still. Lifting and pressing fall in different frames.
void FirstGateBot::Copy(uint32_t frame)
{
    Ref<Brenvik::Player> hero = Brenvik::Player::GetInstance();
    if (hero == nullptr)
        return;
    // True until the first failure of that level. Meanwhile a look does not lift the finger, so
    // the hero can be caught.
    const bool caughtOnPurpose = m_Level == kBustedLevel && !m_BustedOnce;
    // To be caught on purpose: once the beam is open, to a classmate in it.
    if (caughtOnPurpose)
        if (Ref<Teacher> teacher = Teacher::GetInstance(); teacher.Get() && teacher->_inLookingSession)
            if (Ref<TeacherViewSc> beam = teacher->GetComponentInChildren<TeacherViewSc>(); beam.Get())
                return GoIntoTheBeam(frame, beam);
    if (SomeoneLooks() && !caughtOnPurpose)
    {
        if (m_Down)
            Lift(frame);
        m_Holding = nullptr;
        // After a look the classmates left alone get another chance.
        m_Passed.clear();
        return;
    }
    Ref<Mate> held;
    std::vector<Ref<Mate>> mates;
    for (const Ref<GameObject>& object : GameObject::FindGameObjectsWithTag(System::String::New("Mate")))
    {
        Ref<Mate> mate = object == nullptr ? Ref<Mate>() : object->GetComponent<Mate>();
        if (mate == nullptr)
            continue;
        // m_Holding is only compared with the classmates found this frame, never followed, so one
        // that has been destroyed simply leaves `held` null.
        if (mate.Get() == m_Holding)
            held = mate;
        if (CanCopyFrom(mate) && std::find(m_Passed.begin(), m_Passed.end(), mate.Get()) == m_Passed.end())
            mates.push_back(mate);
    }
    // A held classmate who is gone, or can no longer be copied from, skips this block and is let
    // go below without being put on the passed list.
    if (m_Down && held.Get() && CanCopyFrom(held))
    {
        // Copying goes on while the hero walks there or copies; a classmate
        // he does not go to, or sits by without copying, is left alone.
        Ref<MateChunksManager> chunks = held->GetChunkManager();
        // Any of the three signs counts as progress and restarts the idle clock.
        if (chunks->_copiedChunksCount != m_HoldCopied || chunks->IsInCopySession() || hero->IsMoving())
        {
            m_HoldCopied = chunks->_copiedChunksCount;
            m_HoldSince = frame;
        }
        // Five seconds without progress are allowed while the hero is cheating, but one second
        // when he is not, as he then probably never set out.
        const uint32_t idle = hero->IsCheating() ? 150 : 30;
        if (frame - m_HoldSince < idle)
            return;
        m_Passed.push_back(held.Get());
    }
    if (m_Down)
    {
        Lift(frame);
        m_Holding = nullptr;
        // The pause separates the release from the next press, so the game sees two touches.
        m_WaitUntil = frame + 2;
        return;
    }
    // The hero on his way back to his chair hears no new touch.
    if (hero->IsMoving())
        return;
    // The next classmate: one still calm first, the nearest among equals.
    const Vector3 home = hero->initialPos;
    // A calm classmate scores 1 less a small distance term, so distance decides only among equals
    // while it stays below 10000 units. Calm at 800 units gives 0.92, calm at 300 gives 0.97, and
    // one no longer calm at 100 gives -0.01.
    auto score = [&home](const Ref<Mate>& mate) {
        Ref<MateChunksManager> chunks = mate->GetChunkManager();
        const Vector3 at = mate->transform()->position();
        const float away = std::hypot(at.x - home.x, at.y - home.y) / 10000.0f;
        return (chunks->_copiedChunksCount < chunks->_greenChunks ? 1.0f : 0.0f) - away;
    };
    std::sort(mates.begin(), mates.end(), [&score](const Ref<Mate>& a, const Ref<Mate>& b) { return score(a) > score(b); });
    // A classmate holding a power-up comes first: copying from it picks the power-up, whose effect starts.
    for (const Ref<PowerUpSc>& powerUp : DivivUvozev::Object::FindObjectsOfType<PowerUpSc>())
    {
        if (powerUp == nullptr || powerUp->picked || powerUp->_mateSc == nullptr)
            continue;
        auto holder = std::find_if(mates.begin(), mates.end(),
                                   [&powerUp](const Ref<Mate>& mate) { return mate.Get() == powerUp->_mateSc.Get(); });
        if (holder != mates.end())
        {
            // Brings the holder to the front and keeps the others in order: A, B, C with C as
            // holder becomes C, A, B.
            std::rotate(mates.begin(), holder, holder + 1);
            if (!m_PowerUpCommented)
            {
                m_PowerUpCommented = true;
                m_PendingComment = "Level " + std::to_string(m_Level) + ": the classmate with the " +
                                   KitText::Of(powerUp->_type) + " power-up, copied from to pick it.";
            }
        }
        // Only the first power-up that is unpicked and held is considered, even if its holder is
        // not among the candidates.
        break;
    }
    for (const Ref<Mate>& mate : mates)
    {
        Vector3 screen;
        // Classmates off the screen are passed over for this frame but not given up.
        if (!ScreenPlace(mate->gameObject(), screen) || !OnScreen(screen))
            continue;
        m_Holding = mate.Get();
        m_HoldSince = frame;
        m_HoldCopied = mate->GetChunkManager()->_copiedChunksCount;
        const std::string comment =
            m_PlayCommented ? ""
            : "Level " + std::to_string(m_Level) + ": copying, a finger held on a classmate while no one looks.";
        m_PlayCommented = true;
        std::string said = comment;
        // The power-up caption belongs to the front classmate. If another is pressed because that
        // one is off screen, the caption waits for a later press.
        if (!m_PendingComment.empty() && mate.Get() == mates.front().Get())
        {
            // File puts "# " before the caption's start only, so a second caption line brings its
            // own mark.
            said = said.empty() ? m_PendingComment : said + "\n# " + m_PendingComment;
            m_PendingComment.clear();
        }
        // ScreenPlace measures from the bottom, touches from the top: on a screen 512 high, 200 up
        // becomes 312 down.
        Press(frame, {screen.x, kScreenHeight - screen.y}, said);
        return;
    }
}

// Holds the finger on the first copyable classmate inside the teacher's view. If none stands in
// it, no event is sent and a finger already down stays where it is.
void FirstGateBot::GoIntoTheBeam(uint32_t frame, const Ref<TeacherViewSc>& beam)
{
    for (const Ref<GameObject>& object : GameObject::FindGameObjectsWithTag(System::String::New("Mate")))
    {
        Ref<Mate> mate = object == nullptr ? Ref<Mate>() : object->GetComponent<Mate>();
        if (mate == nullptr || !CanCopyFrom(mate))
            continue;
        // The beam's cone, in its own units: from its apex down to 1400 below, 715 to each side there.
        const Vector3 at = beam->transform()->InverseTransformPoint(mate->transform()->position());
        // The allowed width grows evenly with depth: at y -700 it is 357.5 to each side, so x 300
        // is inside and x 400 is not.
        if (at.y > 0 || at.y < -1400 || std::abs(at.x) > 715 * (-at.y / 1400))
            continue;
        // The finger is already on this classmate, and staying there is what gets the hero caught.
        if (m_Holding == mate.Get())
            return;
        Vector3 screen;
        if (!ScreenPlace(mate->gameObject(), screen) || !OnScreen(screen))
            continue;
        // A finger on someone else is lifted first; the press follows on a later frame, when this
        // search runs again.
        if (m_Down)
        {
            Lift(frame);
            m_WaitUntil = frame + 1;
            m_Holding = nullptr;
            return;
        }
        m_Holding = mate.Get();
        Press(frame, {screen.x, kScreenHeight - screen.y},
              "Level " + std::to_string(m_Level) + ": the beam open, the finger on a classmate in it: busted.");
        return;
    }
}

bool FirstGateBot::TapNamed(uint32_t frame, const std::string& name, const std::string& comment)
{
    return TapObject(frame, Named(name), comment);
}

// Returns true only if a tap was sent. A missing, hidden, unplaced or off-screen object sends
// nothing, so callers can use the result to go on to another step or to set a longer wait.
bool FirstGateBot::TapObject(uint32_t frame, const Ref<DivivUvozev::GameObject>& object, const std::string& comment)
{
    Vector3 screen;
    if (object == nullptr || !object->activeInHierarchy() || !ScreenPlace(object, screen) || !OnScreen(screen))
    {
        if (object.Get() && std::getenv("FIRST_GATE_BOT_TRACE"))
            std::fprintf(stderr, "first gate bot: frame %u, %s not tapped: %s at %.0f %.0f\n", frame,
                         KitText::Of(object->name()).c_str(), object->activeInHierarchy() ? "shown" : "hidden", screen.x,
                         screen.y);
        return false;
    }
    Tap(frame, {screen.x, kScreenHeight - screen.y}, comment);
    return true;
}

// Sends the start of a touch now and leaves its end to the next OnInput, so the game sees the
// finger down for at least one frame. There is a single finger, so a held one is released first.
void FirstGateBot::Tap(uint32_t frame, Point at, const std::string& comment, int waitFrames)
{
    if (m_Down)
        Lift(frame);
    Emit(frame, kBegan, at, comment);
    m_Down = m_TapUp = true;
    m_WaitUntil = frame + uint32_t(waitFrames);
}

void FirstGateBot::Press(uint32_t frame, Point at, const std::string& comment)
{
    // The room hears a touch only where the last one was not: every other
    // press is a pixel to the right.
    m_Nudge = !m_Nudge;
    // A classmate at x 120.4 is pressed at 120 one time and at 121 the next. Rounding comes first
    // so that the shift is a whole pixel.
    at.x = std::round(at.x) + (m_Nudge ? 1.0f : 0.0f);
    Emit(frame, kBegan, at, comment);
    m_Down = true;
}

void FirstGateBot::Lift(uint32_t frame)
{
    // The release repeats the place of the press, kept in m_At, so the touch ends without having
    // moved.
    Emit(frame, kEnded, m_At, "");
    m_Down = m_TapUp = false;
}

void FirstGateBot::Emit(uint32_t frame, int phase, Point at, const std::string& comment)
{
    // Rounded before it is stored or sent, so the live touch and the whole numbers written by File
    // are the same.
    at.x = std::round(at.x);
    at.y = std::round(at.y);
    m_At = at;
    RecordedInputEvent touch;
    touch.kind = RecordedInputKind::Touch;
    touch.frame = frame;
    touch.phase = int8_t(phase);
    touch.finger = 0;
    touch.x = at.x;
    touch.y = at.y;
    // The recording keeps the caption with its event, while the game receives the event alone.
    m_Lines.push_back({comment, touch});
    if (m_Out)
        m_Out->push_back(touch);
}

// Writes one line per event, after its caption if it has one, for example "touch 120 0 began 192
// 256": frame, finger, phase, x and y from the top left.
std::string FirstGateBot::File() const
{
    std::string file;
    char line[96];
    for (const Line& l : m_Lines)
    {
        if (!l.comment.empty())
            file += "# " + l.comment + "\n";
        // Only the numbers go through the fixed buffer, whose 96 characters hold the longest
        // values; captions of any length are appended to the string directly.
        std::snprintf(line, sizeof line, "touch %u 0 %s %d %d\n", l.touch.frame, l.touch.phase == kBegan ? "began" : "ended",
                      int(l.touch.x), int(l.touch.y));
        file += line;
    }
    return file;
}
