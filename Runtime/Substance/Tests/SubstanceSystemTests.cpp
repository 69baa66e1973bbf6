#include "Platform/ProceduralTextureKit/FailureInjection.h"
#include "Platform/ProceduralTextureKit/Testing/InjectedFailures.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Substance/Tests/SubstanceSystemFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
namespace ptk = ProceduralTextureKit;
using PM = ProceduralMaterial;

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

TEST_F(SubstanceSystemTest, TheWorkerMayLogAboutAMaterialBeingDestroyed)
{
    // The worker's messages name the material while another thread destroys
    // it (and clears its instance ID); run under the thread sanitizer.
    for (double delay : kRaceDelays)
    {
        SCOPED_TRACE(delay);
        PM& material = Material("Logged");
        materials.pop_back();
        system->RequestGeneration(material);
        Finish();
        SubstanceValue red;
        red.scalar[0] = 1.0f;
        material.SetInputValue("tint", red);
        system->RequestGeneration(material);
        for (auto operation : {ptk::Operation::kHandlePushSetInput, ptk::Operation::kHandlePushOutputs, ptk::Operation::kHandleStart})
            ptk::FailNthCall(operation, 1);
        LogCapture log;
        system->Update(false);
        Thread::Sleep(delay);
        DestroySingleObject(&material);
        Finish();
        KitTesting::DisarmInjectedFailures();
        EXPECT_TRUE(system->IsIdle());
    }
}

TEST(ObjectCreationReleasedTest, FreesEveryLevelTheThreadHoldsAndTakesThemBack)
{
    ObjectCreationLock outer;
    {
        ObjectCreationLock inner;
        ObjectCreationReleased released;
        bool taken = false;
        std::thread([&taken] {
            taken = GetObjectMutex().TryLock();
            if (taken)
                GetObjectMutex().Unlock();
        }).join();
        EXPECT_TRUE(taken);
    }
    EXPECT_TRUE(ObjectCreationIsLockedByCurrentThread());
}
