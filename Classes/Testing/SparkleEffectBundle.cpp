/*
 * Makes a content folder, builds a player bundle from it and defines the script class that the
 * bundle's scene names. The builder puts the report frame in a file-level variable and registers
 * the function that describes the script class, then writes the scene, shaders, prefab and
 * pictures, and builds last, once the content is complete. When a player runs the bundle, the
 * script loads and places the prefab in Start and reports on its particles from Update. The
 * variable is how the frame number reaches the script, so the player has to run in the process
 * that called the builder, after that call.
 */
#include "Classes/Testing/SparkleEffectBundle.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Base/Log.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Resources.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
namespace S = DivivUvozev;

// Shared by every probe in the process: a later build overwrites the frame for bundles built
// earlier too.
int gSparkleReportFrame = 0;

class SparkleProbe : public S::MonoBehaviour
{
public:
    void Start()
    {
        Ref<S::Object> prefab = S::Resources::Load(System::String::New("Effects/Sparkle"));
        LogPrintf("sparkle: prefab %s\n", prefab ? "loaded" : "missing");
        // A turn of -90 degrees about x, from the sine and cosine of half the angle (-45 degrees).
        // It takes forward, +z, to up, +y.
        const S::Quaternion upwards{-0.70710678f, 0, 0, 0.70710678f};
        if (prefab)
            m_Effect = S::As<S::GameObject>(S::Object::Instantiate(prefab, {0, -1.5f, 5}, upwards));
        // Logged in both cases, so a missing prefab gives "missing" followed by "not placed".
        LogPrintf("sparkle: %s\n", m_Effect ? "placed" : "not placed");
    }
    void Update()
    {
        // The increment stands first so that it counts each Update, even without an effect. With a
        // report frame of 10 the ninth Update passes; a value below 2 matches no Update, since the
        // first count compared is 1.
        if (++m_Frames != gSparkleReportFrame - 1 || !m_Effect)
            return;
        Ref<S::ParticleSystem> system = m_Effect->GetComponent<S::ParticleSystem>();
        LogPrintf("sparkle: %s with particles\n", system && system->particleCount() > 0 ? "playing" : "not playing");
    }

private:
    Ref<S::GameObject> m_Effect;
    int m_Frames = 0;
};

// Leaves the engine image it is handed alone and puts the class in an image of its own. The image
// name must agree with the assembly given to WriteTestContent, and the class name with the scene's
// "EffectTests.SparkleProbe".
void RegisterSparkleProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("EffectTests.dll");
    ScriptRuntime::ClassBuilder<SparkleProbe>(image)
        .Name("EffectTests", "SparkleProbe")
        .Base<S::MonoBehaviour>()
        .Method<&SparkleProbe::Start>("Start")
        .Method<&SparkleProbe::Update>("Update");
}

constexpr const char* kSparkleSceneObjects = R"([
    {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera",
     "components": [{"class": "Camera", "fields": {"m_BackGroundColor": {"r": 0.05, "g": 0.05, "b": 0.1, "a": 1}}}]},
    {"class": "GameObject", "name": "SparkleProbe",
     "components": [{"class": "MonoBehaviour", "script": "EffectTests.SparkleProbe"}]}])";
constexpr const char* kSparkleShaders = R"({"objects": [
    {"class": "Shader", "id": "Particles/Alpha Blended",
     "fields": {"m_Name": "Particles/Alpha Blended", "m_Script": {"textFile": "Shaders/Particles-AlphaBlended.shader"}}},
    {"class": "Shader", "id": "Particles/Additive",
     "fields": {"m_Name": "Particles/Additive", "m_Script": {"textFile": "Shaders/Particles-Additive.shader"}}}]})";
} // namespace

void BuildSparkleEffectBundle(const std::string& workFolder, const std::string& bundleFolder, int reportFrame)
{
    namespace fs = std::filesystem;
    gSparkleReportFrame = reportFrame;
    // Kept once in the engine image's list; each new engine image runs it.
    S::AddEngineImageRegistration(&RegisterSparkleProbeImage);
    const std::string content = workFolder + "/Content";
    WriteTestContent(content, kSparkleSceneObjects, {"EffectTests.dll"});
    // The effect as the game ships it: its prefab, its pictures and the two
    // built-in particle shaders (the rest of the built-in resources is not needed).
    fs::create_directories(content + "/BuiltinResources/Shaders");
    // Without copy options copy_file throws when the target exists, so workFolder must not hold
    // content from an earlier build.
    for (const char* shader : {"Particles-AlphaBlended.shader", "Particles-Additive.shader"})
        fs::copy_file(std::string(RUVOV_CONTENT_DIR "/BuiltinResources/Shaders/") + shader,
                      content + "/BuiltinResources/Shaders/" + shader);
    WriteContentFile(content, "BuiltinResources/ruvov_builtin_extra.json", kSparkleShaders);
    fs::create_directories(content + "/Resources/Effects");
    fs::create_directories(content + "/Images");
    fs::copy_file(RUVOV_CONTENT_DIR "/Resources/Effects/Sparkle.json", content + "/Resources/Effects/Sparkle.json");
    for (const char* image : {"ParticleDot.png", "ParticleSheet.png"})
        fs::copy_file(std::string(RUVOV_CONTENT_DIR "/Images/") + image, content + "/Images/" + image);
    BuildPlayerBundle(content, bundleFolder);
}
