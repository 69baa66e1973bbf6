#pragma once
// --write-frames: every presented frame of the main display is written as
// DIR/frame-NNNNN.png, counted from 0; a second display's as
// DIR/display1-frame-NNNNN.png, counted from its own first frame. The frames
// are encoded and written on the writer's own threads, in order; the run
// that asked for it owns the writer, hands it to the display surfaces as
// their frame sink, stops when a frame cannot be written, and calls Finish
// before it reports its end.
#include "Classes/FrameWritePool.h"
#include "Platform/GLES/DisplaySurfaceGLES.h"

#include <cstdint>
#include <string>
#include <vector>

class FrameWriter final : public PresentedFrameSink
{
public:
    // every: only the main display's frames whose number is a multiple of
    // it are read back and written (their files keep their numbers).
    explicit FrameWriter(std::string folder, int encoderThreads = DefaultFrameEncoderThreads(), int every = 1);

    // The running application's displays.
    bool Wants(const RuvovDisplaySurfaceBase& surface) const override;
    // A buffer of the writer's to read the frame into; waits only while the
    // writer holds as many frames as it may.
    uint8_t* FrameBuffer(const RuvovDisplaySurfaceBase& surface, int width, int height) override;
    // Hands the frame to the encoders (copied unless it is in FrameBuffer's
    // buffer) and goes on.
    void Take(const RuvovDisplaySurfaceBase& surface, const uint8_t* rgba, int width, int height) override;

    // Every frame taken is on disk (or the writing failed) and the writer's
    // threads are joined; no frame is taken after. Safe to call again.
    void Finish() { m_Pool.Finish(); }
    // Whether a frame could not be written: no later frame is written.
    bool Failed() const { return m_Pool.Failed(); }
    // "cannot write DIR/frame-NNNNN.png: REASON" for the first frame that
    // could not be written; empty while none.
    std::string Error() const { return m_Pool.Error(); }

    // Frames on disk, all displays and by display index; final after Finish.
    int WrittenCount() const { return m_Pool.Written(); }
    int WrittenCount(int display) const { return m_Pool.Written(display); }

private:
    std::string m_Folder;
    int m_Every;
    mutable int m_Presented = 0; // the main display's frames presented so far
    std::vector<int> m_TakenOf;  // frames named, by display index
    FrameWritePool m_Pool;
};

// --write-frames-every, for the writers of the player program's run: 1
// (every frame) unless set.
void SetFramesWrittenEvery(int every);
int FramesWrittenEvery();

// Whether the folder exists (it is made when missing) and takes a file.
bool PrepareFrameWriteFolder(const std::string& folder, std::string& error);
// One frame written at once, with the writer's encoding: RGBA rows bottom-up
// as GL reads them, stored top-down; never left partly written.
bool WriteFramePNG(const std::string& path, const uint8_t* rgba, int width, int height);
