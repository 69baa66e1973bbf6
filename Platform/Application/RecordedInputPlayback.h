#pragma once
// Plays a recorded input file into the shell: before each input frame the
// frame's touches reach the touch table as the view's touch events, one
// event per phase (began first, then moved, stationary, ended, canceled,
// file order within a phase), and the frame's input step follows; its
// keyboard lines go to the on-screen keyboard; rotate lines set the content
// orientation and accel lines reach the accelerometer handler as samples,
// turned into that orientation; then the motion record is updated.
// Timestamps are the frame number times the frame time, so a file always
// plays the same way. The view is the engine's view.
#include "Platform/Application/RecordedInput.h"
#include "Platform/Application/TouchTable.h"

#include <vector>

struct RecordedInputView
{
    float widthPoints = 1, heightPoints = 1;  // the view the file's points are in
    float screenWidth = 1, screenHeight = 1;  // pixels, origin bottom-left
    double frameSeconds = 1.0 / 30.0;
    const void* engineView = nullptr;  // the view the touches are reported in
};

class RecordedInputPlayback
{
public:
    RecordedInputPlayback(std::vector<RecordedInputEvent> events, const RecordedInputView& view);

    // Feeds frame `frame`'s events, then runs the table's frame step so they
    // are the current frame's touches. Frames are played in increasing order.
    void PlayFrame(uint32_t frame, TouchTable& table);

    bool Finished() const { return m_Next == m_Events.size(); }

private:
    struct Finger
    {
        bool down = false;
        float x = 0, y = 0;  // the last location, view points
    };

    void ApplyKey(const RecordedInputEvent& event);
    static void ApplySensor(const RecordedInputEvent& event, double time);
    // One touch event: the touches of one phase.
    void SendTouches(size_t begin, size_t end, double time, TouchTable& table);

    std::vector<RecordedInputEvent> m_Events;
    size_t m_Next = 0;
    RecordedInputView m_View;
    std::vector<Finger> m_Fingers;  // by finger id
    std::vector<size_t> m_FrameTouches;
    std::vector<PlatformTouch> m_EventTouches;
    std::vector<const void*> m_DownTouches;
};
