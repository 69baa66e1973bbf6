// Packing twenty materials of one package (each its own prototype, each two
// textures) into one shared handle, beside linking each of them alone, as
// twenty packing calls would; and the per-frame system update when idle,
// beside an empty call; and a hundred generations of 256 x 256 outputs
// through the worker, beside the same kit work done directly.
#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Runtime/Substance/SubstanceClasses.h"
#include "Runtime/Substance/SubstancePacking.h"
#include "Runtime/Substance/SubstanceSystem.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
namespace ptk = ProceduralTextureKit;
// Twenty materials with two textures each give forty outputs to a packing round.
constexpr int kPackedMaterials = 20;

// The world both packing benchmarks run in. It is built outside the timed loops, and between
// iterations only the materials' linked handles come and go. The materials are never woken, so
// nothing is queued with the substance system on their behalf.
struct PackingBench
{
    // The member outlives every use made through the global device pointer, since the bench itself
    // is a static.
    RecordingGfxDevice device;
    ptk::Context* context = nullptr;
    std::vector<ProceduralMaterial*> materials;

    PackingBench()
    {
        // With the log on, recorded calls would cost time and memory in the timed loops.
        device.log.enabled = false;
        SetGfxDevice(&device);
        // Object classes have to be registered before the first Produce call below, and the device
        // is set before they start.
        StartObjectTestEnvironment(MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTextureClassImplementations(),
                                                         GetMaterialClassImplementations(), GetSubstanceClassImplementations()}));
        // The packing benchmarks pass this context themselves; the generation benchmarks below use
        // the substance system's own.
        ptk::ContextInit(&context, this, ptk::kContextApiVersion, 0);
        const std::vector<std::uint8_t> package = KitTesting::StandardPackage(3).Bytes();
        auto& archive = *static_cast<SubstanceArchive*>(Object::Produce(SubstanceArchive::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        archive.SetPackageData(package.data(), package.size());
        for (int i = 0; i < kPackedMaterials; ++i)
        {
            auto& material = *static_cast<ProceduralMaterial*>(Object::Produce(ProceduralMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            material.SetSubstancePackage(PPtr<SubstanceArchive>(&archive));
            // Distinct names keep each material a prototype of its own, though all twenty read the
            // same archive.
            material.SetPrototypeName("Prototype" + std::to_string(i));
            for (std::uint32_t uid : {std::uint32_t(KitTesting::kSolidOutput), std::uint32_t(KitTesting::kNoiseOutput)})
            {
                auto& texture = *static_cast<ProceduralTexture*>(Object::Produce(ProceduralTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
                // The output's identifier goes into the upper 32 bits of the 64-bit texture UID,
                // leaving the lower half zero.
                texture.SetSubstanceTextureUID(std::uint64_t(uid) << 32);
                texture.SetFormat(1);
                texture.AwakeFromLoad(kDefaultAwakeFromLoad);
                material.GetTextures().push_back(PPtr<ProceduralTexture>(&texture));
            }
            // Only the name and identifier are filled in here, because these materials are linked
            // but never generated.
            SubstanceInput seed;
            seed.name = "$randomseed";
            seed.internalIdentifier = KitTesting::kSeedInput;
            material.GetInputs().push_back(seed);
            // Waking would normally resolve the package and texture pointers. It is done by hand
            // here, after the textures and inputs are in place, because a material without
            // textures is marked broken.
            material.ResolveReferences(false);
            materials.push_back(&material);
        }
    }
    // Returns the materials to the unlinked state, so that the next iteration packs from the
    // start. After a shared packing the count falls from 20 to 1 over nineteen calls, and the
    // twentieth frees the handle. Both packing benchmarks time this as part of their loop.
    void Release()
    {
        for (ProceduralMaterial* material : materials)
            material->ReleaseLinkedHandle();
    }
};

PackingBench& Bench()
{
    // Built on first use, so whichever benchmark runs first pays for the setup, before its timed
    // loop begins.
    static PackingBench bench;
    return bench;
}

void BM_PackTwentyMaterialsTogether(benchmark::State& state)
{
    PackingBench& bench = Bench();
    for (auto _ : state)
    {
        PackSubstances(bench.materials, bench.context);
        benchmark::DoNotOptimize(bench.materials.back()->GetLinkedHandle());
        bench.Release();
    }
}
BENCHMARK(BM_PackTwentyMaterialsTogether);

void BM_LinkTwentyMaterialsEachAlone(benchmark::State& state)
{
    PackingBench& bench = Bench();
    for (auto _ : state)
    {
        // A list of one material leaves nothing to share, so each call links a handle for that
        // material alone.
        for (ProceduralMaterial* material : bench.materials)
            PackSubstances({material}, bench.context);
        benchmark::DoNotOptimize(bench.materials.back()->GetLinkedHandle());
        bench.Release();
    }
}
BENCHMARK(BM_LinkTwentyMaterialsEachAlone);

// The per-frame update with nothing queued, beside an empty call.
void BM_SubstanceUpdateWithNothingQueued(benchmark::State& state)
{
    // Called only for its side effect: the object environment must be started before the system is
    // fetched.
    Bench();
    SubstanceSystem& system = *GetSubstanceSystem();
    for (auto _ : state)
        system.Update(false);
}
BENCHMARK(BM_SubstanceUpdateWithNothingQueued);

// Kept out of line so that the baseline pays for a real call; the argument is marked as used so
// that the call is not dropped.
[[gnu::noinline]] void EmptyUpdate(bool discard) { benchmark::DoNotOptimize(discard); }

void BM_EmptyFunctionCall(benchmark::State& state)
{
    for (auto _ : state)
        EmptyUpdate(false);
}
BENCHMARK(BM_EmptyFunctionCall);

constexpr int kGenerations = 100;

// A hundred linked materials of a 256 x 256 package, each with one noise
// output that its seed alters.
struct GenerationBench
{
    // The archive and textures are separate from those of the packing bench, but the object
    // environment is shared with it.
    std::vector<ProceduralMaterial*> materials;
    // Shared by both generation benchmarks and raised once per iteration, so a seed is not
    // repeated from one to the other.
    float seed = 1;

    GenerationBench()
    {
        // Starts the environment if no earlier benchmark has done so; producing objects depends on
        // it.
        Bench();
        const std::vector<std::uint8_t> package = KitTesting::StandardPackage(8).Bytes();
        auto& archive = *static_cast<SubstanceArchive*>(Object::Produce(SubstanceArchive::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        archive.SetPackageData(package.data(), package.size());
        SubstanceSystem& system = *GetSubstanceSystem();
        for (int i = 0; i < kGenerations; ++i)
        {
            auto& material = *static_cast<ProceduralMaterial*>(Object::Produce(ProceduralMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            material.SetSubstancePackage(PPtr<SubstanceArchive>(&archive));
            material.SetPrototypeName("Generated" + std::to_string(i));
            auto& texture = *static_cast<ProceduralTexture*>(Object::Produce(ProceduralTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            texture.SetSubstanceTextureUID(std::uint64_t(KitTesting::kNoiseOutput) << 32);
            texture.SetFormat(1);
            texture.AwakeFromLoad(kDefaultAwakeFromLoad);
            material.GetTextures().push_back(PPtr<ProceduralTexture>(&texture));
            SubstanceInput seedInput;
            seedInput.name = "$randomseed";
            seedInput.internalIdentifier = KitTesting::kSeedInput;
            // The direct benchmark pushes its seed under this same index and type, so the two must
            // stay in step.
            seedInput.internalIndex = 1;
            seedInput.internalType = int(ptk::kInputInt1);
            // Names the output that depends on the seed, so a new seed gives that output a reason
            // to be computed again.
            seedInput.alteredTexturesUID.insert(KitTesting::kNoiseOutput);
            material.GetInputs().push_back(seedInput);
            material.ResolveReferences(false);
            system.RequestGeneration(material);
            materials.push_back(&material);
        }
        // Linking and the first generation finish here, outside the timed loops, and the direct
        // benchmark can then rely on every material having a handle.
        system.WaitForLoadBatch(nullptr);
    }
};

GenerationBench& Generations()
{
    static GenerationBench bench;
    return bench;
}

void BM_HundredGenerationsThroughTheWorker(benchmark::State& state)
{
    GenerationBench& bench = Generations();
    SubstanceSystem& system = *GetSubstanceSystem();
    for (auto _ : state)
    {
        SubstanceValue value;
        // A changed value is what marks an input for computation, so each iteration needs a new
        // seed: 1 in the first, 2 in the next. With a repeated seed there would be nothing to
        // generate.
        value.scalar[0] = bench.seed++;
        for (ProceduralMaterial* material : bench.materials)
        {
            material->SetInputValue("$randomseed", value);
            system.RequestGeneration(*material);
        }
        // The requests are only queued above. Without this wait the loop would time the queueing
        // and not the generations.
        system.WaitForLoadBatch(nullptr);
    }
}
// Real time is measured because the work runs on another thread, whose processor time would not be
// counted for this one.
BENCHMARK(BM_HundredGenerationsThroughTheWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

// Does per material what the worker's job comes down to: push the seed, push the output, run, take
// the result. The difference from the benchmark above is the cost of the queue and the engine's
// own handling.
void BM_HundredGenerationsOnTheKitDirectly(benchmark::State& state)
{
    GenerationBench& bench = Generations();
    ptk::Context* context = GetSubstanceSystem()->GetContext();
    for (auto _ : state)
    {
        const std::int32_t seed = std::int32_t(bench.seed++);
        for (ProceduralMaterial* material : bench.materials)
        {
            ptk::Handle* handle = material->GetLinkedHandle();
            std::uint32_t words[4] = {std::uint32_t(seed), 0, 0, 0};
            ptk::HandlePushSetInput(handle, 0, 1, unsigned(ptk::kInputInt1), words, 0);
            // The same key selects the output to compute and the result to take.
            std::uint32_t key = material->GetResolvedTextures()[0]->GetOutputKey();
            ptk::HandlePushOutputs(handle, ptk::kPushOptionOutputsByUID, &key, 1, 0);
            ptk::HandleStart(handle, 0);
            ptk::TextureResult result{};
            ptk::HandleGrabOutputs(handle, ptk::kGrabOptionByUID, key, 1, &result);
            benchmark::DoNotOptimize(result.buffer);
            // The grabbed buffer belongs to the caller, so each one is given back; otherwise every
            // iteration would leak a hundred images.
            ptk::KitFree(context, result.buffer);
        }
    }
}
BENCHMARK(BM_HundredGenerationsOnTheKitDirectly)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
