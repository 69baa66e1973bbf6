/*
 * Plays a submitted stream on the calling thread, counting render-surface destroys and stopping at
 * the last one asked for or at a failed read.
 */
#include "Runtime/GfxDevice/Threaded/Testing/RenderSidePlayback.h"

#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandPlayer.h"

void PlayThroughSurfaceDestroys(ThreadedStreamBuffer& queue, int destroys)
{
    queue.WriteSubmitData();
    RecordingGfxDevice device;
    GfxCommandPlayer player(device);
    while (destroys > 0 && player.PlayOne(queue))
        if (player.GetLastCommand() == GfxCommandId::DestroyRenderSurface)
            --destroys;
}
