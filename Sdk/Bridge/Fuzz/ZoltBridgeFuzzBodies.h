#pragma once
// Fuzz bodies of the bridge's outside input: the set-up text and a zip
// archive. Each runs one input through the entry point with the SDK
// started; a failed check traps.
#include "Sdk/Bridge/ZoltBridgeEntryPoints.h"
#include "Sdk/Bridge/ZoltSdkStartup.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

inline void ZoltFuzzCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}

inline void EnsureZoltSdkForFuzzing()
{
    if (!ZoltkitCoreGlobalsExist())
        StartZoltSdk();
}

// The bytes as the configuration text (up to the first zero byte), with and
// without a language.
inline void FuzzZoltSetup(const uint8_t* data, size_t size)
{
    EnsureZoltSdkForFuzzing();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* language : {static_cast<const char*>(nullptr), "en"})
    {
        const int32_t answer = zoltSetup(text.c_str(), language);
        ZoltFuzzCheck(answer == 0 || answer == 1);
    }
}

// The bytes as a zip archive extracted into a fresh folder: nothing may
// appear beside that folder, and no link inside it.
inline void FuzzZoltUnzip(const uint8_t* data, size_t size)
{
    EnsureZoltSdkForFuzzing();
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/ruvov-unzip-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        return;
    const fs::path sandbox = pattern;
    const fs::path archive = sandbox / "input.zip";
    const fs::path destination = sandbox / "out";
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const int32_t answer = zoltRuvovUnzip(archive.c_str(), destination.c_str());
    ZoltFuzzCheck(answer == 0 || answer == 1);
    for (const fs::directory_entry& entry : fs::directory_iterator(sandbox))
        ZoltFuzzCheck(entry.path() == archive || entry.path() == destination);
    std::error_code error;
    if (fs::is_directory(destination))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(destination, error))
            ZoltFuzzCheck(!entry.is_symlink());
    fs::remove_all(sandbox, error);
}
