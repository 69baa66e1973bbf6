#pragma once
// Keeps the frames a surface presents from queueing up without bound in the
// GL implementation. A headless surface has no swap that blocks, so a run
// that never reads its frames back would let the driver buffer every frame
// it was handed. Like a swap chain, presenting waits until the frame
// presented kMaxFramesInFlightGLES frames ago is done: on OpenGL ES 3
// through a fence per frame, on OpenGL ES 2 (no fences) by finishing once
// every kMaxFramesInFlightGLES frames. Calls need the surface's context
// current.
struct FramesInFlightGLES
{
    static constexpr int kMaxFrames = 2;
    void* fences[kMaxFrames] = {}; // GLsync of the frames not yet waited for, oldest at `next`
    int next = 0;
    int unfinished = 0; // OpenGL ES 2: frames since the last finish
};
inline constexpr int kMaxFramesInFlightGLES = FramesInFlightGLES::kMaxFrames;

// After a frame's commands are issued: waits for the oldest frame when the
// limit is reached, then marks this one. api is the context's major version.
void LimitFramesInFlightGLES(FramesInFlightGLES& frames, int api);
// Frames issued and not yet known to be done (at most kMaxFramesInFlightGLES).
int CountFramesInFlightGLES(const FramesInFlightGLES& frames);
// Drops the fences, before the surface or its context goes.
void ReleaseFramesInFlightGLES(FramesInFlightGLES& frames);
