/*
 * Builds the scene shared by the event tests and feeds it input frame by frame. A test queues
 * recorded touches for playback or sets mouse state directly, and each input frame ends up in
 * RunFrame, where the scripts see it. SetUp clears the shared log, so text left by an earlier test
 * cannot leak in.
 */
#include "ScriptAPI/EventSystems/Tests/EventTestFixture.h"
#include "Platform/Application/TouchTable.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"

namespace UITesting
{
RecordedInputEvent TouchAt(uint32_t frame, int32_t finger, int32_t phase, float x, float y)
{
    RecordedInputEvent event;
    event.frame = frame;
    event.finger = finger;
    event.phase = phase;
    event.x = x;
    // Flips y, as recorded events count from the top: y = 0 becomes kEventScreenHeight.
    event.y = kEventScreenHeight - y;
    return event;
}

void EventTest::SetUp()
{
    EventSceneTest::SetUp();
    EventLog::text.clear();
    left = AddButton("A", 0, 0);
    right = AddButton("B", 200, 0);
    UpdateCanvas();
}

Ref<EventButton> EventTest::AddButton(const char* label, float x, float y, const Ref<DivivUvozev::GameObject>& parent)
{
    Ref<EventButton> button = PlacedRect(label, x, y, 100, 100, parent)->AddComponent<EventButton>();
    button->label = label;
    return button;
}

void EventTest::Play(std::vector<RecordedInputEvent> events, uint32_t frames)
{
    StartPlayback(std::move(events));
    for (uint32_t frame = 0; frame < frames; ++frame)
        PlayFrame(frame);
}

void EventTest::PlayFrame(uint32_t frame)
{
    playback->PlayFrame(frame, GetTouchTable());
    nextFrame = frame + 1;
    RunFrame();
}

void EventTest::MouseFrame(float x, float y, std::vector<int> pressed, std::vector<int> released)
{
    input->SetMousePosition({x, y});
    for (int button : pressed)
        input->SetKeyState(kFirstMouseButtonKeyCode + button, 1);
    for (int button : released)
        input->SetKeyState(kFirstMouseButtonKeyCode + button, 0);
    // Key and position changes come first, so the script frame sees them.
    input->ProcessInput();
    RunFrame();
    input->InputEndFrame();
}
} // namespace UITesting
