#pragma once
// The game clock as the life-cycle code reads it. The time manager implements
// it and installs itself; until then time stands at 0 and the frame count at 0.
// Installed clocks are borrowed, never deleted through this interface, so
// the destructor is trivial and a clock can be a compile-time constant.
class FrameClock
{
public:
    // Seconds of the current frame, or of the current fixed step while fixed
    // steps run.
    virtual double GetCurTime() const = 0;
    virtual int GetFrameCount() const = 0;

protected:
    ~FrameClock() = default;
};

// Null restores the stopped clock.
void SetFrameClock(const FrameClock* clock);
const FrameClock& GetFrameClock();
