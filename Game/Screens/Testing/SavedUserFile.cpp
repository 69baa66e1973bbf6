#include "Game/Screens/Testing/SavedUserFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Game/Data/UserWrapper.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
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
            s_Reading = true;
            std::stringstream bytes;
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            Ref<System::Object> saved =
                System::Runtime::Serialization::Formatters::Binary::BinaryFormatter::Deserialize(bytes.str());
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
