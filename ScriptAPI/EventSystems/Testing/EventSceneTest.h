#pragma once
// Test support for the event system and the controls: a screen of 400 x 300
// pixels, an input manager on its default axes, and an overlay canvas (the
// root, covering the screen) with a graphic raycaster. Objects are placed in
// screen pixels from the bottom-left; recorded touches play through the
// shell's touch table. Tear-down leaves no event system and no raycaster.
#include <cstdint>
#include <memory>
#include <vector>
#include "Platform/Application/RecordedInputPlayback.h"
#include "ScriptAPI/EventSystems/EventSystem.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/GraphicRaycaster.h"

class InputManager;

namespace UITesting
{
inline constexpr float kEventScreenWidth = 400, kEventScreenHeight = 300;

// A screen of width x height pixels and a new input manager on its default
// axes in the manager context, with the shell's touch table emptied.
InputManager* StartScreenAndInput(float width, float height);

class EventSceneTest : public UITest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Anchors and pivot at the parent's bottom-left; the rect at (x, y) of width x height.
    static void Place(const Ref<DivivUvozev::GameObject>& object, float x, float y, float width, float height);
    // A placed rect object under parent, or under the root when none is given.
    Ref<DivivUvozev::GameObject> PlacedRect(const char* name, float x, float y, float width, float height,
                                            const Ref<DivivUvozev::GameObject>& parent = nullptr);
    // The canvas's draw order, so its graphics have depths for the raycaster.
    void UpdateCanvas();
    // An event system object with the system; the caller adds its modules.
    Ref<DivivUvozev::EventSystems::EventSystem> AddEventSystem();
    // Recorded touches to play from frame 0.
    void StartPlayback(std::vector<RecordedInputEvent> events);
    // One frame with a key pressed or released through the input manager; the
    // canvases prepare after the frame, as the player loop runs them.
    void KeyFrame(int keyCode, bool down);

    InputManager* input = nullptr;
    Ref<DivivUvozev::GameObject> root;
    Ref<DivivUvozev::Canvas> canvas;
    Ref<DivivUvozev::UI::GraphicRaycaster> raycaster;
    Ref<DivivUvozev::EventSystems::EventSystem> system;
    std::unique_ptr<RecordedInputPlayback> playback;
    uint32_t nextFrame = 0;
};
} // namespace UITesting
