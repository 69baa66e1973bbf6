#include "Classes/RecordedInputDriver.h"

#include "Classes/DisplayManager.h"
#include "Platform/Application/TouchTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"

#include <algorithm>

namespace
{
RecordedInputDriver::TouchSource& LiveTouches()
{
    static RecordedInputDriver::TouchSource source;
    return source;
}
} // namespace

void RecordedInputDriver::SetTouchSource(TouchSource source) { LiveTouches() = std::move(source); }

RecordedInputDriver::RecordedInputDriver(std::vector<RecordedInputEvent> events, double (*frameSeconds)())
    : m_Events(std::move(events)), m_FrameSeconds(frameSeconds)
{
}

void RecordedInputDriver::BeforeFrame(uint32_t frame)
{
    ScreenManager* screen = GetScreenManagerPtr();
    const float height = screen ? static_cast<float>(std::max(1, screen->GetHeight())) : 1.0f;
    if (LiveTouches())
    {
        std::vector<RecordedInputEvent> touches;
        LiveTouches()(frame, touches);
        for (const RecordedInputEvent& touch : touches)
            Playback().AddTouch(touch);
    }
    Playback().PlayFrame(frame, GetTouchTable());
    if (auto* input = static_cast<InputManager*>(GetGameManagerIfExists(ManagerContext::kInputManager)))
        m_Mouse.EmulateFrame(GetTouchTable(), *input, GetInputEventQueue(), height);
}

void RecordedInputDriver::BetweenFrames(uint32_t frame) { Playback().PlayDeviceEvents(frame); }

RecordedInputPlayback& RecordedInputDriver::Playback()
{
    if (!m_Playback)
    {
        ScreenManager* screen = GetScreenManagerPtr();
        const float width = screen ? static_cast<float>(std::max(1, screen->GetWidth())) : 1.0f;
        const float height = screen ? static_cast<float>(std::max(1, screen->GetHeight())) : 1.0f;
        RecordedInputView view{width, height, width, height, m_FrameSeconds()};
        view.engineView = m_EngineView ? m_EngineView() : nullptr;
        view.displayChanged = [](const RecordedInputEvent& event) {
            if (event.kind == RecordedInputKind::DisplayConnect)
                ConnectTestScreen(event.width, event.height);
            else
                DisconnectTestScreen();
        };
        m_Playback = std::make_unique<RecordedInputPlayback>(std::move(m_Events), view);
    }
    return *m_Playback;
}
