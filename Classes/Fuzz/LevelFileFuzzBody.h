#pragma once
// A copy of a built bundle whose first scene is replaced by the fuzz input:
// every other file is linked to the original, the home is fresh for each
// run. The run is the player's own, in this process.
#include "Classes/PlayerMain.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class LevelFileFuzzBundle
{
public:
    explicit LevelFileFuzzBundle(const std::filesystem::path& source)
    {
        namespace fs = std::filesystem;
        const fs::path bundle = Bundle();
        fs::create_directories(bundle / "Data");
        for (const fs::directory_entry& entry : fs::directory_iterator(source))
            if (entry.path().filename() != "Data")
                fs::create_symlink(entry.path(), bundle / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(source / "Data"))
            if (entry.path().filename() != "level0")
                fs::create_symlink(entry.path(), bundle / "Data" / entry.path().filename());
    }

    void Play(const std::uint8_t* data, std::size_t size)
    {
        namespace fs = std::filesystem;
        std::ofstream(Bundle() / "Data" / "level0", std::ios::binary)
            .write(reinterpret_cast<const char*>(data), std::streamsize(size));
        const fs::path home = fs::path(m_Folder.Path()) / "home";
        fs::remove_all(home);
        fs::create_directories(home);
        std::ofstream(home / "device.json") << R"({"screenWidth": 192, "screenHeight": 256, "reachabilityFlags": 0})";
        setenv("RUVOV_HOME", home.c_str(), 1);
        RunPlayer({"player", "--data", Bundle().string(), "--frames", "6"});
    }

private:
    std::filesystem::path Bundle() const { return std::filesystem::path(m_Folder.Path()) / "Bundle"; }

    TempFolder m_Folder;
};
