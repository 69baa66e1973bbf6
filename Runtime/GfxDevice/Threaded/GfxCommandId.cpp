/*
 * Tells whether a raw word names a command, using the outer bounds, eleven single gaps and two
 * runs of excluded numbers between them.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandId.h"

bool IsGfxCommandId(uint32_t value)
{
    if (value < kFirstGfxCommandId || value > kLastGfxCommandId)
        return false;
    switch (value)
    {
    case 10002:
    case 10007:
    case 10096:
    case 10098:
    case 10106:
    case 10109:
    case 10110:
    case 10111:
    case 10112:
    case 10156:
    case 10161: return false;
    default: return !(value >= 10120 && value <= 10125) && !(value >= 10128 && value <= 10136);
    }
}
