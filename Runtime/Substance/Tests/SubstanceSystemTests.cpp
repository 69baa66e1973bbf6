#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/Linker.h"
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"
#include "Runtime/Substance/LinkedSubstanceHandle.h"
#include "Runtime/Substance/SubstanceSystem.h"
#include "Runtime/Substance/Tests/SubstanceTestDevice.h"
#include "Runtime/Substance/Tests/SubstanceTestSupport.h"

#include <gtest/gtest.h>

namespace
{
namespace ptk = ProceduralTextureKit;
using PM = ProceduralMaterial;

std::vector<SubstanceInput> SystemTestInputs()
{
    SubstanceInput size = MakeInput("$outputsize", KitTesting::kSizeInput, 0);
    size.internalType = int(ptk::kInputInt2);
    size.value.scalar[0] = size.value.scalar[1] = 3.0f;
    SubstanceInput seed = MakeInput("$randomseed", KitTesting::kSeedInput, 1);
    seed.internalType = int(ptk::kInputInt1);
    seed.value.scalar[0] = 7.0f;
    SubstanceInput tint = MakeInput("tint", KitTesting::kColorInput, 2);
    tint.internalType = int(ptk::kInputFloat4);
    tint.alteredTexturesUID.insert(KitTesting::kTintOutput);
    SubstanceInput image = MakeInput("image", KitTesting::kImageInput, 3);
    image.internalType = kSubstanceInputTypeImage;
    return {size, seed, tint, image};
}

// Drives the one system the archive class made, from the main thread, the
// way the player loop and the level preload do.
class SubstanceSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        system = GetSubstanceSystem();
        ASSERT_NE(system, nullptr);
        Device().uploads.clear();
    }

    void TearDown() override
    {
        for (PM* material : materials)
            system->RemoveMaterial(*material);
    }

    PM& Material(const char* name = "Brick")
    {
        std::vector<ProceduralTexture*> textures = {&MakeOutputTexture(KitTesting::kSolidOutput, 1, 0, "Solid"),
                                                    &MakeOutputTexture(KitTesting::kTintOutput, 1, 0, "Tint")};
        PM& material = MakeMaterial(&package, textures, SystemTestInputs(), "Brick", name);
        materials.push_back(&material);
        Device().uploads.clear(); // the placeholders
        return material;
    }

    // The level-0 RGBA bytes of every upload of one texture, in order.
    std::vector<std::vector<std::uint8_t>> UploadsOf(const ProceduralTexture& texture) const
    {
        std::vector<std::vector<std::uint8_t>> result;
        for (const Upload2D& upload : Device().uploads)
            if (upload.texture == texture.GetTextureID())
                result.emplace_back(upload.bytes.begin(), upload.bytes.begin() + std::size_t(upload.width) * upload.height * 4);
        return result;
    }

    ptk::Graph LinkedGraph(const PM& material)
    {
        const LinkedSubstanceHandle& record = *material.GetLinkedSubstanceHandle();
        ptk::Graph graph;
        EXPECT_EQ(ptk::ReadGraph(record.linkedData, record.linkedDataSize, ptk::GraphForm::kLinked, graph), ptk::kOK);
        return graph;
    }

    void Finish() { system->WaitForLoadBatch(nullptr); }

    SubstanceSystem* system = nullptr;
    std::vector<PM*> materials;
    SubstanceArchive& package = MakeArchive(KitTesting::StandardPackage(3).Bytes());
};

TEST_F(SubstanceSystemTest, AnIdleSystemHasNothingToWaitFor)
{
    EXPECT_TRUE(system->IsIdle());
    system->Update(false);
    EXPECT_TRUE(system->IsIdle());
    EXPECT_TRUE(system->IsLoadBatchDone());
    Finish();
    EXPECT_TRUE(Device().uploads.empty());
}

TEST_F(SubstanceSystemTest, AnUnlinkedMaterialIsLinkedGeneratedAndUploadedOnTheMainThread)
{
    PM& material = Material();
    system->RequestGeneration(material);
    system->RequestGeneration(material);
    EXPECT_FALSE(system->IsIdle());
    EXPECT_FALSE(system->IsLoadBatchDone());

    LogCapture log;
    Finish();
    EXPECT_TRUE(log.Empty()) << log.Text();
    ASSERT_NE(material.GetLinkedHandle(), nullptr);
    EXPECT_TRUE(system->IsIdle());

    const ptk::Graph linked = LinkedGraph(material);
    for (ProceduralTexture* texture : material.GetResolvedTextures())
    {
        const auto uploads = UploadsOf(*texture);
        ASSERT_EQ(uploads.size(), 1u) << texture->GetName();
        EXPECT_EQ(uploads[0], KitTesting::ReferenceOutput(linked, texture->GetOutputKey())) << texture->GetName();
        EXPECT_EQ(texture->GetUploadedWidth(), 8);
    }
}

TEST_F(SubstanceSystemTest, OnlyOutputsThatAChangedInputAltersAreRecomputed)
{
    PM& material = Material();
    system->RequestGeneration(material);
    Finish();
    Device().uploads.clear();

    // Nothing changed: the job runs and uploads nothing.
    system->RequestGeneration(material);
    Finish();
    EXPECT_TRUE(Device().uploads.empty());

    SubstanceValue red;
    red.scalar[0] = 1.0f;
    red.scalar[3] = 1.0f;
    material.SetInputValue("tint", red);
    system->RequestGeneration(material);
    system->RequestGeneration(material);
    Finish();
    EXPECT_TRUE(UploadsOf(*material.GetResolvedTextures()[0]).empty());
    EXPECT_EQ(UploadsOf(*material.GetResolvedTextures()[1]).size(), 1u);
}

TEST_F(SubstanceSystemTest, DeferredValuesApplyWithTheNextRequestOrAreDroppedByTheUpdate)
{
    PM& material = Material();
    system->RequestGeneration(material);
    Finish();

    SubstanceValue half;
    half.scalar[0] = half.scalar[1] = half.scalar[2] = half.scalar[3] = 0.5f;
    system->DeferInputValue(material, "tint", half);
    EXPECT_NE(material.FindInput("tint")->value.scalar[0], 0.5f);
    system->Update(false);
    EXPECT_TRUE(system->IsIdle());
    system->RequestGeneration(material);
    Device().uploads.clear();
    Finish();
    EXPECT_NE(material.FindInput("tint")->value.scalar[0], 0.5f);
    EXPECT_TRUE(Device().uploads.empty());

    system->DeferInputValue(material, "tint", half);
    system->RequestGeneration(material);
    Finish();
    EXPECT_EQ(material.FindInput("tint")->value.scalar[0], 0.5f);
    EXPECT_TRUE(UploadsOf(*material.GetResolvedTextures()[0]).empty());
    EXPECT_EQ(UploadsOf(*material.GetResolvedTextures()[1]).size(), 1u);
}

TEST_F(SubstanceSystemTest, ADeferredValueOnAnUnlinkedMaterialIsSetAtOnce)
{
    PM& material = Material();
    SubstanceValue half;
    half.scalar[0] = 0.5f;
    system->DeferInputValue(material, "tint", half);
    EXPECT_EQ(material.FindInput("tint")->value.scalar[0], 0.5f);
    EXPECT_TRUE(system->IsIdle());
}

TEST_F(SubstanceSystemTest, ARemovedMaterialLeavesEveryQueue)
{
    PM& waiting = Material("Waiting");
    system->RequestGeneration(waiting);
    system->RemoveMaterial(waiting);
    EXPECT_TRUE(system->IsIdle());
    Finish();
    EXPECT_EQ(waiting.GetLinkedHandle(), nullptr);

    PM& queued = Material("Queued");
    system->RequestGeneration(queued);
    Finish();
    SubstanceValue red;
    red.scalar[0] = 1.0f;
    queued.SetInputValue("tint", red);
    system->RequestGeneration(queued);
    system->DeferInputValue(queued, "tint", red);
    system->RemoveMaterial(queued);
    EXPECT_TRUE(system->IsIdle());
    Device().uploads.clear();
    Finish();
    EXPECT_TRUE(Device().uploads.empty());
    EXPECT_NE(queued.GetFlags() & PM::kFlagRemovedFromSystem, 0u);
}

TEST_F(SubstanceSystemTest, BrokenMaterialsAreNeverQueued)
{
    PM& material = Material();
    material.MarkBroken();
    system->RequestGeneration(material);
    system->RequestLinking(material);
    SubstanceValue half;
    system->DeferInputValue(material, "tint", half);
    EXPECT_TRUE(system->IsIdle());
}

TEST_F(SubstanceSystemTest, TheLoadBatchWaitOnlyCoversMaterialsOfTheCurrentBatch)
{
    PM& material = Material();
    system->RequestGeneration(material);
    system->BeginLoadBatch();
    EXPECT_TRUE(system->IsLoadBatchDone());
    EXPECT_FALSE(system->IsIdle());
    Finish(); // returns at once: the material belongs to the previous batch
    system->RemoveMaterial(material);
    EXPECT_TRUE(system->IsIdle());
}
} // namespace

namespace
{
// Stop-and-go delays between waking the worker and destroying, so that the
// destruction meets the worker linking, computing or finished.
constexpr double kRaceDelays[] = {0.0, 0.0001, 0.0003, 0.001, 0.003};
} // namespace

TEST_F(SubstanceSystemTest, AMaterialDestroyedWhileTheWorkerHasItIsNeverUploadedOrComputedAgain)
{
    for (double delay : kRaceDelays)
    {
        SCOPED_TRACE(delay);
        PM& material = Material("Raced");
        materials.pop_back(); // destroyed here, not by the fixture
        const std::vector<ProceduralTexture*> textures = material.GetResolvedTextures();
        system->RequestGeneration(material);
        system->Update(false); // wakes the worker
        Thread::Sleep(delay);
        DestroySingleObject(&material);
        Device().uploads.clear();
        Finish();
        EXPECT_TRUE(system->IsIdle());
        for (ProceduralTexture* texture : textures)
            EXPECT_TRUE(UploadsOf(*texture).empty()) << texture->GetName();
    }
}

TEST_F(SubstanceSystemTest, APackageDestroyedWithQueuedAndRunningJobsTakesThemAlong)
{
    for (double delay : kRaceDelays)
    {
        SCOPED_TRACE(delay);
        SubstanceArchive& doomed = MakeArchive(KitTesting::StandardPackage(3).Bytes(), "Doomed");
        std::vector<ProceduralTexture*> textures;
        std::vector<PM*> linked;
        for (const char* prototype : {"Brick", "Tile", "Slate"})
        {
            std::vector<ProceduralTexture*> own = {&MakeOutputTexture(KitTesting::kSolidOutput, 1, 0, prototype)};
            textures.insert(textures.end(), own.begin(), own.end());
            linked.push_back(&MakeMaterial(&doomed, own, SystemTestInputs(), prototype, prototype));
            system->RequestGeneration(*linked.back());
        }
        system->Update(false);
        Thread::Sleep(delay);
        DestroySingleObject(&doomed);
        Device().uploads.clear();
        Finish();
        EXPECT_TRUE(system->IsIdle());
        for (ProceduralTexture* texture : textures)
            EXPECT_TRUE(UploadsOf(*texture).empty()) << texture->GetName();
        for (PM* material : linked)
            DestroySingleObject(material);
    }
}
