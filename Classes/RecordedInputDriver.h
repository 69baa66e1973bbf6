#pragma once
// A recorded input file played into the running engine: before each shown
// frame's input step its touches reach the touch table (seen as a mouse by
// GUI code), between frames its device events arrive. The view is the
// screen, one point a pixel. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Classes/TouchMouseEmulation.h"
#include "Platform/Application/RecordedInput.h"
#include "Platform/Application/RecordedInputPlayback.h"

class RecordedInputDriver
{
public:
    // frameSeconds: the time of one frame, asked for when playback starts.
    RecordedInputDriver(std::vector<RecordedInputEvent> events, double (*frameSeconds)());

    void BeforeFrame(uint32_t frame);

    // For a recorder that decides its input as the run goes: asked before
    // each frame's touches are played for touches of that frame, which join
    // the file's. One for the process; null: none.
    using TouchSource = std::function<void(uint32_t frame, std::vector<RecordedInputEvent>& touches)>;
    static void SetTouchSource(TouchSource source);
    void BetweenFrames(uint32_t frame);
    // The view touches land on, asked for when playback starts.
    void SetEngineView(std::function<const void*()> engineView) { m_EngineView = std::move(engineView); }

private:
    RecordedInputPlayback& Playback();

    std::vector<RecordedInputEvent> m_Events;
    double (*m_FrameSeconds)();
    std::function<const void*()> m_EngineView;
    std::unique_ptr<RecordedInputPlayback> m_Playback;
    TouchMouseEmulation m_Mouse;
};
