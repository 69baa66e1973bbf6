// The pause button and message through the player's frames: the pointer is
// set on the input manager before each frame, and the frame's mouse messages
// reach the buttons, whose effect shows in the same frame.
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUPauseButtonSc.h"
#include "Game/Kit/ZQUPauseMessageSc.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Physics2D/Physics2D.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Time;
using System::String;

constexpr float kPauseScreenWidth = 300, kPauseScreenHeight = 400;  // 40 pixels a unit under an orthographic size of 5
constexpr int kMouseButton0 = 323;             // the key code of mouse button 0
constexpr float kPauseButtonX = 70, kPauseMessageX = 150, kPointerY = 200;

struct PointerFrame
{
    float x;
    bool held;
};

class PauseTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        GetScreenManager().SetScreenSize(kPauseScreenWidth, kPauseScreenHeight);
        GetRenderManager().SetWindowRect(Rectf{0, 0, kPauseScreenWidth, kPauseScreenHeight});
        Ruvov::GameObject* camera = CreateGameObject("Camera", {"Transform", "Camera"});
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->QueryComponent<Camera>()->SetOrthographic(true);
        camera->QueryComponent<Camera>()->SetOrthographicSize(5);
        Place("Pause", -2)->AddComponent<ZQUPauseButtonSc>();
        message = Place("Message", 0)->AddComponent<ZQUPauseMessageSc>();
        Time::set_timeScale(1);
        ClearLog();
    }
    void TearDown() override
    {
        Time::set_timeScale(1);
        KitPlayerTest::TearDown();
    }

    static Ref<GameObject> Place(const char* name, float x)
    {
        Ref<GameObject> object = GameObject::New(String::New(name));
        object->transform()->set_position(DivivUvozev::Vector3{x, 0, 0});
        object->AddComponent(String::New("SpriteRenderer"));
        // A renderer without a sprite has empty bounds, so the fresh collider
        // is given the button's size, as a scene stores it.
        object->AddComponent<DivivUvozev::BoxCollider2D>()->set_size({1, 1});
        return object;
    }

    // Plays the frames; after each, the time scale and whether the message shows.
    std::vector<std::pair<float, bool>> Play(const std::vector<PointerFrame>& frames)
    {
        std::vector<std::pair<float, bool>> seen;
        for (const PointerFrame& frame : frames)
        {
            InputManager& input = GetInputManager();
            input.SetMousePosition({frame.x, kPointerY});
            input.SetKeyState(kMouseButton0, frame.held ? 1 : 0);
            StepFrames(1);
            seen.emplace_back(Time::timeScale(), message->renderer()->enabled());
        }
        return seen;
    }

    Ref<ZQUPauseMessageSc> message;
};

using Seen = std::vector<std::pair<float, bool>>;

TEST_F(PauseTest, APauseTapShowsTheMessageInThatFrameAndATapOnItResumes)
{
    const Seen seen = Play({{kPauseMessageX, true}, {kPauseMessageX, false},  // the hidden message takes no tap
                            {kPauseButtonX, true}, {kPauseButtonX, false},      // pause
                            {-1, false},
                            {kPauseMessageX, true}, {kPauseMessageX, false},  // resume from the message
                            {-1, false}});
    EXPECT_EQ(seen,
              (Seen{{1, false}, {1, false}, {1, false}, {0, true}, {0, true}, {0, true}, {1, false}, {1, false}}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Game paused ! 0", "Game resumed ! 1"}));
}

TEST_F(PauseTest, AnyOtherScaleCountsAsPausedAndTheMessageStaysHidden)
{
    Time::set_timeScale(0.5f);
    EXPECT_EQ(Play({{-1, false}, {-1, false}}), (Seen{{0.5f, false}, {0.5f, false}}));
    EXPECT_EQ(Play({{kPauseButtonX, true}, {kPauseButtonX, false}}), (Seen{{0.5f, false}, {1, false}}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Game resumed ! 1"});
    // A second tap on the button resumes from a pause it made.
    Play({{kPauseButtonX, true}, {kPauseButtonX, false}, {kPauseButtonX, true}, {kPauseButtonX, false}});
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Game resumed ! 1", "Game paused ! 0", "Game resumed ! 1"}));
    EXPECT_FALSE(message->renderer()->enabled());
}
} // namespace
