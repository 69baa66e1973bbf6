#pragma once
// The player loop's frame number, as fonts and text caches stamp a last use:
// the engine hooks' count, 0 while nothing points it at one. Read it once per
// string and hand it down rather than once per glyph.
#include "Runtime/Interfaces/EngineHooks.h"

inline int CurrentFrameCount()
{
    const int* count = GetEngineHooks().frameCount;
    return count ? *count : 0;
}
