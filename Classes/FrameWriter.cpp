#include "Classes/FrameWriter.h"

#include "Classes/DisplayManager.h"
#include "Classes/ShellHost.h"
#include "Runtime/Base/Log.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
// The running application's main display is 0, whichever connection it took.
int WrittenDisplayIndex(const RuvovDisplaySurfaceBase& surface)
{
    ShellHost* controller = GetShellHost();
    if (!controller || !controller->MainDisplay())
        return -1;
    return controller->MainDisplay()->SurfaceBase() == &surface ? 0 : DisplayIndexOf(surface);
}
} // namespace

bool FrameWriter::Wants(const RuvovDisplaySurfaceBase& surface) const { return WrittenDisplayIndex(surface) >= 0; }

void FrameWriter::Take(const RuvovDisplaySurfaceBase& surface, const uint8_t* rgba, int width, int height)
{
    const int display = WrittenDisplayIndex(surface);
    if (display < 0)
        return;
    if (int(m_WrittenOf.size()) <= display)
        m_WrittenOf.resize(std::size_t(display) + 1, 0);
    int& count = m_WrittenOf[std::size_t(display)];
    char name[48];
    if (display == 0)
        std::snprintf(name, sizeof name, "frame-%05d.png", count);
    else
        std::snprintf(name, sizeof name, "display%d-frame-%05d.png", display, count);
    const std::string path = (std::filesystem::path(m_Folder) / name).string();
    if (WriteFramePNG(path, rgba, width, height))
    {
        ++count;
        ++m_Written;
    }
    else
        ErrorString("--write-frames: cannot write " + path);
}

bool PrepareFrameWriteFolder(const std::string& folder, std::string& error)
{
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (!std::filesystem::is_directory(folder, code))
    {
        error = "cannot make the folder '" + folder + "'";
        return false;
    }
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
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGBA;
    // A negative stride writes the bottom-up rows top-down.
    const bool written =
        png_image_write_to_file(&png, path.c_str(), 0, rgba, -png_int_32(width) * 4, nullptr) != 0;
    png_image_free(&png);
    return written;
}
