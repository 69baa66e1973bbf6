// Animators in the player's frame: 100 sprites each played by an animator
// (a ten-state controller whose clips swap the sprite and drive three
// colour channels) against the same sprites without animators, on one
// thread and with seven job workers; and a trigger set from script against
// the native call.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Animation/Animator.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/BundleBuilderEngine.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kAnimatedSprites = 100;

// Writes the asset description as JSON: the atlas, two sprites cut from it, ten clips and one
// controller. Each pass of the loop appends a clip to the main text at once and collects the
// matching state separately, because the states belong inside the controller, which is written
// last.
std::string AnimatorBenchAssets()
{
    std::string text = R"({"objects": [
  {"class": "Texture2D", "id": "atlas", "image": "../Images/Atlas.png"},
  {"class": "Sprite", "id": "a", "fields": {"m_Name": "a"}, "sprite": {"texture": "atlas", "rect": [0, 0, 4, 4]}},
  {"class": "Sprite", "id": "b", "fields": {"m_Name": "b"}, "sprite": {"texture": "atlas", "rect": [4, 0, 4, 4]}})";
    std::string states;
    for (int s = 0; s < 10; ++s)
    {
        const std::string id = "c" + std::to_string(s);
        text += R"(, {"class": "AnimationClip", "id": ")" + id + R"(", "fields": {"m_Name": ")" + id +
                R"("}, "clip": {"kind": "generic", "curves": [
     {"path": "", "component": "SpriteRenderer", "property": "m_Sprite", "sprites": [[0, "a"], [0.5, "b"], [1, "a"]]},
     {"path": "", "component": "SpriteRenderer", "property": "m_Color.r", "keys": [[0, 1], [1, 0]]},
     {"path": "", "component": "SpriteRenderer", "property": "m_Color.g", "keys": [[0, 0], [1, 1]]},
     {"path": "", "component": "SpriteRenderer", "property": "m_Color.b", "keys": [[0, 0.5], [1, 1]]}]}})";
        // Each state leads to the next and the remainder closes the ring: S0 goes to S1, and S9
        // goes to (9 + 1) % 10, which is S0. The transitions name no parameter, only an exit time,
        // so the animators keep changing state without any input.
        states += std::string(s == 0 ? "" : ", ") + R"({"name": "S)" + std::to_string(s) + R"(", "clip": ")" + id +
                  R"(", "transitions": [{"to": "S)" + std::to_string((s + 1) % 10) + R"(", "duration": 0.1, "exitTime": 0.9}]})";
    }
    // The trigger "go" is declared for the SetTrigger benchmarks. No transition mentions it, so
    // setting it does not send the ring to another state.
    text += R"(, {"class": "AnimatorController", "id": "ring", "fields": {"m_Name": "ring"},
   "controller": {"parameters": [{"name": "go", "type": "trigger"}],
     "layers": [{"name": "Base Layer", "defaultState": "S0", "states": [)" +
            states + "]}]}}]}";
    return text;
}

// Builds the objects s0 to s99, alike in both variants except for the Animator component, so the
// difference in frame time comes from the animators. The references "a" and "ring" are ids from
// AnimatorBenchAssets and have to match them.
std::string AnimatorBenchScene(bool animated)
{
    std::string text = "[";
    for (int i = 0; i < kAnimatedSprites; ++i)
    {
        // The separator goes before every object but the first, since JSON allows no trailing
        // comma.
        text += std::string(i == 0 ? "" : ", ") + R"({"class": "GameObject", "name": "s)" + std::to_string(i) +
                R"(", "components": [{"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "a"}}})";
        if (animated)
            text += R"(, {"class": "Animator", "fields": {"m_Controller": {"ref": "ring"}}})";
        text += "]}";
    }
    return text + "]";
}

// An 8 x 4 atlas of two grey squares.
void WriteBenchAtlas(const std::string& path)
{
    // 8 x 4 pixels of four bytes each, 128 bytes in all. Every byte is 128, so alpha is half as
    // well as the colours. The two sprites look alike, but they are separate objects, so the clips
    // still swap references.
    std::vector<unsigned char> rgba(8 * 4 * 4, 128);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 8;
    image.height = 4;
    image.format = PNG_FORMAT_RGBA;
    // The PNG writer does not create directories, so the image folder has to exist first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr);
}

// Builds each of the two variants once and returns the path to it afterwards. The benchmark
// library may enter a benchmark function several times while it settles on an iteration count, and
// without the cache each entry would build the bundle again. The static folders keep the bundle on
// disk until the program ends.
std::string AnimatorBenchBundle(bool animated)
{
    static std::unique_ptr<TempFolder> folders[2];
    std::unique_ptr<TempFolder>& folder = folders[animated ? 1 : 0];
    if (folder == nullptr)
    {
        folder = std::make_unique<TempFolder>();
        const std::string content = *folder / "Content";
        WriteTestContent(content, AnimatorBenchScene(animated));
        WriteContentFile(content, "Assets/Animated.json", AnimatorBenchAssets());
        WriteBenchAtlas(content + "/Images/Atlas.png");
        StartBundleBuilderEngine();
        BuildBundle(content, *folder / "Bundle");
        StopBundleBuilderEngine();
    }
    return (*folder).Path() + "/Bundle";
}

// One player frame (both animator passes and every write, rendering off)
// per iteration, after ten frames of start-up.
void RunAnimatorFrames(benchmark::State& state, bool animated, int processors)
{
    // Comes before the scheduler and the player because a first call starts and stops the
    // builder's engine.
    const std::string bundle = AnimatorBenchBundle(animated);
    CreateJobScheduler(processors);
    TestPlayer player;
    if (!player.BootBundle(bundle))
    {
        state.SkipWithError("the bundle did not boot");
        return;
    }
    player.StepFrames(10, 1.0 / 60.0);
    // The step is a fixed sixtieth of a second however long the frame really takes, so a slow
    // machine and a fast one play the same stretch of animation per iteration.
    for (auto _ : state)
        player.StepFrames(1, 1.0 / 60.0);
    // The processor count includes the calling thread: 8 means seven workers, 1 means none.
    state.counters["workers"] = processors - 1;
}

// The baseline: subtracting it from the next benchmark leaves the cost of 100 animators on one
// thread, and comparing the two animated ones shows what the workers gain.
void BM_FrameWithoutAnimators(benchmark::State& state) { RunAnimatorFrames(state, false, 1); }
void BM_FrameWith100Animators(benchmark::State& state) { RunAnimatorFrames(state, true, 1); }
void BM_FrameWith100AnimatorsSevenWorkers(benchmark::State& state) { RunAnimatorFrames(state, true, 8); }
BENCHMARK(BM_FrameWithoutAnimators)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWith100Animators)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWith100AnimatorsSevenWorkers)->Unit(benchmark::kMillisecond);

// Looks up s0, the first object AnimatorBenchScene writes. The result is null when the object is
// not found or when it carries no animator, as in the plain variant.
Animator* FirstBenchAnimator()
{
    Transform* transform = FindActiveTransformByPath("s0");
    return transform != nullptr ? transform->GetGameObjectPtr()->QueryComponent<Animator>() : nullptr;
}

// The bundle is built before the player starts: building runs an engine of its own.
void BM_NativeSetTrigger(benchmark::State& state)
{
    const std::string bundle = AnimatorBenchBundle(true);
    CreateJobScheduler(1);
    TestPlayer player;
    if (!player.BootBundle(bundle) || FirstBenchAnimator() == nullptr)
        return state.SkipWithError("the bundle did not boot");
    Animator& animator = *FirstBenchAnimator();
    // Hashed once outside the loop, so the native figure covers the call alone. The script
    // benchmark passes the name itself on each call.
    const std::int32_t hash = std::int32_t(ComputeCRC32("go"));
    for (auto _ : state)
        benchmark::DoNotOptimize(animator.SetTrigger(hash));
}

void BM_ScriptSetTrigger(benchmark::State& state)
{
    const std::string bundle = AnimatorBenchBundle(true);
    InstallPlayerScriptingHooks();
    CreateJobScheduler(1);
    TestPlayer player;
    if (!player.BootBundle(bundle) || FirstBenchAnimator() == nullptr)
        return state.SkipWithError("the bundle did not boot");
    Ref<DivivUvozev::Animator> animator = ScriptingWrapperFor<DivivUvozev::Animator>(FirstBenchAnimator());
    if (animator == nullptr)
        return state.SkipWithError("no script wrapper");
    // Created before the loop so that allocating the string is not timed.
    Ref<System::String> name = System::String::New("go");
    for (auto _ : state)
        animator->SetTrigger(name);
}
BENCHMARK(BM_NativeSetTrigger);
BENCHMARK(BM_ScriptSetTrigger);
} // namespace
