#pragma once
// What the one who runs the application adds to its frames, handed to the
// controller with SetRunHooks and called by it alone: the recorded input
// before a shown frame's input step (not while paused), the host device's
// events between shown frames (before each display-link repaint) and the
// game view replacing the splash screen (once a run). Main thread only.
class ApplicationRunHooks
{
public:
    virtual void ProcessTouches() {}
    virtual void DeviceEvents() {}
    virtual void GameUIShown() {}

protected:
    ~ApplicationRunHooks() = default;
};
