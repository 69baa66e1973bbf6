// The level-map scene: the camera's 3:4 viewport on several screens, the
// strip's scroll per finger stroke (never past +-4290, no move for a touch
// without time), the buttons opened up to one past the furthest level with
// the marker on the current one, a bad level number stopping the set-up,
// and the menu button's fan-out and fold-back with its analytics reports.
#include <cmath>

#include "Game/Classroom/GameController.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "Game/Map/LevelMapLevelButtonSc.h"
#include "Game/Map/LevelsMapSc.h"
#include "Game/Map/MainCameraSc.h"
#include "Game/Map/levelMapMenuButton.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector2;
using DivivUvozev::Vector3;
using System::String;

Ref<DivivUvozev::Sprite> LevelMapSprite()
{
    return DivivUvozev::Sprite::Create(DivivUvozev::Texture2D::New(4, 4), DivivUvozev::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100);
}

// The level controller's run-wide level state, as a loaded level list leaves it.
struct LevelState : GameController
{
    static void Set(int32_t current, int32_t maxReached)
    {
        s_CurrentLevel = current;
        s_MaxReachedLevel = maxReached;
    }
};

TEST(LevelMapCamera, TheViewportKeeps3To4WithBarsOnTheLongerSide)
{
    struct Case { int32_t width, height; float x, y, w, h; };
    const Case cases[] = {
        {1536, 2048, 0, 0, 1, 1},                                    // exactly 3:4
        {640, 1136, 0, (1 - 0.75117f) / 2, 1, 0.75117f},            // taller: bars above and below
        {2048, 1536, (1 - 0.5625f) / 2, 0, 0.5625f, 1},              // wider: bars left and right
        {0, 480, 0, 0, 1, 1},                                        // no screen yet: the whole view
    };
    for (const Case& c : cases)
    {
        const DivivUvozev::Rect r = MainCameraSc::ViewportFor(c.width, c.height);
        EXPECT_NEAR(r.m_XMin, c.x, 1e-4) << c.width << "x" << c.height;
        EXPECT_NEAR(r.m_YMin, c.y, 1e-4) << c.width << "x" << c.height;
        EXPECT_NEAR(r.m_Width, c.w, 1e-4) << c.width << "x" << c.height;
        EXPECT_NEAR(r.m_Height, c.h, 1e-4) << c.width << "x" << c.height;
    }
}

TEST(LevelMapScroll, AStrokeMovesTheStripByItsSpeedWithinTheLimits)
{
    struct Case { float y; Vector2 delta; float dt; float after; };
    const Case cases[] = {
        {0, {0, 30}, 1.0f / 60, 120},          // 30 px in 1/60 s: 1800 px/s ÷ 15
        {0, {0, -30}, 1.0f / 60, -120},
        {0, {40, 30}, 1.0f / 30, 100},         // the stroke's full length counts, in y's direction
        {4200, {0, 30}, 1.0f / 60, 4290},      // held at the top
        {-4250, {0, -30}, 1.0f / 60, -4290},   // and the bottom
        {50, {0, 30}, 0, 50},                  // a touch without time moves nothing
        {50, {0, 30}, -0.01f, 50},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LevelsMapSc::ScrolledY(c.y, c.delta, c.dt), c.after, 1e-2)
            << c.y << " by " << c.delta.y << " in " << c.dt;
}

// A scene holding the current-level marker, on a bundle that knows its tag.
class LevelMapSceneTest : public KitPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        WriteKitManagers(m_Content.Path(), {"Scenes/LevelMap.json"}, {"CurrentLevelMapMark"});
        WriteContentFile(m_Content.Path(), "Scenes/LevelMap.json", R"({"objects": [
  {"class": "GameObject", "name": "Marker", "tag": "CurrentLevelMapMark", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -2}}}]}]})");
        std::string output;
        const bool built = BuildKitBundle(m_Content.Path(), folder, output);
        EXPECT_TRUE(built) << output;
        return built;
    }
    static Vector3 MarkerAt() { return GameObject::Find(String::New("Marker"))->transform()->position(); }

    // A map root with "LevelButtons" holding buttons for these numbers, in this order.
    Ref<LevelsMapSc> MakeMap(const std::vector<int32_t>& numbers)
    {
        root = GameObject::New(String::New("LevelsMap"));
        root->SetActive(false);
        Ref<GameObject> strip = GameObject::New(String::New("LevelButtons"));
        strip->transform()->SetParent(root->transform());
        for (int32_t number : numbers)
        {
            Ref<GameObject> object = GameObject::New(String::New("Level" + std::to_string(number)));
            object->transform()->SetParent(strip->transform());
            object->transform()->set_position({0, float(number) * 3, 0});
            object->AddComponent<DivivUvozev::SpriteRenderer>();
            Ref<LevelMapLevelButtonSc> button = object->AddComponent<LevelMapLevelButtonSc>();
            button->levelNumber = number;
            button->activeSprite = open;
            button->noneActiveSprite = locked;
            buttons.push_back(button);
        }
        Ref<LevelsMapSc> map = root->AddComponent<LevelsMapSc>();
        root->SetActive(true);
        return map;
    }
    DivivUvozev::Sprite* Look(int32_t number) const
    {
        for (const Ref<LevelMapLevelButtonSc>& b : buttons)
            if (b->levelNumber == number)
                return b->GetComponent<DivivUvozev::SpriteRenderer>()->sprite().Get();
        return nullptr;
    }

    void SetUp() override
    {
        KitPlayerTest::SetUp();
        open = LevelMapSprite();
        locked = LevelMapSprite();
    }

    TempFolder m_Content;
    Ref<DivivUvozev::Sprite> open, locked;
    Ref<GameObject> root;
    std::vector<Ref<LevelMapLevelButtonSc>> buttons;
};

TEST_F(LevelMapSceneTest, ButtonsUpToOnePastTheFurthestLevelAreOpen)
{
    LevelState::Set(2, 4);
    Ref<LevelsMapSc> map = MakeMap({3, 1, 8, 5, 2, 7, 6, 4});
    StepFrames(1);
    for (int32_t n = 1; n <= 8; ++n)
        EXPECT_EQ(Look(n), n <= 5 ? open.Get() : locked.Get()) << "button " << n;
    ASSERT_EQ(map->levelButton.Count(), 8);
    for (int32_t n = 1; n <= 8; ++n)
        EXPECT_EQ(map->levelButton[std::size_t(n - 1)]->levelNumber, n) << "indexed by number";
    EXPECT_NEAR(MarkerAt().y, 9, 1e-4) << "the marker sits on button 3";
    EXPECT_NEAR(MarkerAt().z, -2, 1e-4) << "keeping its depth";
}

TEST_F(LevelMapSceneTest, ANumberOutsideTheStripStopsTheSetUpOfTheRest)
{
    LevelState::Set(0, 10);
    MakeMap({1, 2, 9, 3});
    StepFrames(1);
    EXPECT_EQ(Look(1), open.Get());
    EXPECT_EQ(Look(2), open.Get());
    EXPECT_EQ(Look(3), nullptr) << "after the bad number nothing is set up";
    bool logged = false;
    for (const std::string& line : Messages())
        logged |= line.find("level number 9") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(LevelMapSceneTest, AButtonWithoutSpriteRendererSaysSoAndKeepsWorking)
{
    Ref<GameObject> object = GameObject::New(String::New("Bare"));
    Ref<LevelMapLevelButtonSc> button = object->AddComponent<LevelMapLevelButtonSc>();
    StepFrames(1);
    button->SetActiveLevel(true);
    button->SetCurrentLevel(true);  // no marker in the scene: nothing to move
    int said = 0;
    for (const std::string& line : Messages())
        said += line == "no sprite renderer !!!";
    EXPECT_EQ(said, 1);
}

TEST_F(LevelMapSceneTest, TheMenuFansOutAndFoldsBackReportingEachState)
{
    Ref<GameObject> menu = GameObject::New(String::New("Menu"));
    menu->SetActive(false);
    menu->transform()->set_position({1, 2, 0});
    Ref<levelMapMenuButton> button = menu->AddComponent<levelMapMenuButton>();
    const Vector3 closed[] = {{1, 2, 0}, {1, 2.5f, 0}, {1.5f, 2, 0}};
    Ref<GameObject>* fields[] = {&button->settingsButton, &button->howToPlayButton, &button->goBackButton};
    for (int i = 0; i < 3; ++i)
    {
        *fields[i] = GameObject::New(String::New("MenuItem" + std::to_string(i)));
        (*fields[i])->transform()->set_position(closed[i]);
    }
    menu->SetActive(true);
    StepFrames(1);
    button->OnMouseUpAsButton();
    EXPECT_TRUE(button->IsOpen());
    StepFrames(30);  // past the 0.25 s tweens
    // Without renderers the sizes are 0: each button moves onto the menu's own x or y.
    EXPECT_NEAR(button->settingsButton->transform()->position().y, 2, 1e-4);
    EXPECT_NEAR(button->goBackButton->transform()->position().x, 1, 1e-4);
    button->OnMouseUpAsButton();
    EXPECT_FALSE(button->IsOpen());
    StepFrames(30);
    for (int i = 0; i < 3; ++i)
    {
        const Vector3 at = (*fields[i])->transform()->position();
        EXPECT_NEAR(at.x, closed[i].x, 1e-4) << i;
        EXPECT_NEAR(at.y, closed[i].y, 1e-4) << i;
    }
    std::vector<std::string> reports;
    for (const std::string& line : Messages())
        for (const char* state : {"Menu_Open", "Menu_Closed"})
            if (line.find(state) != std::string::npos)
                reports.push_back(state);
    EXPECT_EQ(reports, (std::vector<std::string>{"Menu_Open", "Menu_Closed"}));
}
} // namespace
