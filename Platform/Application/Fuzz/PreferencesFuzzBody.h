#pragma once
// One fuzz input through the preferences loader: the bytes become the
// preferences file; every key is read with every getter; a value is set and
// written; the written file must load again with that value.
#include "Platform/Application/UserDefaults.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

inline void FuzzPreferencesInput(const uint8_t* data, size_t size)
{
    const std::string path = "/tmp/ruvov-prefs-fuzz-" + std::to_string(getpid()) + ".plist";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    std::string setAside;
    {
        UserDefaults defaults(path);
        for (const std::string& key : defaults.Keys())
        {
            defaults.GetKind(key);
            defaults.GetInteger(key);
            defaults.GetReal(key);
            defaults.GetString(key);
            defaults.HasKey(key);
        }
        defaults.SetInteger("fuzz", 7);
        if (!defaults.Synchronize())
            std::abort();
        setAside = defaults.GetSetAsidePath();
    }
    UserDefaults reloaded(path);
    if (reloaded.GetInteger("fuzz") != 7 || !reloaded.GetSetAsidePath().empty())
        std::abort();
    std::remove(path.c_str());
    if (!setAside.empty())
        std::remove(setAside.c_str());
}
