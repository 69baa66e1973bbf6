/*
 * Reads a run's saved user record back and writes the saves of a player part-way through the game,
 * each in a script runtime started for the purpose. A read leaves its runtime running, because the
 * returned record is an object of it, until EndSavedUserReading stops it. A write starts and stops
 * its own, so it may not come between a read and its end.
 */
#include "Game/Screens/Testing/SavedUserFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Game/Data/Level.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/UserWrapper.h"
#include "Platform/Application/UserDefaults.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Player/PlayerStartup.h"

namespace
{
bool s_Reading = false;
} // namespace

Ref<UserWrapper> ReadSavedUser(const std::string& homeFolder)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(homeFolder))
        if (entry.path().filename() == "User.dat")
        {
            if (!s_Reading)
                StartPlayerScripting();
            // Later reads share this runtime until EndSavedUserReading; a folder without the file
            // starts none.
            s_Reading = true;
            std::stringstream bytes;
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            Ref<System::Object> saved =
                System::Runtime::Serialization::Formatters::Binary::BinaryFormatter::Deserialize(bytes.str());
            // A root object of another class gives null, yet the runtime runs by then, so
            // EndSavedUserReading is still due.
            return Ref<UserWrapper>(dynamic_cast<UserWrapper*>(saved.Get()));
        }
    return nullptr;
}

void EndSavedUserReading()
{
    if (s_Reading)
        StopPlayerScripting();
    s_Reading = false;
}

void WriteSavedProgress(const std::string& homeFolder, int finishedLevels, int score)
{
    RUVOV_ASSERT(!s_Reading);
    StartPlayerScripting();
    using System::Runtime::Serialization::Formatters::Binary::BinaryFormatter;
    auto levels = MakeRef<PersistenceManager::LevelList>();
    for (int level = 1; level <= finishedLevels; ++level)
        levels->Add(MakeRef<Level>(level, 1, score, 0));
    const std::string levelBytes = BinaryFormatter::Serialize(levels.Get());
    const std::string userBytes = BinaryFormatter::Serialize(MakeRef<UserWrapper>().Get());
    // The list is let go of while its runtime still runs; just the serialized bytes outlive the
    // stop.
    levels.Reset();
    StopPlayerScripting();
    std::filesystem::create_directories(homeFolder + "/Documents");
    std::ofstream(homeFolder + "/Documents/Levels.dat", std::ios::binary) << levelBytes;
    std::ofstream(homeFolder + "/Documents/User.dat", std::ios::binary) << userBytes;
    UserDefaults::Standard().SetInteger("PlayerModel.characterType", 0);
    UserDefaults::Standard().Synchronize();
}
