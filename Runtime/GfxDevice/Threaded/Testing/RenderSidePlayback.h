#pragma once
// Test support: plays a client's stream, which no worker reads, on a
// recording device, so that the render side frees the records it owns.
#include "Runtime/Jobs/ThreadedStreamBuffer.h"

// Submits what the client wrote and plays it up to and including the
// `destroys`-th render-surface destruction (the stream must hold that many).
void PlayThroughSurfaceDestroys(ThreadedStreamBuffer& queue, int destroys);
