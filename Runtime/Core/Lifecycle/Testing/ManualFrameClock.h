#pragma once
// Test helper: a game clock whose time and frame count the test sets.
#include "Runtime/Core/Lifecycle/FrameClock.h"

struct ManualFrameClock : FrameClock
{
    explicit ManualFrameClock(double startTime = 1.0, int startFrame = 1) : time(startTime), frame(startFrame) {}

    double time;
    int frame;
    double GetCurTime() const override { return time; }
    int GetFrameCount() const override { return frame; }
};
