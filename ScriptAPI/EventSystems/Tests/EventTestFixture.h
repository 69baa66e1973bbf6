#pragma once
// The event system's test fixture: a screen of 400 x 300 pixels, an input
// manager on its default axes, and an overlay canvas with a graphic
// raycaster and two 100-pixel buttons, A at (0, 0) and B at (200, 0) from the
// bottom-left. Frames play recorded touches through the shell's touch table
// or mouse state through the input manager, then run the script frame.
#include <memory>
#include <vector>
#include "Platform/Application/RecordedInputPlayback.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/EventSystems/EventSystem.h"
#include "ScriptAPI/EventSystems/Tests/EventTestClasses.h"
#include "ScriptAPI/UI/Base/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/GraphicRaycaster.h"

class InputManager;

namespace UITesting
{
inline constexpr float kEventScreenWidth = 400, kEventScreenHeight = 300;

// A touch at screen pixels (origin bottom-left), in the recorded file's terms.
RecordedInputEvent TouchAt(uint32_t frame, int32_t finger, int32_t phase, float x, float y);

class EventTest : public UITest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void Place(const Ref<DivivUvozev::GameObject>& object, float x, float y, float width, float height);
    Ref<EventButton> AddButton(const char* label, float x, float y, const Ref<DivivUvozev::GameObject>& parent = nullptr);
    // The canvas's draw order, so its graphics have depths.
    void UpdateCanvas();
    // An event system object with the system; the caller adds its modules.
    Ref<DivivUvozev::EventSystems::EventSystem> AddEventSystem();

    void Play(std::vector<RecordedInputEvent> events, uint32_t frames);
    void PlayFrame(uint32_t frame);
    // One frame of mouse input: the position, then button presses and releases.
    void MouseFrame(float x, float y, std::vector<int> pressed = {}, std::vector<int> released = {});
    void KeyFrame(int keyCode, bool down);

    InputManager* input = nullptr;
    Ref<DivivUvozev::GameObject> root;
    Ref<DivivUvozev::Canvas> canvas;
    Ref<DivivUvozev::UI::GraphicRaycaster> raycaster;
    Ref<EventButton> left, right;
    Ref<DivivUvozev::EventSystems::EventSystem> system;
    std::unique_ptr<RecordedInputPlayback> playback;
    uint32_t nextFrame = 0;
};
} // namespace UITesting
