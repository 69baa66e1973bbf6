#pragma once
// Test helper: a fresh folder below /tmp, removed with everything in it, even
// when a test took away its permissions.
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/UserDefaults.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolder
{
public:
    TempFolder()
    {
        char pattern[] = "/tmp/ruvov-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        m_Path = pattern;
    }
    ~TempFolder()
    {
        // A home inside the folder goes with it: its unsaved preferences are
        // written first, and the process has no home until a test sets one
        // (a later write would otherwise make the removed folder again).
        const std::string home = GetApplicationHomePath();
        if (home == m_Path || home.starts_with(m_Path + "/"))
        {
            UserDefaults::Standard().Synchronize();
            SetApplicationHomePath(std::string());
        }
        std::error_code error;
        std::filesystem::permissions(m_Path, std::filesystem::perms::all, error);
        std::filesystem::remove_all(m_Path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

    // Writes content to name (folders made as needed) and answers its path.
    std::string Write(const std::string& name, const std::string& content) const
    {
        std::string path = *this / name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    std::string m_Path;
};
