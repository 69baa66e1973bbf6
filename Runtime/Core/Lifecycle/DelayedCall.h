#pragma once
// One scheduled call of the delayed-call manager and the pass bits of its mode.
#include <cstdint>

class Object;

enum DelayedCallMode : int32_t
{
    kRunInFixedStep = 1,
    kRunAfterUpdate = 2,
    kRunAtFrameStart = 4,
    kNotBeforeNextFrame = 8,
    kRunAtEndOfFrame = 32,
    // The combinations callers use.
    kRunStartupMode = kRunInFixedStep | kRunAfterUpdate | kRunAtFrameStart,
    kWaitForNextFrame = kRunAfterUpdate | kNotBeforeNextFrame,
    kRunFixedOrAfterUpdate = kRunInFixedStep | kRunAfterUpdate,
};

using DelayedCallFunction = void (*)(Object* object, void* userData);
using DelayedCallCleanup = void (*)(void* userData);
// Answers whether a call's user data matches the data a caller looks for.
using DelayedCallMatch = bool (*)(void* callUserData, void* matchData);

struct DelayedCall
{
    float time = 0.0f;  // due time on the game clock; the sort key
    int32_t frame = -1; // -1 any frame, else the first frame it may run in
    float repeatRate = 0.0f;
    bool repeat = false;
    void* userData = nullptr;
    DelayedCallFunction function = nullptr;
    DelayedCallCleanup cleanup = nullptr;
    int32_t object = 0; // the target's instance ID
    int32_t mode = 0;
    int32_t stamp = 0;  // the manager's pass counter when scheduled

    // Clean-up runs only when there is both something to run and something to free.
    void RunCleanup() const
    {
        if (cleanup != nullptr && userData != nullptr)
            cleanup(userData);
    }
};
