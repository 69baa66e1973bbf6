#include "Platform/Application/WriteFileAtomically.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

bool WriteFileAtomically(const std::string& path, const char* data, size_t size)
{
    std::error_code error;
    std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data, static_cast<std::streamsize>(size));
        if (!out.good())
            return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}
