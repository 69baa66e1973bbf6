#pragma once
// A fence many sprites read at once: a batch writes it once a draw instead
// of writing its fence into each of its sprites.
#include "Runtime/GfxDevice/GfxDevice.h"

struct SharedFence
{
    GfxFence fence = 0;
    bool set = false; // false until a draw has written it
};
