// Replays every input that ever crashed the settings fuzzer, and runs the
// fuzz body over systematic damage of each manager's valid form.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Settings/Fuzz/SettingsFuzzBody.h"
#include "Runtime/Settings/Fuzz/SettingsFuzzSeeds.h"

#include "Runtime/Base/Testing/SavedFuzzInputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

TEST(SettingsFuzzReplay, KeptCrashInputs)
{
    LogCapture log;
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [](const std::uint8_t* data, std::size_t size) { FuzzSettingsInput(data, size); });
}

TEST(SettingsFuzzReplay, EveryByteOfEachManagerDamagedAndEveryLength)
{
    LogCapture log;
    for (const Bytes& seed : MakeSettingsFuzzSeeds())
    {
        FuzzSettingsInput(seed.data(), seed.size());
        for (std::size_t at = 1; at < seed.size(); ++at)
            for (std::uint8_t value : {std::uint8_t(0x00), std::uint8_t(0xFF), std::uint8_t(0x80), std::uint8_t(0x7F)})
            {
                Bytes damaged = seed;
                damaged[at] = value;
                FuzzSettingsInput(damaged.data(), damaged.size());
            }
        for (std::size_t length = 1; length < seed.size(); ++length)
            FuzzSettingsInput(seed.data(), length);
    }
}
