#pragma once
// Plays a recorded input file into the shell: before each input frame the
// frame's touches go into the touch table (began first, then moved,
// stationary, ended, canceled, file order within a phase) and its keyboard
// lines into the on-screen keyboard; rotate lines set the content
// orientation and accel lines reach the accelerometer handler as samples,
// turned into that orientation; then the motion record is updated. Timestamps are the frame number times
// the frame time, so a file always plays the same way. A finger not in the
// frame stays down as Stationary; an end in the frame of its began is held
// until the next frame; a finger past the table's slots is dropped.
#include "Platform/Application/RecordedInput.h"
#include "Platform/Application/TouchTable.h"

#include <array>
#include <vector>

struct RecordedInputView
{
    float widthPoints = 1, heightPoints = 1;  // the view the file's points are in
    float screenWidth = 1, screenHeight = 1;  // pixels, origin bottom-left
    double frameSeconds = 1.0 / 30.0;
};

// A view point (origin top-left) in screen pixels (origin bottom-left).
void TouchLocationToScreen(const RecordedInputView& view, float x, float y, float& screenX, float& screenY);

class RecordedInputPlayback
{
public:
    RecordedInputPlayback(std::vector<RecordedInputEvent> events, const RecordedInputView& view);

    // Feeds frame `frame`'s events, then advances the table so they are the
    // current frame's touches. Frames are played in increasing order.
    void PlayFrame(uint32_t frame, TouchTable& table);

    bool Finished() const { return m_Next == m_Events.size(); }

private:
    struct Finger
    {
        bool down = false;
        bool updated = false;      // by an event of the frame being played
        int32_t pendingPhase = 0;  // an end held from the frame of its began
        double lastTime = 0;
        TouchRecord touch;
    };

    void ReleaseLifted(TouchTable& table);
    void ApplyTouch(const RecordedInputEvent& event, double time);
    void ApplyKey(const RecordedInputEvent& event);
    static void ApplySensor(const RecordedInputEvent& event, double time);
    void SettleUnmoved();
    void Record(TouchTable& table);

    std::vector<RecordedInputEvent> m_Events;
    size_t m_Next = 0;
    RecordedInputView m_View;
    std::vector<Finger> m_Fingers;  // by finger id
    std::vector<size_t> m_FrameTouches;
};
