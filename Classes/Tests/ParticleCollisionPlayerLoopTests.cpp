// Particles that hit the physics world tell both sides, in the real player
// loop: a bundle whose scene holds a spray of particles pointed down at a
// box collider, world collision with messages on, and a behaviour on each
// object that logs the "OnParticleCollision" it gets.
#include "Classes/PlayerMain.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Base/Log.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace
{
namespace S = DivivUvozev;

constexpr int kCollisionFrames = 90;

// Logs the first message from each other object, and on the last frame
// how many it got in all.
class ParticleHitProbe : public S::MonoBehaviour
{
public:
    void OnParticleCollision(Ref<S::GameObject> other)
    {
        const std::string from = other ? ScriptRuntime::ToUTF8(other->name().Get()) : "nothing";
        if (m_Messages[from]++ == 0)
            LogPrintf("hits: %s got OnParticleCollision from %s\n", Name().c_str(), from.c_str());
    }
    void Update()
    {
        if (++m_Frames != kCollisionFrames - 1)
            return;
        int total = 0;
        for (const auto& [from, count] : m_Messages)
            total += count;
        LogPrintf("hits: %s got %s\n", Name().c_str(), total > 1 ? "several" : total == 1 ? "one" : "none");
    }

private:
    std::string Name() { return ScriptRuntime::ToUTF8(gameObject()->name().Get()); }

    std::map<std::string, int> m_Messages;
    int m_Frames = 0;
};

void RegisterParticleHitProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("ParticleHitTests.dll");
    ScriptRuntime::ClassBuilder<ParticleHitProbe>(image)
        .Name("ParticleHitTests", "ParticleHitProbe")
        .Base<S::MonoBehaviour>()
        .Method<&ParticleHitProbe::OnParticleCollision>("OnParticleCollision")
        .Method<&ParticleHitProbe::Update>("Update");
}

// The spray sits 3 m above the top of the ground box, turned to emit
// straight down at 5 m/s; its particles live long enough to get there.
constexpr const char* kParticleHitScene = R"([
    {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera",
     "components": [{"class": "Camera"}]},
    {"class": "GameObject", "name": "Ground",
     "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": -0.5, "z": 0}}},
                    {"class": "BoxCollider", "fields": {"m_Size": {"x": 10, "y": 1, "z": 10}}},
                    {"class": "MonoBehaviour", "script": "ParticleHitTests.ParticleHitProbe"}]},
    {"class": "GameObject", "name": "Spray",
     "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 3, "z": 0},
                                                     "m_LocalRotation": {"x": 0.70710678, "y": 0, "z": 0, "w": 0.70710678}}},
                    {"class": "ParticleSystem", "fields": {
                        "randomSeed": 4242, "looping": true, "playOnAwake": true,
                        "InitialModule": {"startLifetime": {"scalar": 3.0, "minMaxState": 0},
                                          "startSpeed": {"scalar": 5.0, "minMaxState": 0}},
                        "ShapeModule": {"enabled": false},
                        "EmissionModule": {"enabled": true, "rate": {"scalar": 20.0, "minMaxState": 0}},
                        "CollisionModule": {"enabled": true, "type": 1, "quality": 0, "collisionMessages": true}}},
                    {"class": "MonoBehaviour", "script": "ParticleHitTests.ParticleHitProbe"}]}])";

void BuildParticleHitBundle(const std::string& workFolder, const std::string& bundleFolder)
{
    // Kept once in the engine image's list; each new engine image runs it.
    S::AddEngineImageRegistration(&RegisterParticleHitProbeImage);
    const std::string content = workFolder + "/Content";
    WriteTestContent(content, kParticleHitScene, {"ParticleHitTests.dll"});
    BuildPlayerBundle(content, bundleFolder);
}
} // namespace

TEST(ParticleCollisionPlayerLoop, BothTheSprayAndTheGroundHearOfTheHits)
{
    TempFolder folder;
    BuildParticleHitBundle(folder.Path(), folder / "Bundle");
    const std::string logPath = folder / "run.log";
    const int status = RunPlayer({"player", "--data", folder / "Bundle", "--frames", std::to_string(kCollisionFrames),
                                  "--log", logPath, "-batchmode"});
    std::stringstream log;
    log << std::ifstream(logPath).rdbuf();
    ASSERT_EQ(status, 0) << log.str();
    const std::vector<std::string> lines = LogLinesStartingWith(logPath, {"hits: "});
    const std::vector<std::string> expected = {
        "hits: Spray got OnParticleCollision from Ground", "hits: Ground got OnParticleCollision from Spray",
        "hits: Ground got several", "hits: Spray got several"};
    EXPECT_EQ(lines, expected) << log.str();
    EXPECT_EQ(log.str().find("An exception escaped"), std::string::npos) << log.str();
}
