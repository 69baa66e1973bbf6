#pragma once
// Plays a recorded input file into the shell: before each input frame the
// frame's touches reach the touch table as the view's touch events, one
// event per phase (began first, then moved, stationary, ended, canceled,
// file order within a phase), and the frame's input step follows; its
// keyboard lines go to the on-screen keyboard and accel lines reach the
// accelerometer handler as samples, turned into the content orientation;
// network lines change the device's internet reachability (the notifiers
// hear of it); then the motion record is updated. Rotate lines turn the host device
// (1 to 4 upright, upside down, landscape left, landscape right; 5 face up,
// which turns nothing); they are played apart, between frames, since a
// rotation the interface follows runs frames of its own. Display lines
// connect or disconnect the second screen through the view's hook.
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
    // Display lines, played before the frame's touches; null: ignored.
    void (*displayChanged)(const RecordedInputEvent& event) = nullptr;
};

class RecordedInputPlayback
{
public:
    RecordedInputPlayback(std::vector<RecordedInputEvent> events, const RecordedInputView& view);

    // Feeds frame `frame`'s events, then runs the table's frame step so they
    // are the current frame's touches. Frames are played in increasing order.
    void PlayFrame(uint32_t frame, TouchTable& table);
    // Turns the host device for the rotate lines of frames up to `frame`
    // not yet played.
    void PlayDeviceEvents(uint32_t frame);
    // A touch that joins the file's events as if read from it, for a frame
    // not played yet (a recorder deciding its input as the run goes).
    void AddTouch(const RecordedInputEvent& touch);

    bool Finished() const { return m_Next == m_Events.size() && m_RotationsLeft == 0; }

private:
    struct Finger
    {
        bool down = false;
        float x = 0, y = 0;  // the last location, view points
    };

    void ApplyKey(const RecordedInputEvent& event);
    // One touch event: the touches of one phase.
    void SendTouches(size_t begin, size_t end, double time, TouchTable& table);

    std::vector<RecordedInputEvent> m_Events;
    size_t m_Next = 0;
    size_t m_NextDevice = 0;
    size_t m_RotationsLeft = 0;
    RecordedInputView m_View;
    std::vector<Finger> m_Fingers;  // by finger id
    std::vector<size_t> m_FrameTouches;
    std::vector<PlatformTouch> m_EventTouches;
    std::vector<const void*> m_DownTouches;
};
