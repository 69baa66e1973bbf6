/*
 * Exercises the pool of temporary render textures, in which a texture is either taken or free. A
 * request hands out a free texture whose parameters all match, or else makes a new one; a release
 * moves it back, and repeated collections destroy what stays free too long. The tests tell reuse
 * from creation by comparing pointers, and follow the pool through its counts. Where a texture may
 * have been destroyed they look it up by instance ID, since its pointer can no longer be used.
 */
#include <gtest/gtest.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Tests/TextureTestDevice.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <algorithm>
#include <string>

namespace
{
class RenderBufferManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetGraphicsCaps();
        GetGraphicsCaps().hasRenderToTexture = true;
        // With every format supported, a null answer in these tests comes from the size, the
        // sample count or the missing camera, not from the format.
        std::fill(std::begin(GetGraphicsCaps().supportsRenderTextureFormat),
                  std::end(GetGraphicsCaps().supportsRenderTextureFormat), true);
        TestDevice().Clear();
    }
    void TearDown() override
    {
        // Destroys the test's textures, taken ones included, while the capabilities they were made
        // under are still set.
        pool.Cleanup();
        // The hook is global, so a camera size set by one test must not reach the next, where a
        // relative size is expected to fail.
        GetEngineHooks().cameraPixelSize = nullptr;
        GetGraphicsCaps() = m_SavedCaps;
    }

    RenderBufferManager pool;

private:
    GraphicsCaps m_SavedCaps;
};
} // namespace

TEST_F(RenderBufferManagerTest, TakenTexturesAreNotSharedAndAreNamedByCount)
{
    RenderTexture* first = pool.GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    RenderTexture* second = pool.GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(std::string(first->GetName()), "TempBuffer 1");
    EXPECT_EQ(std::string(second->GetName()), "TempBuffer 2");
    EXPECT_EQ(first->GetHideFlags(), 4);
    EXPECT_FALSE(first->IsCreated()) << "surfaces come when it is first bound";
}

TEST_F(RenderBufferManagerTest, ReleasedTexturesComeBackWithSettingsReset)
{
    RenderTexture* rt = pool.GetTempBuffer(32, 16, kDepthFormat16, kRTFormatARGB32);
    // All three settings are moved away from the values expected after reuse, so a missing reset
    // would be seen.
    rt->SetWrapMode(kTexWrapRepeat);
    rt->SetAnisoLevel(8);
    rt->SetFilterMode(kTexFilterTrilinear);
    pool.ReleaseTempBuffer(rt);
    // Fifteen collections with a limit of 15 are the most a free texture outlives, so the request
    // below must still find it.
    for (int frame = 0; frame < 15; ++frame)
        pool.GarbageCollect(15);
    EXPECT_EQ(pool.GetTempBuffer(32, 16, kDepthFormat16, kRTFormatARGB32, kTempBufferDiscardContents), rt);
    EXPECT_EQ(rt->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(rt->GetAnisoLevel(), 0);
    EXPECT_EQ(rt->GetFilterMode(), kTexFilterBilinear);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
}

TEST_F(RenderBufferManagerTest, OnlyExactParametersReuse)
{
    struct Case
    {
        const char* what;
        int width, height, depth, format, flags, readWrite, samples;
    };
    // Each row differs from the released texture's parameters (32, 32, 2, 0, 0, 0, 1) in exactly
    // one value, so one ignored parameter is enough to fail a row.
    const Case different[] = {
        {"width", 64, 32, 2, 0, 0, 0, 1},       {"height", 32, 64, 2, 0, 0, 0, 1},
        {"depth", 32, 32, 1, 0, 0, 0, 1},       {"format", 32, 32, 2, 2, 0, 0, 1},
        {"cube", 32, 32, 2, 0, 1, 0, 1},        {"depth option", 32, 32, 2, 0, 4, 0, 1},
        {"anti-aliasing", 32, 32, 2, 0, 0, 0, 2},
    };
    RenderTexture* rt = pool.GetTempBuffer(32, 32, 2, 0);
    pool.ReleaseTempBuffer(rt);
    for (const Case& c : different)
    {
        RenderTexture* other = pool.GetTempBuffer(c.width, c.height, c.depth, c.format, c.flags, c.readWrite, c.samples);
        ASSERT_NE(other, nullptr) << c.what;
        EXPECT_NE(other, rt) << c.what;
    }
    // The texture is still free after seven requests that did not match, and the default format
    // resolves to the format 0 it was made with.
    EXPECT_EQ(pool.GetTempBuffer(32, 32, 2, kRTFormatDefault), rt) << "Default means the device's format";
}

TEST_F(RenderBufferManagerTest, RequestsTakeTheOldestLiveMatchAmongOtherSizes)
{
    RenderTexture* a = pool.GetTempBuffer(32, 32, 2, 0);
    RenderTexture* wide = pool.GetTempBuffer(64, 32, 2, 0);
    RenderTexture* b = pool.GetTempBuffer(32, 32, 2, 0);
    RenderTexture* c = pool.GetTempBuffer(32, 32, 2, 0);
    // The release order a, wide, b, c is the order in which matches are handed out later.
    for (RenderTexture* rt : {a, wide, b, c})
        pool.ReleaseTempBuffer(rt);
    // Destroyed behind the pool's back, so the free list still has an entry for it.
    DestroySingleObject(a); // a stale entry, skipped
    EXPECT_EQ(pool.GetTempBuffer(32, 32, 2, 0), b);
    EXPECT_EQ(pool.GetTempBuffer(32, 32, 2, 0), c);
    // Only the wide texture is free by now, and it must be passed over, so a new one is made.
    RenderTexture* fresh = pool.GetTempBuffer(32, 32, 2, 0);
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, wide);
    EXPECT_EQ(pool.GetTempBuffer(64, 32, 2, 0), wide);

    // A texture resized after its release no longer answers its old size.
    pool.ReleaseTempBuffer(fresh);
    // Changed while it lies in the pool; a request for 32 x 32 must not hand out a texture that is
    // now 48 wide.
    fresh->SetWidth(48);
    RenderTexture* other = pool.GetTempBuffer(32, 32, 2, 0);
    EXPECT_NE(other, fresh);

    // A collection empties the pool; the same sizes are made and pooled again.
    pool.ReleaseTempBuffer(other);
    // A limit of 0 destroys every free texture at the first collection.
    pool.GarbageCollect(0);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    RenderTexture* again = pool.GetTempBuffer(32, 32, 2, 0);
    pool.ReleaseTempBuffer(again);
    EXPECT_EQ(pool.GetTempBuffer(32, 32, 2, 0), again);
}

TEST_F(RenderBufferManagerTest, InvalidRequestsAnswerNull)
{
    // Three samples are refused; the next two requests fail because a cube needs square faces with
    // a power-of-two size.
    EXPECT_EQ(pool.GetTempBuffer(32, 32, 2, 0, 0, 0, 3), nullptr);
    EXPECT_EQ(pool.GetTempBuffer(32, 16, 2, 0, kTempBufferCube), nullptr);
    EXPECT_EQ(pool.GetTempBuffer(24, 24, 2, 0, kTempBufferCube), nullptr);
    EXPECT_EQ(pool.GetTempBuffer(-2, -2, 2, 0), nullptr) << "no current camera";
    // A refused request is not counted as a creation.
    EXPECT_EQ(pool.GetCreatedCount(), 0);
}

TEST_F(RenderBufferManagerTest, CameraRelativeSizes)
{
    // Stands in for a current camera of 640 x 480 pixels.
    GetEngineHooks().cameraPixelSize = [](int& width, int& height) {
        width = 640;
        height = 480;
        return true;
    };
    // A negative size divides the camera's size: -2 gives 640 / 2 = 320 and 480 / 2 = 240.
    RenderTexture* half = pool.GetTempBuffer(-2, -2, 2, 0);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetDataWidth(), 320);
    EXPECT_EQ(half->GetDataHeight(), 240);
    // One zero is enough to get the full camera size on both axes; the width of 100 is ignored.
    RenderTexture* full = pool.GetTempBuffer(100, 0, 2, 0);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetDataWidth(), 640);
    EXPECT_EQ(full->GetDataHeight(), 480);
    // The camera's 640 x 480 is not square, so it can't be used for a cube.
    EXPECT_EQ(pool.GetTempBuffer(0, 0, 2, 0, kTempBufferCube), nullptr);
}

TEST_F(RenderBufferManagerTest, ReleaseChecksTheTakenSet)
{
    RenderTexture* rt = pool.GetTempBuffer(16, 16, 0, 0);
    pool.ReleaseTempBuffer(rt);
    // Starts after the valid release, so only the refused ones are counted.
    LogCapture capture;
    pool.ReleaseTempBuffer(rt);
    auto* foreign = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
    pool.ReleaseTempBuffer(foreign);
    // Releasing null is silent: three calls follow the capture, but only two messages are
    // expected.
    pool.ReleaseTempBuffer(nullptr);
    EXPECT_EQ(capture.CountContaining("Attempting to release RenderTexture that were not gotten as a temp buffer"), 2u);
    // Neither the repeated release nor the foreign texture may add a second free entry, or one
    // texture could be handed out twice.
    EXPECT_EQ(pool.GetFreeCount(), 1u);
}

TEST_F(RenderBufferManagerTest, ReleaseInAnyOrderKeepsTheTakenSetExact)
{
    RenderTexture* a = pool.GetTempBuffer(16, 16, 0, 0);
    RenderTexture* b = pool.GetTempBuffer(16, 16, 0, 0);
    RenderTexture* c = pool.GetTempBuffer(16, 16, 0, 0);
    // Takes the middle one out of the taken set first, so removal can't depend on the order of the
    // requests.
    pool.ReleaseTempBuffer(b);
    // b comes back while the newer c is still out, then both go in reverse order.
    EXPECT_EQ(pool.GetTempBuffer(16, 16, 0, 0), b);
    pool.ReleaseTempBuffer(a);
    pool.ReleaseTempBuffer(c);
    // Only b is still out, so the second releases of a and c below must both be refused.
    EXPECT_EQ(pool.GetTakenCount(), 1u);
    LogCapture capture;
    pool.ReleaseTempBuffer(a);
    pool.ReleaseTempBuffer(c);
    EXPECT_EQ(capture.CountContaining("Attempting to release RenderTexture that were not gotten as a temp buffer"), 2u);
    pool.ReleaseTempBuffer(b);
    EXPECT_EQ(pool.GetTakenCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(), 3u);
    // Four requests were answered with three textures, because b was reused.
    EXPECT_EQ(pool.GetCreatedCount(), 3);
}

TEST_F(RenderBufferManagerTest, CollectionDestroysOnlyOldFreeTextures)
{
    RenderTexture* kept = pool.GetTempBuffer(16, 16, 0, 0);
    RenderTexture* released = pool.GetTempBuffer(16, 16, 0, 0);
    // The IDs are read while both textures are alive, as they are needed after the destruction.
    const int releasedID = released->GetInstanceID();
    const int keptID = kept->GetInstanceID();
    pool.ReleaseTempBuffer(released);
    for (int frame = 0; frame < 15; ++frame)
        pool.GarbageCollect(15);
    EXPECT_NE(Object::IDToPointer(releasedID), nullptr) << "survives 15 collections";
    // A limit of n is passed at collection n + 1: with 15 it is the 16th, and with 0, further
    // down, the first.
    pool.GarbageCollect(15);
    EXPECT_EQ(Object::IDToPointer(releasedID), nullptr) << "the 16th destroys it";
    EXPECT_NE(Object::IDToPointer(keptID), nullptr) << "taken textures are never collected";

    // After a level load every free texture goes; a stale entry is skipped.
    pool.ReleaseTempBuffer(kept);
    RenderTexture* other = pool.GetTempBuffer(8, 8, 0, 0);
    pool.ReleaseTempBuffer(other);
    DestroySingleObject(other);
    // The destroyed 8 x 8 texture is still listed as free; the request has to skip it and make a
    // new one.
    EXPECT_NE(pool.GetTempBuffer(8, 8, 0, 0), nullptr);
    pool.GarbageCollect(0);
    EXPECT_EQ(Object::IDToPointer(keptID), nullptr);
    // Both the destroyed texture's entry and the collected one are gone from the list.
    EXPECT_EQ(pool.GetFreeCount(), 0u);
}

TEST_F(RenderBufferManagerTest, CleanupDestroysTakenAndFree)
{
    RenderTexture* taken = pool.GetTempBuffer(16, 16, 0, 0);
    RenderTexture* free = pool.GetTempBuffer(16, 16, 0, 0);
    const int takenID = taken->GetInstanceID(), freeID = free->GetInstanceID();
    pool.ReleaseTempBuffer(free);
    // Unlike a collection, this also destroys textures that are still taken. TearDown calls it
    // again, so it has to work on an empty pool.
    pool.Cleanup();
    EXPECT_EQ(Object::IDToPointer(takenID), nullptr);
    EXPECT_EQ(Object::IDToPointer(freeID), nullptr);
    EXPECT_EQ(pool.GetTakenCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
}
