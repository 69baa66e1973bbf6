#include "Platform/GLES/FramesInFlightGLES.h"

#include "Platform/GLES/GLESDispatch.h"

#include <cstdint>

namespace
{
// Long enough for any frame of software rendering; a frame that takes longer
// is given up on rather than hanging the player.
constexpr GLuint64 kFrameWaitNanoseconds = 10'000'000'000ull;
} // namespace

void LimitFramesInFlightGLES(FramesInFlightGLES& frames, int api)
{
    if (api < 3)
    {
        if (++frames.unfinished >= FramesInFlightGLES::kMaxFrames)
        {
            gGL->Finish();
            frames.unfinished = 0;
        }
        return;
    }
    void*& slot = frames.fences[frames.next];
    if (slot != nullptr)
    {
        GLsync oldest = static_cast<GLsync>(slot);
        gGL->ClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
        gGL->DeleteSync(oldest);
    }
    slot = gGL->FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The fence must reach the implementation, or a wait on it could only
    // time out.
    gGL->Flush();
    frames.next = (frames.next + 1) % FramesInFlightGLES::kMaxFrames;
}

int CountFramesInFlightGLES(const FramesInFlightGLES& frames)
{
    int count = frames.unfinished;
    for (void* fence : frames.fences)
        count += fence != nullptr ? 1 : 0;
    return count;
}

void ReleaseFramesInFlightGLES(FramesInFlightGLES& frames)
{
    for (void*& fence : frames.fences)
    {
        if (fence != nullptr)
            gGL->DeleteSync(static_cast<GLsync>(fence));
        fence = nullptr;
    }
    frames.next = frames.unfinished = 0;
}
