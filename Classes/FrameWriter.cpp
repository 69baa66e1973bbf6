#include "Classes/FrameWriter.h"

#include "Classes/DisplayManager.h"
#include "Classes/ShellHost.h"
#include "Runtime/Base/Log.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

bool FrameWriter::Wants(const RuvovDisplaySurfaceGLES& surface) const
{
    ShellHost* controller = GetShellHost();
    return controller && controller->MainDisplay() && controller->MainDisplay()->Surface() == &surface;
}

void FrameWriter::Take(const RuvovDisplaySurfaceGLES&, const uint8_t* rgba, int width, int height)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", m_Written);
    const std::string path = (std::filesystem::path(m_Folder) / name).string();
    if (WriteFramePNG(path, rgba, width, height))
        ++m_Written;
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
