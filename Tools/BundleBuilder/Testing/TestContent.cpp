#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <filesystem>
#include <fstream>

void WriteContentFile(const std::string& folder, const std::string& relative, const std::string& text)
{
    const std::filesystem::path path = std::filesystem::path(folder) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void WriteTestContent(const std::string& folder, const std::string& sceneObjects)
{
    WriteContentFile(folder, "ProjectSettings/Managers.json", R"({"objects": [
        {"class": "PlayerSettings", "id": "PlayerSettings"},
        {"class": "InputManager", "id": "InputManager"},
        {"class": "BuildSettings", "id": "BuildSettings", "fields": {"levels": ["Scenes/Test.json"]}},
        {"class": "GraphicsSettings", "id": "GraphicsSettings"},
        {"class": "QualitySettings", "id": "QualitySettings"},
        {"class": "TagManager", "id": "TagManager"},
        {"class": "MonoManager", "id": "MonoManager", "fields": {"m_AssemblyNames": ["DivivUvozev.dll", "DivivUvozev.UI.dll"]}}
    ]})");
    WriteContentFile(folder, "Scenes/Test.json", "{\"objects\": " + sceneObjects + "}");
}
