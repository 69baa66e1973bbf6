#pragma once
// --write-frames: every presented frame of the main display is written as
// DIR/frame-NNNNN.png, counted from 0; a second display's as
// DIR/display1-frame-NNNNN.png, counted from its own first frame. The run that asked for it owns the
// writer and hands it to the display surfaces as their frame sink.
#include "Platform/GLES/DisplaySurfaceGLES.h"

#include <cstdint>
#include <string>
#include <vector>

class FrameWriter final : public PresentedFrameSink
{
public:
    explicit FrameWriter(std::string folder) : m_Folder(std::move(folder)) {}

    // The running application's displays.
    bool Wants(const RuvovDisplaySurfaceBase& surface) const override;
    void Take(const RuvovDisplaySurfaceBase& surface, const uint8_t* rgba, int width, int height) override;
    int WrittenCount() const { return m_Written; }
    int WrittenCount(int display) const { return display < int(m_WrittenOf.size()) ? m_WrittenOf[std::size_t(display)] : 0; }

private:
    std::string m_Folder;
    int m_Written = 0;                  // all displays
    std::vector<int> m_WrittenOf;       // by display index
};

// Whether the folder exists (it is made when missing) and takes a file.
bool PrepareFrameWriteFolder(const std::string& folder, std::string& error);
// RGBA rows bottom-up as GL reads them, written top-down as PNG.
bool WriteFramePNG(const std::string& path, const uint8_t* rgba, int width, int height);
