/*
 * Aborts on the first broken promise, which the fuzzer reports as a crash. A refused input ends
 * after its error is checked; an accepted one has its events checked, then played into a fresh
 * touch table frame by frame. The keyboard, host window and run loop outlive the call, so they are
 * reset at the end to keep one input from affecting the next.
 */
#pragma once
// One fuzz input through the recorded input reader: the bytes are the file.
// A refused file names a line of it and a reason; an accepted one keeps its
// promises (frames in order, fingers and phases in range, finite numbers)
// and plays to its end without the table overflowing.
#include "Platform/Application/KeyboardDelegate.h"
#include "Platform/Application/RecordedInput.h"
#include "Platform/Application/RecordedInputPlayback.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/TouchTable.h"
#include "Platform/Application/Views/HostWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

inline void CheckRecordedInputEvents(std::string_view text, const std::vector<RecordedInputEvent>& events)
{
    // Text without a newline, even empty text, counts as one line, and "a\nb" as two.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    uint32_t frame = 0;
    int line = 0;
    for (const RecordedInputEvent& event : events)
    {
        if (event.frame < frame || event.line <= line || event.line > lines)
            std::abort();
        frame = event.frame;
        line = event.line;
        if (!std::isfinite(event.x) || !std::isfinite(event.y) || !std::isfinite(event.z))
            std::abort();
        if (event.kind == RecordedInputKind::Touch && (event.finger < 0 || event.finger > 1023 || event.phase < 0 ||
                                                       event.phase > 4))
            std::abort();
        if (event.kind == RecordedInputKind::Rotate && (event.orientation < 1 || event.orientation > 5))
            std::abort();
    }
}

inline void FuzzRecordedInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<RecordedInputEvent> events;
    RecordedInputError error;
    if (!ParseRecordedInput(text, events, error))
    {
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        if (error.line < 1 || error.line > lines || error.reason.empty())
            std::abort();
        return;
    }
    CheckRecordedInputEvents(text, events);

    // Comparing with the last entry is enough to drop duplicates, because the events were just
    // checked to be in frame order. This must happen before the events are moved into the
    // playback.
    std::vector<uint32_t> frames;
    for (const RecordedInputEvent& event : events)
        if (frames.empty() || frames.back() != event.frame)
            frames.push_back(event.frame);
    // Adds frames after the last event: 10 is followed by 11 and 12. The bound keeps the addition
    // from wrapping, so a last frame of UINT32_MAX gets none.
    if (!frames.empty())
        for (uint32_t after = 1; after <= 2 && frames.back() <= UINT32_MAX - after; ++after)
            frames.push_back(frames.back() + 1);

    RecordedInputView view;
    view.widthPoints = 320;
    view.heightPoints = 480;
    view.screenWidth = 640;
    view.screenHeight = 960;
    RecordedInputPlayback playback(std::move(events), view);
    TouchTable table;
    RuvovKeyboardShow(0, true, false, false, false, "", "");
    for (uint32_t frame : frames)
    {
        playback.PlayDeviceEvents(frame);
        playback.PlayFrame(frame, table);
        if (table.GetActiveTouchCount() > TouchTable::kMaxTouches)
            std::abort();
        // Every index below the active count must yield a touch.
        for (int i = 0; i < table.GetActiveTouchCount(); ++i)
        {
            TouchRecord touch;
            if (!table.GetActiveTouch(i, touch) || !std::isfinite(touch.positionX) || !std::isfinite(touch.positionY) ||
                touch.timeDelta < 0)
                std::abort();
        }
    }
    if (!playback.Finished())
        std::abort();
    KeyboardDelegate::Destroy();
    GetHostWindow().Reset();
    GetMainRunLoop().Reset();  // the keyboard's deferred entry view
}
