// The plain classmate kinds the level data names (the three girls, the bully
// and the teacher's pet), as a player meets them: the built classroom bundle
// with a level that seats one of each beside the hero, played in the
// player's own loop on the game's screen at a quarter size. The class builds with
// no error line, every kind sits at its table in its own look, and the hero,
// held on the pet, copies from it until the level is won.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/Testing/BundleRunScope.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Screens/InternetVerifier.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"

namespace
{
namespace fs = std::filesystem;
using DivivUvozev::GameObject;
using LevelState = GameController::GameStateEnum;

// Frames to the won level: the bar fills, then the five classmates leave one by one.
constexpr int kFrames = 900;

// A seated classmate as one frame showed it.
struct SeatedMate
{
    int32_t table = 0;
    std::string sprite; // its renderer's sprite, "" for none
};

struct KindsFrame
{
    LevelState state = LevelState::countdown;
    std::map<std::string, SeatedMate> mates; // by the classmate's name
    bool heroCopying = false;
    std::string copiedFrom; // the classmate the hero last scored from
    int32_t answers = 0;
};
std::map<int, KindsFrame> gKindsFrames;

void WatchClassmateKinds(int shownFrames)
{
    Ref<GameController> controller = GameController::GetInstance();
    if (!controller.Get())
        return;
    KindsFrame seen;
    seen.state = controller->GetGameState();
    for (const Ref<GameObject>& tagged : GameObject::FindGameObjectsWithTag(System::String::New("Mate")))
    {
        Ref<Mate> mate = tagged->GetComponent<Mate>();
        if (!mate.Get())
            continue;
        SeatedMate seated{mate->GetMyTableId(), ""};
        if (Ref<DivivUvozev::SpriteRenderer> renderer = tagged->GetComponent<DivivUvozev::SpriteRenderer>();
            renderer.Get() && renderer->sprite().Get())
            seated.sprite = KitText::Of(renderer->sprite()->name());
        seen.mates[KitText::Of(tagged->name())] = seated;
    }
    if (Ref<Brenvik::Player> hero = Brenvik::Player::GetInstance(); hero.Get())
    {
        seen.heroCopying = hero->IsCheating();
        if (hero->_lastMateForScore.Get())
            seen.copiedFrom = KitText::Of(hero->_lastMateForScore->name());
    }
    if (Ref<GameObject> bar = GameObject::FindWithTag(System::String::New("ProgBarFront")); bar.Get())
        if (Ref<ProgressBarFront> front = bar->GetComponent<ProgressBarFront>(); front.Get())
            seen.answers = front->GetCurrentNumOfAnswers();
    gKindsFrames[shownFrames] = seen;
}

class ClassmateKindsPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string home = m_Run.Path() + "/home";
        fs::create_directories(home);
        std::ofstream(home + "/device.json") << "{\"screenWidth\": 384, \"screenHeight\": 512}\n";
        SetApplicationHomePath(home);
        ::PlayerPrefs::DeleteAll();
        m_BundlePath = m_Run.Path() + "/bundle";
        fs::copy(RUVOV_CLASSROOM_BUNDLE, m_BundlePath, fs::copy_options::recursive);
        fs::copy_file(RUVOV_CONTENT_DIR "/Fixtures/ClassmateKindsLevels/EveryKind.plist",
                      m_BundlePath + "/Data/Raw/Info.plist", fs::copy_options::overwrite_existing);
        SetApplicationBundlePath(m_BundlePath);
        gKindsFrames.clear();
    }
    // Plays the level holding a finger on the pet at table 5 once play has begun.
    void Play()
    {
        const std::string touches = m_Run.Path() + "/touches.txt";
        std::ofstream(touches) << "touch 270 0 began 195 332\n";
        m_Status = RunPlayerEngineCapturingConsole(m_BundlePath, kFrames, touches, m_Out, &WatchClassmateKinds);
    }
    static const KindsFrame* FirstPlaying()
    {
        for (const auto& [frame, seen] : gKindsFrames)
            if (seen.state == LevelState::playing)
                return &seen;
        return nullptr;
    }

    TempFolder m_Run;
    std::string m_BundlePath;
    // The game's portrait screen at a quarter of its size, a view point per pixel.
    BundleRunScope m_Scope{384, 512};
    std::string m_Out;
    int m_Status = -1;
};

TEST_F(ClassmateKindsPlayerLoop, EveryKindIsSeatedInItsOwnLookAndTheHeroCopiesFromThePet)
{
    Play();
    ASSERT_EQ(m_Status, 0) << m_Out;
    // A kind whose prefab is missing fails to instantiate and is logged, not seated.
    for (const char* fault : {"MateType: ", " no mateType with name ", " no attached mate script to ",
                              "couldn't be loaded", "Exception", "Error"})
        EXPECT_EQ(m_Out.find(fault), std::string::npos) << fault << " in:\n" << m_Out;

    const KindsFrame* playing = FirstPlaying();
    ASSERT_NE(playing, nullptr) << m_Out;
    struct Seat
    {
        const char* kind;
        int32_t table;
        const char* sprite;
    };
    const Seat seats[] = {{"girl01", 1, "Girl01"}, {"girl02", 3, "Girl02"}, {"girl03", 4, "Girl03"},
                          {"pet", 5, "Pet"},       {"buly", 6, "Bully"}};
    EXPECT_EQ(playing->mates.size(), std::size(seats));
    for (const Seat& seat : seats)
    {
        SCOPED_TRACE(seat.kind);
        const auto found = playing->mates.find(seat.kind);
        ASSERT_NE(found, playing->mates.end());
        EXPECT_EQ(found->second.table, seat.table);
        EXPECT_EQ(found->second.sprite, seat.sprite);
    }

    bool copied = false;
    for (const auto& [frame, seen] : gKindsFrames)
        copied = copied || seen.heroCopying;
    EXPECT_TRUE(copied);
    const KindsFrame& end = gKindsFrames.rbegin()->second;
    EXPECT_EQ(end.copiedFrom, "pet");
    EXPECT_GE(end.answers, 3);
    EXPECT_EQ(end.state, LevelState::completed);
}
} // namespace
