/*
 * Writes the JSON content folders that bundle builder tests build from. Both folder writers put
 * their text on disk through WriteContentFile: WriteTestContent wraps the caller's scene objects
 * in a one-level project, while CopyContentForBuilderTests starts from an existing tree and
 * replaces one settings file in it. StickFigureObjects touches no disk; a caller joins its text
 * with other entries, adds the brackets and passes the result on as scene objects. The JSON is
 * joined as plain text and not parsed here, so a slip in it shows only once something reads the
 * folder.
 */
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <filesystem>
#include <fstream>

// An existing file is truncated, so a later call for the same name replaces the earlier text.
void WriteContentFile(const std::string& folder, const std::string& relative, const std::string& text)
{
    // The second part has to be a relative path: operator/ drops the folder when its right side is
    // absolute.
    const std::filesystem::path path = std::filesystem::path(folder) / relative;
    // An ofstream does not create folders, so they come first. Folders that already exist are no
    // error, which lets several files share one.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the newlines as given on every platform. The stream is a temporary, so the
    // file is flushed and closed before the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

// The scene text brings its own brackets, and the names are pasted between quotes as they are, so
// they must need no JSON escaping.
void WriteTestContent(const std::string& folder, const std::string& sceneObjects,
                      const std::vector<std::string>& assemblies)
{
    // Starting from two quoted names lets each further one begin with a comma: {"Game.dll"} gives
    // three entries, with Game.dll last.
    std::string names = R"("DivivUvozev.dll", "DivivUvozev.UI.dll")";
    for (const std::string& name : assemblies)
        names += ", \"" + name + "\"";
    // The raw string is closed and reopened around the names so that they land inside the
    // m_AssemblyNames brackets. The one level listed is the scene written below; the two paths
    // must change together.
    WriteContentFile(folder, "ProjectSettings/Managers.json", R"({"objects": [
        {"class": "PlayerSettings", "id": "PlayerSettings"},
        {"class": "InputManager", "id": "InputManager"},
        {"class": "BuildSettings", "id": "BuildSettings", "fields": {"levels": ["Scenes/Test.json"]}},
        {"class": "GraphicsSettings", "id": "GraphicsSettings"},
        {"class": "QualitySettings", "id": "QualitySettings"},
        {"class": "TagManager", "id": "TagManager"},
        {"class": "MonoManager", "id": "MonoManager", "fields": {"m_AssemblyNames": [)" + names + R"(]}}
    ]})");
    WriteContentFile(folder, "Scenes/Test.json", "{\"objects\": " + sceneObjects + "}");
}

// The text is a string literal with static lifetime, so callers do not free it.
const char* StickFigureObjects()
{
    // The avatar's bone paths start below "Stick", so renaming or moving a bone object means
    // changing its path and those of the bones beneath it. Positions are local: a foot rests at 1
    // - 0.05 - 0.45 - 0.42 = 0.08 above the figure's origin. Only four bones have limits;
    // AvatarContentTests reads the head for the default ones.
    return R"(
  {"class": "GameObject", "name": "Stick", "id": "stickFigure", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": 0}}}, {"class": "Animator", "fields": {"m_Avatar": {"ref": "stickAvatar"}}}], "children": [
    {"class": "GameObject", "name": "Hips", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 1, "z": 0}}}], "children": [
      {"class": "GameObject", "name": "LeftUpperLeg", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": -0.1, "y": -0.05, "z": 0}}}], "children": [
        {"class": "GameObject", "name": "LeftLowerLeg", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": -0.45, "z": 0}}}], "children": [
          {"class": "GameObject", "name": "LeftFoot", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": -0.42, "z": 0}}}]}]}]},
      {"class": "GameObject", "name": "RightUpperLeg", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0.1, "y": -0.05, "z": 0}}}], "children": [
        {"class": "GameObject", "name": "RightLowerLeg", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": -0.45, "z": 0}}}], "children": [
          {"class": "GameObject", "name": "RightFoot", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": -0.42, "z": 0}}}]}]}]},
      {"class": "GameObject", "name": "Spine", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0.1, "z": 0}}}], "children": [
        {"class": "GameObject", "name": "Chest", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0.2, "z": 0}}}], "children": [
          {"class": "GameObject", "name": "Neck", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0.2, "z": 0}}}], "children": [
            {"class": "GameObject", "name": "Head", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0.1, "z": 0}}}]}]},
          {"class": "GameObject", "name": "LeftUpperArm", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": -0.15, "y": 0.15, "z": 0}}}], "children": [
            {"class": "GameObject", "name": "LeftLowerArm", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": -0.24, "y": 0, "z": 0}}}], "children": [
              {"class": "GameObject", "name": "LeftHand", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": -0.24, "y": 0, "z": 0}}}]}]}]},
          {"class": "GameObject", "name": "RightUpperArm", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0.15, "y": 0.15, "z": 0}}}], "children": [
            {"class": "GameObject", "name": "RightLowerArm", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0.24, "y": 0, "z": 0}}}], "children": [
              {"class": "GameObject", "name": "RightHand", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0.24, "y": 0, "z": 0}}}]}]}]}]}]}]}]},
  {"class": "Avatar", "id": "stickAvatar", "fields": {"m_Name": "Stick"},
   "avatar": {"root": "stickFigure",
     "human": {
       "Hips": "Hips",
       "LeftUpperLeg": "Hips/LeftUpperLeg",
       "RightUpperLeg": "Hips/RightUpperLeg",
       "LeftLowerLeg": "Hips/LeftUpperLeg/LeftLowerLeg",
       "RightLowerLeg": "Hips/RightUpperLeg/RightLowerLeg",
       "LeftFoot": "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
       "RightFoot": "Hips/RightUpperLeg/RightLowerLeg/RightFoot",
       "Spine": "Hips/Spine",
       "Chest": "Hips/Spine/Chest",
       "Neck": "Hips/Spine/Chest/Neck",
       "Head": "Hips/Spine/Chest/Neck/Head",
       "LeftUpperArm": "Hips/Spine/Chest/LeftUpperArm",
       "RightUpperArm": "Hips/Spine/Chest/RightUpperArm",
       "LeftLowerArm": "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm",
       "RightLowerArm": "Hips/Spine/Chest/RightUpperArm/RightLowerArm",
       "LeftHand": "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand",
       "RightHand": "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand"},
     "limits": {"LeftUpperArm": {"min": [-60, -100, -90], "max": [100, 100, 90]},
                "RightUpperArm": {"min": [-60, -100, -90], "max": [100, 100, 90]},
                "LeftLowerLeg": {"min": [-90, 0, -160], "max": [90, 0, 0]},
                "RightLowerLeg": {"min": [-90, 0, -160], "max": [90, 0, 0]}},
     "twists": {"arm": 0.5, "foreArm": 0.4, "upperLeg": 0.5, "leg": 0.6},
     "stretch": {"arm": 0.05, "leg": 0.1}}}
)";
}

void CopyContentForBuilderTests(const std::string& content, const std::string& folder)
{
    // No overwrite option is given, so a file already present in the folder makes the copy throw.
    std::filesystem::copy(content, folder, std::filesystem::copy_options::recursive);
    // Has to follow the copy, since it replaces the build settings that came with the content.
    WriteContentFile(folder, "ProjectSettings/BuildSettings.json", R"({"objects": [{"class": "BuildSettings",
  "id": "BuildSettings", "fields": {"levels": ["Scenes/Main.json", "Scenes/Second.json", "Scenes/MapScene.json",
  "Scenes/XmasMap.json", "Scenes/LevelMap.json"], "m_Version": "1.6.0"}}]})");
}
