#include "Game/Classroom/Testing/ClassroomSeatsContent.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Tools/BundleBuilder/Testing/TestContent.h"

const std::vector<std::string>& ClassroomTags()
{
    static const std::vector<std::string> tags = {
        "SceneBuilder", "LevelText", "LevelTimerTxt", "Score",       "Background", "ProgBarFront",
        "ProgBarFrame", "Mate",      "Teacher",       "timer",       "PlayerTable", "Table",
        "Chair",        "PlayerChair", "RscScnAttr",  "PowerUp",     "PowerUpManagement", "CopyBarToBar",
        "WayPoints",    "PathGraph", "PlayerTableMark", "TeacherBook", "ExclamationMark", "PowerUpHolder"};
    return tags;
}

void CopyClassroomSeats(const std::string& contentFolder)
{
    namespace fs = std::filesystem;
    for (const char* folder : {"Resources/Prefabs/popups", "Resources/Prefabs/Tables", "Resources/Prefabs/Mates/geek",
                               "Resources/Prefabs/Mates/alien", "Resources/Prefabs/Mates/clown",
                               "Resources/Prefabs/Mates/magician", "Resources/Prefabs/Mates/sleepy",
                               "Resources/Prefabs/Mates/black", "Resources/Prefabs/PowerUps",
                               "Resources/Art", "Resources/Prefabs/Classroom2", "Resources/Prefabs/fx",
                               "Resources/Prefabs/Modes", "Resources/Prefabs/Player", "Resources/Prefabs/Teachers",
                               "Resources/Prefabs/Principal", "Resources/Prefabs/Tooltips",
                               "Resources/Sprites", "Resources/Sounds", "Resources/Audio", "Sounds", "BuiltinResources"})
    {
        fs::create_directories(contentFolder + "/" + folder);
        fs::copy(std::string(RUVOV_CONTENT_DIR "/") + folder, contentFolder + "/" + folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    for (const char* file : {"Resources/Prefabs/Mates/MateStopSign.json", "Resources/Prefabs/Mates/ChainOnChair.json",
                             "Resources/Prefabs/Dances/NewDanceSequence.json", "Resources/Prefabs/LoadingMsg.json",
                             "Images/ClassroomSeats.png", "Images/SpecialSeats.png", "Images/TeacherView.png",
                             "Images/ClassroomProps.png", "Images/Tooltips.png", "Images/HeroPostures.png",
                             "Images/RoomTeachers.png", "Images/Mates.png", "Images/HeroFemalePostures.png",
                             "Resources/Screens/Art/ScreensArt.json", "Images/Screens.png"})
    {
        fs::create_directories(fs::path(contentFolder + "/" + file).parent_path());
        fs::copy_file(std::string(RUVOV_CONTENT_DIR "/") + file, contentFolder + "/" + file,
                      fs::copy_options::overwrite_existing);
    }
}

void AddClassroomManagers(const std::string& contentFolder, const std::string& extraImage)
{
    std::stringstream read;
    read << std::ifstream(contentFolder + "/ProjectSettings/Managers.json").rdbuf();
    std::string managers = read.str();
    std::string tags;
    for (const std::string& tag : ClassroomTags())
        tags += (tags.empty() ? "\"" : ", \"") + tag + "\"";
    managers.replace(managers.find("\"tags\": []"), 10, "\"tags\": [" + tags + "]");
    managers.replace(managers.find("\"Game.dll\""), 10, "\"Game.dll\", \"" + extraImage + "\"");
    WriteContentFile(contentFolder, "ProjectSettings/Managers.json", managers);
}
