// Writes one valid stored form of each settings manager as fuzz seeds.
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Settings/Fuzz/SettingsFuzzSeeds.h"
#include "Runtime/Settings/SettingsClasses.h"

#include <fstream>
#include <string>

// The first argument names the output folder, which must exist: opening a stream creates files but
// no folders.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    // Comes before the seeds, whose managers are produced by class ID and need the settings
    // classes registered.
    ObjectTestStartup startup;
    startup.classes = GetSettingsClassImplementations();
    StartObjectTestEnvironment(startup);
    int index = 0;
    for (const Bytes& seed : MakeSettingsFuzzSeeds())
    {
        // Gives seed0 to seed3, numbered like the selector byte in each.
        std::ofstream out(std::string(argv[1]) + "/seed" + std::to_string(index++), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()), std::streamsize(seed.size()));
    }
    return 0;
}
