/*
 * Names presented frames and passes them to the encoder pool, keeping one count per display. For
 * the main display, Wants must run exactly once per presented frame and before Take, because it
 * advances the number from which Take builds the file name. FrameBuffer lends pool memory in
 * between, so that Take can submit the pixels without a copy.
 */
#include "Classes/FrameWriter.h"

#include "Classes/DisplayManager.h"
#include "Classes/ShellHost.h"
#include "Classes/FramePNGEncoder.h"
#include "Classes/WholeFileWrite.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
// The running application's main display is 0, whichever connection it took.
int WrittenDisplayIndex(const RuvovDisplaySurfaceBase& surface)
{
    // Without a host or a main display the answer is -1, which makes Wants refuse the surface and
    // Take ignore it.
    ShellHost* controller = GetShellHost();
    if (!controller || !controller->MainDisplay())
        return -1;
    return controller->MainDisplay()->SurfaceBase() == &surface ? 0 : DisplayIndexOf(surface);
}


int gFramesWrittenEvery = 1;
} // namespace

void SetFramesWrittenEvery(int every) { gFramesWrittenEvery = every < 1 ? 1 : every; }
int FramesWrittenEvery() { return gFramesWrittenEvery; }

FrameWriter::FrameWriter(std::string folder, int encoderThreads, int every)
    : m_Folder(std::move(folder)), m_Every(every < 1 ? 1 : every), m_Pool(encoderThreads, 2 * encoderThreads)
{
}

bool FrameWriter::Wants(const RuvovDisplaySurfaceBase& surface) const
{
    // Other displays are taken at every frame, so m_Every thins out the main display alone. With
    // m_Every 3, main frames 0, 3 and 6 are wanted, yet all are counted.
    const int display = WrittenDisplayIndex(surface);
    if (display != 0)
        return display > 0;
    // Frames left out are not read back.
    return m_Presented++ % m_Every == 0;
}

uint8_t* FrameWriter::FrameBuffer(const RuvovDisplaySurfaceBase&, int width, int height)
{
    return m_Pool.Reserve(width, height);
}

void FrameWriter::Take(const RuvovDisplaySurfaceBase& surface, const uint8_t* rgba, int width, int height)
{
    const int display = WrittenDisplayIndex(surface);
    if (display < 0 || m_Pool.Failed())
        return;
    // Grows on a display's first frame; counts already kept for lower indices survive the resize.
    if (int(m_TakenOf.size()) <= display)
        m_TakenOf.resize(std::size_t(display) + 1, 0);
    int& count = m_TakenOf[std::size_t(display)];
    char name[48];
    // Wants has already moved past this frame, hence the minus one: after the fourth main frame
    // m_Presented is 4 and the name is frame-00003.png.
    if (display == 0)
        std::snprintf(name, sizeof name, "frame-%05d.png", m_Presented - 1);
    else
        std::snprintf(name, sizeof name, "display%d-frame-%05d.png", display, count);
    ++count;
    m_Pool.Submit((std::filesystem::path(m_Folder) / name).string(), display, rgba, width, height);
}

bool PrepareFrameWriteFolder(const std::string& folder, std::string& error)
{
    std::error_code code;
    // The error code is not looked at, since the directory test below decides.
    std::filesystem::create_directories(folder, code);
    if (!std::filesystem::is_directory(folder, code))
    {
        error = "cannot make the folder '" + folder + "'";
        return false;
    }
    // Opening a probe file shows whether the folder takes files; the inner scope closes it before
    // it is removed.
    const std::filesystem::path probe = std::filesystem::path(folder) / ".write-test";
    {
        std::ofstream file(probe);
        if (!file)
        {
            error = "cannot write in '" + folder + "'";
            return false;
        }
    }
    std::filesystem::remove(probe, code);
    return true;
}

bool WriteFramePNG(const std::string& path, const uint8_t* rgba, int width, int height)
{
    std::vector<uint8_t> png;
    std::string reason;
    // A frame that fails to encode never reaches the file write, and the reason for a failed write
    // is dropped.
    return EncodeFramePNG(rgba, width, height, png) && WriteWholeFile(path, png.data(), png.size(), reason);
}
