#pragma once
// The event system's test fixture: the event scene with two 100-pixel
// buttons, A at (0, 0) and B at (200, 0) from the bottom-left. Frames play
// recorded touches through the shell's touch table or mouse state through
// the input manager, then run the script frame.
#include <vector>
#include "ScriptAPI/EventSystems/Testing/EventSceneTest.h"
#include "ScriptAPI/EventSystems/Tests/EventTestClasses.h"

namespace UITesting
{
// A touch at screen pixels (origin bottom-left), in the recorded file's terms.
RecordedInputEvent TouchAt(uint32_t frame, int32_t finger, int32_t phase, float x, float y);

class EventTest : public EventSceneTest
{
protected:
    void SetUp() override;

    Ref<EventButton> AddButton(const char* label, float x, float y, const Ref<DivivUvozev::GameObject>& parent = nullptr);

    void Play(std::vector<RecordedInputEvent> events, uint32_t frames);
    void PlayFrame(uint32_t frame);
    // One frame of mouse input: the position, then button presses and releases.
    void MouseFrame(float x, float y, std::vector<int> pressed = {}, std::vector<int> released = {});

    Ref<EventButton> left, right;
};
} // namespace UITesting
