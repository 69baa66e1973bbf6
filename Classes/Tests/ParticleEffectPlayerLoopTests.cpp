// The content's effect prefab in the real player loop: a small bundle with a
// camera and a script that loads "Effects/Sparkle" from the resources and
// places it ahead of the camera; the frames written show its particles
// drawn through the built-in particle shaders, against a reviewed reference.
#include "Classes/PlayerMain.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Resources.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace S = DivivUvozev;

constexpr int kEffectScreenWidth = 96;
constexpr int kEffectScreenHeight = 128;
constexpr int kEffectFrames = 40;

class SparkleProbe : public S::MonoBehaviour
{
public:
    void Start()
    {
        Ref<S::Object> prefab = S::Resources::Load(System::String::New("Effects/Sparkle"));
        LogPrintf("sparkle: prefab %s\n", prefab ? "loaded" : "missing");
        // Turned so that its cone sprays upwards across the view.
        const S::Quaternion upwards{-0.70710678f, 0, 0, 0.70710678f};
        if (prefab)
            m_Effect = S::As<S::GameObject>(S::Object::Instantiate(prefab, {0, -1.5f, 5}, upwards));
        LogPrintf("sparkle: %s\n", m_Effect ? "placed" : "not placed");
    }
    void Update()
    {
        if (++m_Frames != kEffectFrames - 1 || !m_Effect)
            return;
        Ref<S::ParticleSystem> system = m_Effect->GetComponent<S::ParticleSystem>();
        LogPrintf("sparkle: %s with particles\n", system && system->particleCount() > 0 ? "playing" : "not playing");
    }

private:
    Ref<S::GameObject> m_Effect;
    int m_Frames = 0;
};

void RegisterSparkleProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("EffectTests.dll");
    ScriptRuntime::ClassBuilder<SparkleProbe>(image)
        .Name("EffectTests", "SparkleProbe")
        .Base<S::MonoBehaviour>()
        .Method<&SparkleProbe::Start>("Start")
        .Method<&SparkleProbe::Update>("Update");
}

constexpr const char* kEffectSceneObjects = R"([
    {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera",
     "components": [{"class": "Camera", "fields": {"m_BackGroundColor": {"r": 0.05, "g": 0.05, "b": 0.1, "a": 1}}}]},
    {"class": "GameObject", "name": "SparkleProbe",
     "components": [{"class": "MonoBehaviour", "script": "EffectTests.SparkleProbe"}]}])";

class ParticleEffectPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile small = m_SavedProfile;
        small.screenWidth = kEffectScreenWidth;
        small.screenHeight = kEffectScreenHeight;
        SetDeviceProfile(small);
        S::AddEngineImageRegistration(&RegisterSparkleProbeImage);
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, kEffectSceneObjects);
        std::ifstream in(content + "/ProjectSettings/Managers.json");
        std::string managers((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string assemblies = R"("DivivUvozev.UI.dll"])";
        managers.replace(managers.find(assemblies), assemblies.size(), R"("DivivUvozev.UI.dll", "EffectTests.dll"])");
        WriteContentFile(content, "ProjectSettings/Managers.json", managers);
        // The effect as the game ships it: its prefab, its pictures, the shaders.
        namespace fs = std::filesystem;
        fs::copy(RUVOV_CONTENT_DIR "/BuiltinResources", content + "/BuiltinResources", fs::copy_options::recursive);
        fs::create_directories(content + "/Resources/Effects");
        fs::create_directories(content + "/Images");
        fs::copy_file(RUVOV_CONTENT_DIR "/Resources/Effects/Sparkle.json", content + "/Resources/Effects/Sparkle.json");
        for (const char* image : {"ParticleDot.png", "ParticleSheet.png"})
            fs::copy_file(std::string(RUVOV_CONTENT_DIR "/Images/") + image, content + "/Images/" + image);
        RuntimeInitialize();
        InstallPlayerScriptingHooks();
        InitializeEngine();
        BuildBundle(content, m_Folder / "Bundle");
        CleanupEngine();
        CleanupPersistentManager();
    }
    void TearDown() override { SetDeviceProfile(m_SavedProfile); }

    std::vector<std::string> Play()
    {
        const std::string logPath = m_Folder / "run.log";
        m_Status = RunPlayer({"player", "--data", m_Folder / "Bundle", "--frames", std::to_string(kEffectFrames), "--log",
                              logPath, "--write-frames", m_Folder / "frames", "-batchmode"});
        std::stringstream log;
        log << std::ifstream(logPath).rdbuf();
        m_Log = log.str();
        return LogLinesStartingWith(logPath, {"sparkle: "});
    }

    // Frame 40 of a run shows the effect; the same reference for both devices.
    void ExpectTheEffectDrawn()
    {
        const std::vector<std::string> lines = Play();
        ASSERT_EQ(m_Status, 0) << m_Log;
        const std::vector<std::string> expected = {"sparkle: prefab loaded", "sparkle: placed",
                                                   "sparkle: playing with particles"};
        EXPECT_EQ(lines, expected) << m_Log;
        for (const char* bad : {"OpenGLES error", "Unsupported", "An exception escaped"})
            EXPECT_EQ(m_Log.find(bad), std::string::npos) << bad << "\n" << m_Log;

        PlayerFrame image;
        ASSERT_TRUE(ReadPlayerFrame(m_Folder / "frames/frame-00039.png", image));
        ASSERT_EQ(image.width, kEffectScreenWidth);
        ASSERT_EQ(image.height, kEffectScreenHeight);
        // The warm dots light pixels above the background's blue; the corners stay clear.
        int warm = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                warm += image.At(x, y)[0] > 60;
        EXPECT_GT(warm, 20);
        EXPECT_TRUE(image.Is(0, 0, 13, 13, 26)) << int(image.At(0, 0)[0]);
        EXPECT_TRUE(image.Is(image.width - 1, 0, 13, 13, 26));

        std::vector<std::uint8_t> bottomFirst(image.rgba.size());
        const std::size_t row = std::size_t(image.width) * 4;
        for (int y = 0; y < image.height; ++y)
            std::copy_n(&image.rgba[std::size_t(image.height - 1 - y) * row], row, &bottomFirst[std::size_t(y) * row]);
        EXPECT_TRUE(MatchesReferenceImage(RUVOV_FRAME_REFERENCES, RUVOV_FRAME_OUTPUT, "Sparkle_frame40", bottomFirst,
                                          image.width, image.height, {8, 0.01}));
    }

    TempFolder m_Folder;
    DeviceProfile m_SavedProfile;
    int m_Status = -1;
    std::string m_Log;
};
using ParticleEffectPlayerLoopGLES3 = ParticleEffectPlayerLoop;
} // namespace

TEST_F(ParticleEffectPlayerLoop, TheSparklePrefabIsLoadedPlayedAndDrawn) { ExpectTheEffectDrawn(); }
TEST_F(ParticleEffectPlayerLoopGLES3, TheSparklePrefabIsLoadedPlayedAndDrawn) { ExpectTheEffectDrawn(); }
