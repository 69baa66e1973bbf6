/*
 * Holds one borrowed clock pointer that is never null: passing null puts back a constant clock
 * that reads zero for both values.
 */
#include "Runtime/Core/Lifecycle/FrameClock.h"

namespace
{
class StoppedClock : public FrameClock
{
public:
    double GetCurTime() const override { return 0.0; }
    int GetFrameCount() const override { return 0; }
};

constexpr StoppedClock kStoppedClock{};
const FrameClock* gClock = &kStoppedClock;
} // namespace

void SetFrameClock(const FrameClock* clock) { gClock = clock != nullptr ? clock : &kStoppedClock; }
const FrameClock& GetFrameClock() { return *gClock; }
