/*
 * Writes the managers' JSON that a small test bundle needs and runs the bundle builder on a
 * content folder through the shell. The two steps meet only in that folder, so the managers and
 * any scenes must be written there before the build.
 */
#include "Game/Kit/Testing/KitBundles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "Platform/Application/Testing/TempFolder.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
// Makes the inside of a JSON array: a and b become "a", "b" with their quotes, and an empty list
// gives empty text, which leaves the array as [].
std::string QuotedList(const std::vector<std::string>& items)
{
    std::string list;
    for (const std::string& item : items)
    {
        if (!list.empty())
            list += ", ";
        list.append("\"").append(item).append("\"");
    }
    return list;
}
} // namespace

void WriteKitManagers(const std::string& contentFolder, const std::vector<std::string>& levels,
                      const std::vector<std::string>& tags, const std::vector<std::string>& assemblies)
{
    const std::string levelList = QuotedList(levels);
    // The JSON is kept in raw pieces that each stop inside an open bracket; the next append puts
    // the list there, and the piece after it begins by closing that bracket.
    std::string managers = R"({"objects": [
    {"class": "PlayerSettings", "id": "PlayerSettings"},
    {"class": "InputManager", "id": "InputManager"},
    {"class": "TimeManager", "id": "TimeManager"},
    {"class": "Physics2DSettings", "id": "Physics2DSettings"},
    {"class": "DelayedCallManager", "id": "DelayedCallManager"},
    {"class": "BuildSettings", "id": "BuildSettings", "fields": {"levels": [)";
    managers.append(levelList).append(R"(]}},
    {"class": "GraphicsSettings", "id": "GraphicsSettings"},
    {"class": "QualitySettings", "id": "QualitySettings"},
    {"class": "TagManager", "id": "TagManager", "fields": {"tags": [)");
    managers.append(QuotedList(tags)).append(R"(]}},
    {"class": "MonoManager", "id": "MonoManager", "fields": {"m_AssemblyNames": [)");
    managers.append(QuotedList(assemblies)).append(R"(]}}
]})");
    WriteContentFile(contentFolder, "ProjectSettings/Managers.json", managers);
}

bool BuildKitBundle(const std::string& contentFolder, const std::string& bundleFolder, std::string& output)
{
    // The log goes to a folder of its own: the content may be the project's checkout.
    const TempFolder logFolder;
    const std::string log = logFolder / "builder.log";
    // The program's path is a string literal from the build, joined to its neighbours at compile
    // time. The single quotes keep a path with spaces one shell argument.
    std::string command = "'" RUVOV_BUNDLE_BUILDER_PROGRAM "' '";
    // Test rooms are played, not looked at: their renderers need not draw.
    command.append(contentFolder).append("' '").append(bundleFolder).append("' --no-draw-checks > '").append(log).append("' 2>&1");
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    // Filled on success as well, with the command first, so that a failing test can show what was
    // run.
    output = command + "\n" + text.str();
    // The exit code means something only when the program ended by itself, so an end by signal is
    // ruled out first and counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
