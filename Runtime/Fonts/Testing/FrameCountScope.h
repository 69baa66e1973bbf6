#pragma once
// Gives fonts and text caches a frame count of the test's own for the scope's
// length, in place of the player loop's: the engine hooks' frame count points
// at count, and what it pointed at comes back when the scope ends. Scopes
// nest; end them in the reverse order.
#include "Runtime/Interfaces/EngineHooks.h"

class FrameCountScope
{
public:
    explicit FrameCountScope(int start = 0) : count(start), m_Kept(GetEngineHooks().frameCount)
    {
        GetEngineHooks().frameCount = &count;
    }
    ~FrameCountScope()
    {
        if (GetEngineHooks().frameCount == &count)
            GetEngineHooks().frameCount = m_Kept;
    }
    FrameCountScope(const FrameCountScope&) = delete;
    FrameCountScope& operator=(const FrameCountScope&) = delete;

    int count;

private:
    const int* m_Kept;
};
