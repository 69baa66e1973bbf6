#pragma once
// Test support for immediate-mode GUI scenes played by the real player: a
// small screen, a bundle made from scene objects whose behaviours come from a
// probe script image, a run with a recorded touch file, and frames compared
// against reviewed reference images.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/PlayerMain.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

class GUIPlayerScene : public testing::Test
{
protected:
    // Sets the screen size, builds the bundle from `sceneObjects` (a JSON
    // list) and m_ExtraContent with `probeAssembly` (when not empty) among the
    // assemblies, and writes `touches`.
    void BuildScene(int screenWidth, int screenHeight, const std::string& sceneObjects,
                    const std::string& probeAssembly, const std::string& touches)
    {
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile small = m_SavedProfile;
        small.screenWidth = screenWidth;
        small.screenHeight = screenHeight;
        SetDeviceProfile(small);
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, sceneObjects);
        if (!probeAssembly.empty())
        {
            std::ifstream in(content + "/ProjectSettings/Managers.json");
            std::string managers((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string assemblies = R"("DivivUvozev.UI.dll"])";
            managers.replace(managers.find(assemblies), assemblies.size(),
                             R"("DivivUvozev.UI.dll", ")" + probeAssembly + R"("])");
            WriteContentFile(content, "ProjectSettings/Managers.json", managers);
        }
        for (const auto& [relative, text] : m_ExtraContent)
            WriteContentFile(content, relative, text);
        // The shaders, the font and the built-in skin.
        std::filesystem::copy(RUVOV_CONTENT_DIR "/BuiltinResources", content + "/BuiltinResources",
                              std::filesystem::copy_options::recursive);
        RuntimeInitialize();
        InstallPlayerScriptingHooks();
        InitializeEngine();
        BuildBundle(content, m_Folder / "Bundle");
        CleanupEngine();
        CleanupPersistentManager();
        WriteContentFile(m_Folder.Path(), "touches.txt", touches);
    }

    void TearDown() override { SetDeviceProfile(m_SavedProfile); }

    // Runs the player for `frames` frames into `framesFolder`; the log lines
    // starting with `probePrefix`.
    std::vector<std::string> Play(int frames, const std::string& framesFolder, const std::string& probePrefix)
    {
        const std::string logPath = m_Folder / "run.log";
        m_Status = RunPlayer({"player", "--data", m_Folder / "Bundle", "--frames", std::to_string(frames), "--log", logPath,
                              "--touches", m_Folder / "touches.txt", "--write-frames", framesFolder, "-batchmode"});
        std::stringstream log;
        log << std::ifstream(logPath).rdbuf();
        m_Log = log.str();
        return LogLinesStartingWith(logPath, {probePrefix});
    }

    // Frame `frame` of the last run into the folder "frames" against the
    // reference `name` + "_frame" + frame of the device `version`.
    testing::AssertionResult FrameMatches(int frame, const std::string& name, const std::string& version)
    {
        PlayerFrame image;
        if (!ReadPlayerFrame(PlayerFramePath(m_Folder.Path(), frame), image))
            return testing::AssertionFailure() << "no frame " << frame;
        // The comparison reads rows bottom first.
        std::vector<uint8_t> bottomFirst(image.rgba.size());
        const std::size_t row = std::size_t(image.width) * 4;
        for (int y = 0; y < image.height; ++y)
            std::copy_n(&image.rgba[std::size_t(image.height - 1 - y) * row], row, &bottomFirst[std::size_t(y) * row]);
        return MatchesReferenceImage(RUVOV_FRAME_REFERENCES, RUVOV_FRAME_OUTPUT "/" + version,
                                     name + "_frame" + std::to_string(frame), bottomFirst, image.width, image.height,
                                     {8, 0.01});
    }

    // Further content files: path below the content folder, text.
    std::vector<std::pair<std::string, std::string>> m_ExtraContent;
    TempFolder m_Folder;
    DeviceProfile m_SavedProfile;
    int m_Status = -1;
    std::string m_Log;
};
