/*
 * Checks what the device base class does by itself, using a recording device whose log shows which
 * virtual calls came through and in what order. The tests set state through the public methods,
 * then compare the stored shader parameters, statistics, IDs, material data or the linked list of
 * vertex buffers. Many clear the log just before the step under test, so that calls made earlier
 * don't count. Vertex buffers have a lifetime of their own: they can be unlinked from the device,
 * and can outlive it.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"
#include "Runtime/GfxDevice/RenderPluginEvents.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

namespace
{
// Element i holds i + 1, so each value is different and a changed or swapped element shows up at
// once.
Matrix4x4f MatrixCounting()
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i + 1);
    return m;
}

TEST(GfxDeviceTest, InvertProjectionFlipsOnceAndBackExactly)
{
    RecordingGfxDevice device;
    const Matrix4x4f projection = MatrixCounting();
    device.GetBuiltinParamValues().SetMatrixParam(kShaderMatProjection, projection);

    device.SetInvertProjectionMatrix(true);
    // The repeated call must do nothing. If it negated again, the signs checked below would be
    // back to positive.
    device.SetInvertProjectionMatrix(true);
    // A reference to the stored matrix, so the checks after the second change read the new values
    // through it too.
    const Matrix4x4f& stored = device.GetBuiltinParamValues().GetMatrixParam(kShaderMatProjection);
    EXPECT_TRUE(device.GetInvertProjectionMatrix());
    // Elements 5 and 13 change sign, 6 to -6 and 14 to -14, while element 1 keeps its 2.
    EXPECT_EQ(stored[5], -6.0f);
    EXPECT_EQ(stored[13], -14.0f);
    EXPECT_EQ(stored[1], 2.0f);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVectorParam(kShaderVecProjectionParams).x, -1.0f);

    device.SetInvertProjectionMatrix(false);
    // Exact comparison is right here, because negating a float twice gives back the same value.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(stored[i], projection[i]) << i;
    EXPECT_EQ(device.GetBuiltinParamValues().GetVectorParam(kShaderVecProjectionParams).x, 1.0f);
}

TEST(GfxDeviceTest, InvertProjectionFalseAtStartChangesNothing)
{
    RecordingGfxDevice device;
    device.SetInvertProjectionMatrix(false);
    // The device starts out not inverted, so this call changes no state and returns without
    // writing the parameter. Had it written, x would be 1 as in the test above.
    EXPECT_EQ(device.GetBuiltinParamValues().GetVectorParam(kShaderVecProjectionParams).x, 0.0f);
}

TEST(GfxDeviceTest, RuvovScaleIsTheLastComponentOnly)
{
    RecordingGfxDevice device;
    device.SetRuvovScale(2.5f);
    EXPECT_EQ(device.GetBuiltinParamValues().GetScaleParam(), (Vector4f{0, 0, 0, 2.5f}));
}

TEST(GfxDeviceTest, WorldMatrixAndTypeSplitsTheTransformType)
{
    struct Case
    {
        int type;
        const char* expected;
    };
    // The low two bits of the type are the normalization mode and the bit worth 4 is the backface
    // flag: 6 is 4 + 2 and gives "2 1", 3 has no 4 in it and gives "3 0".
    for (const Case& c : {Case{6, "SetNormalizationBackface 2 1"}, Case{3, "SetNormalizationBackface 3 0"},
                          Case{5, "SetNormalizationBackface 1 1"}, Case{0, "SetNormalizationBackface 0 0"}})
    {
        RecordingGfxDevice device;
        device.log.Clear();
        device.SetWorldMatrixAndType(MatrixCounting(), c.type);
        ASSERT_EQ(device.log.calls.size(), 2u);
        EXPECT_EQ(device.log.calls[0], "SetWorldMatrix");
        EXPECT_EQ(device.log.calls[1], c.expected);
        EXPECT_EQ(device.GetWorldMatrix()[15], 16.0f);
    }
}

TEST(GfxDeviceStatsTest, ConstructionAndScreenParams)
{
    GfxDeviceStats stats;
    EXPECT_EQ(stats.screenWidth, 64);
    EXPECT_EQ(stats.screenBytes, 49152);

    stats.SetScreenParams(100, 50, 4, 4, 4, -1);
    // A negative sample count is stored as 0 and then multiplies nothing: 100 * 50 * (4 + 4 + 4) =
    // 60000.
    EXPECT_EQ(stats.samples, 0);
    EXPECT_EQ(stats.screenBytes, 60000);

    // Negative byte counts keep the stored ones; samples above 1 multiply the drawing part.
    stats.SetScreenParams(10, 10, -1, 2, -5, 4);
    EXPECT_EQ(stats.drawingBytesPerPixel, 4);
    EXPECT_EQ(stats.presentedBytesPerPixel, 2);
    EXPECT_EQ(stats.depthBytesPerPixel, 4);
    // The presented part counts once, while drawing and depth count per sample: 2 + 4 * (4 + 4) =
    // 34 bytes a pixel, so 3400 in all.
    EXPECT_EQ(stats.screenBytes, 10 * 10 * (2 + 4 * 8));
}

TEST(GfxDeviceStatsTest, BeginFrameStatsKeepsScreenAndTimer)
{
    RecordingGfxDevice device;
    GfxDeviceStats& stats = device.GetFrameStats();
    stats.SetScreenParams(320, 200, 4, 4, 4, 2);
    stats.AddDrawCall(10, 30);
    stats.counters.drawTicks = 99;
    stats.counters.further[6] = 3;
    stats.frameTime = 0.25f;
    // One call counts as one batch, whatever number of draw calls it merged; that number is the
    // last argument, here 2.
    device.AddBatchingStats(4, 12, 2);
    EXPECT_EQ(stats.counters.batches, 1);
    EXPECT_EQ(stats.counters.batchedDrawCalls, 2);

    // The counters go back to zero, including the further array, while screen size, samples and
    // accumulated frame time stay.
    device.BeginFrameStats();
    EXPECT_EQ(stats.counters.drawCalls, 0);
    EXPECT_EQ(stats.counters.triangles, 0);
    EXPECT_EQ(stats.counters.drawTicks, 0u);
    EXPECT_EQ(stats.counters.further[6], 0);
    EXPECT_EQ(stats.counters.batches, 0);
    EXPECT_EQ(stats.screenWidth, 320);
    EXPECT_EQ(stats.samples, 2);
    EXPECT_EQ(stats.frameTime, 0.25f);
}

TEST(GfxDeviceStatsTest, SaveAndRestoreCarryCountersAndFrameTimeOnly)
{
    RecordingGfxDevice device;
    GfxDeviceStats& stats = device.GetFrameStats();
    stats.AddDrawCall(7, 21);
    stats.frameTime = 1.5f;
    stats.frameTimeExtra = 9;
    device.SaveStats();
    EXPECT_EQ(device.GetSavedStats().counters.drawCalls, 1);

    // Wipes the live counters so that the values read after the restore can come from nowhere but
    // the saved copy.
    device.BeginFrameStats();
    stats.frameTime = 0;
    // The screen size changes after the save, and the 8 must survive the restore, which would
    // bring back the old width if it copied the whole record.
    stats.SetScreenParams(8, 8, 4, 4, 4, 0);
    device.RestoreStats();
    EXPECT_EQ(stats.counters.primitives, 7);
    EXPECT_EQ(stats.counters.vertices, 21);
    EXPECT_EQ(stats.frameTime, 1.5f);
    EXPECT_EQ(stats.frameTimeExtra, 9);
    EXPECT_EQ(stats.screenWidth, 8);
}

TEST(GfxDeviceStatsTest, FrameTimerAccumulates)
{
    RecordingGfxDevice device;
    device.StartFrameTimer();
    EXPECT_TRUE(device.GetFrameStats().timing);
    // Makes the first interval long enough to measure as more than zero.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    device.StopFrameTimer();
    const float first = device.GetFrameStats().frameTime;
    EXPECT_FALSE(device.GetFrameStats().timing);
    EXPECT_GT(first, 0.0f);
    device.StartFrameTimer();
    device.StopFrameTimer();
    // The second interval may be too short for the clock to see, so the total is allowed to be
    // equal, but it must not start again from zero.
    EXPECT_GE(device.GetFrameStats().frameTime, first);
}

TEST(GfxDeviceTypesTest, PrimitiveCounts)
{
    struct Case
    {
        int topology, count, expected;
    };
    // Strips lose their first vertices, 9 - 2 = 7 triangles or 9 - 1 = 8 lines. A quad counts as
    // two triangles and an unfinished one is dropped: 6 vertices hold one whole quad, giving 2 and
    // not 3. Unknown topologies such as 6 and -1 give 0.
    for (const Case& c : {Case{kPrimitiveTriangles, 9, 3}, Case{kPrimitiveTriangleStrip, 9, 7}, Case{kPrimitiveQuads, 8, 4},
                          Case{kPrimitiveQuads, 6, 2}, Case{kPrimitiveLines, 9, 4}, Case{kPrimitiveLineStrip, 9, 8},
                          Case{kPrimitivePoints, 9, 9}, Case{6, 9, 0}, Case{-1, 9, 0}})
        EXPECT_EQ(GetPrimitiveCount(c.count, c.topology), c.expected) << c.topology;
}

TEST(GfxDeviceTest, TextureIDsAreUniqueAcrossThreads)
{
    RecordingGfxDevice device;
    const TextureID first = device.CreateTextureID();
    // IDs below 11 are not handed out.
    EXPECT_GE(first, 11);

    constexpr int kThreads = 4, kPerThread = 2000;
    // Sized before the threads start. Each thread appends to its own inner vector, so no lock is
    // needed and the device's counters are what the threads compete for.
    std::vector<std::vector<TextureID>> made(kThreads);
    std::vector<std::vector<int>> resources(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
            {
                made[t].push_back(device.CreateTextureID());
                resources[t].push_back(device.CreateResourceID());
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // A set drops duplicates, so a repeated ID would make the sizes below fall short of 4 * 2000 +
    // 1 = 8001 and 8000.
    std::set<TextureID> ids{first};
    std::set<int> resourceIDs;
    for (int t = 0; t < kThreads; ++t)
    {
        ids.insert(made[t].begin(), made[t].end());
        resourceIDs.insert(resources[t].begin(), resources[t].end());
    }
    EXPECT_EQ(ids.size(), size_t(kThreads * kPerThread + 1));
    EXPECT_EQ(resourceIDs.size(), size_t(kThreads * kPerThread));
    // The set is sorted, so checking the smallest ID shows that they are all positive.
    EXPECT_GT(*resourceIDs.begin(), 0);
}

TEST(GfxDeviceTest, NativeTexturesGoThroughTheTextureIDMap)
{
    RecordingGfxDevice device;
    const TextureID id = device.CreateTextureID();
    // 0 is the answer for an ID that has no native texture registered.
    EXPECT_EQ(device.GetRegisteredNativeTexture(id), 0u);
    device.RegisterNativeTexture(id, 77);
    // Registering the same ID again replaces the earlier entry.
    device.RegisterNativeTexture(id, 78);
    EXPECT_EQ(device.GetRegisteredNativeTexture(id), 78u);
    // The base does not look in the map for this call, so the answer is 0 even though 78 is
    // registered.
    EXPECT_EQ(device.GetNativeTexturePointer(id), 0u);
    EXPECT_EQ(device.CreateExternalTextureFromNative(5), 5u);
}

TEST(GfxDeviceTest, RecordFormsLogOnADeviceThatCannotRecord)
{
    RecordingGfxDevice device;
    LogCapture capture;
    // The base never reads the references.
    alignas(16) const char storage[64] = {};
    const auto& value = reinterpret_cast<const ZudadoDor::ParserValue&>(storage);
    const auto& vector = reinterpret_cast<const ZudadoDor::ParserVector&>(storage);
    device.RecordSetBlendState(nullptr, value, nullptr);
    device.RecordSetMaterial(vector, vector, vector, vector, value, nullptr);
    device.RecordSetColor(vector, nullptr);
    device.RecordEnableFog(1, value, value, value, vector, nullptr);
    // One message for each of the four calls.
    EXPECT_EQ(capture.CountContaining("GfxDevice does not support recording"), 4u);
}

TEST(GfxDeviceTest, ThreadableDeviceRefusesMainThreadShaders)
{
    RecordingGfxDevice device;
    EXPECT_TRUE(device.IsThreadable());
    LogCapture capture;
    ZudadoDor::SubProgram* programs[kShaderTypeCount] = {};
    device.log.Clear();
    device.SetShadersMainThread(programs, nullptr);
    EXPECT_EQ(capture.CountContaining("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead"), 1u);
    // The refusal comes before any device call, so no shader is set.
    EXPECT_TRUE(device.log.calls.empty());
}

TEST(GfxDeviceTest, BaseDefaultsAndForwarding)
{
    RecordingGfxDevice device(kGfxRendererOpenGLES20);
    EXPECT_EQ(device.GetRenderer(), kGfxRendererOpenGLES20);
    EXPECT_EQ(device.GetDefaultRTFormat(), 0);
    EXPECT_EQ(device.GetDefaultHDRRTFormat(), 2);
    EXPECT_EQ(device.SpareTextureQuery(1, 2, 3, 4, 5, 6), std::make_pair(1, 1));
    EXPECT_TRUE(device.HandleInvalidState());
    EXPECT_EQ(device.GetBackBufferDepthFormat(), 0);
    EXPECT_EQ(device.GetActiveRenderTexture(), nullptr);
    EXPECT_FALSE(device.GetInvertProjectionMatrix());

    device.log.Clear();
    device.SetRenderTargetsWithFlags(1, nullptr, nullptr, 2, 3, 0xFF);
    device.PresentFrameWithInfo(nullptr);
    device.BeforePluginEvent();
    // The variants with extra arguments drop them and call the plain form: the 0xFF flags are
    // absent from the logged call. Before a plugin event the base invalidates its state.
    EXPECT_EQ(device.log.calls, (std::vector<std::string>{"SetRenderTargets 1 2 3", "PresentFrame", "InvalidateState"}));

    auto* surface = reinterpret_cast<RenderSurfaceBase*>(0x10);
    device.SetBackBufferColorSurface(surface);
    EXPECT_EQ(device.GetBackBufferColorSurface(), surface);
    // Colour and depth surfaces are stored apart, so setting one leaves the other null.
    EXPECT_EQ(device.GetBackBufferDepthSurface(), nullptr);
}

TEST(GfxDeviceTest, EveryShaderTypeStartsOnTheEmptyBuiltinSet)
{
    RecordingGfxDevice device;
    BuiltinShaderParamIndices program;
    // An index of -1 means the program does not use that parameter, so 3 marks this set as the one
    // in force.
    program.matrices[0].index = 3;
    device.SetBuiltinParamIndices(kShaderVertex, &program);
    EXPECT_EQ(device.GetBuiltinParamIndices(kShaderVertex).matrices[0].index, 3);
    EXPECT_EQ(device.GetBuiltinParamIndices(kShaderFragment).matrices[0].index, -1);
    // Null puts the empty set back, so the getter can return a reference without a check.
    device.SetBuiltinParamIndices(kShaderVertex, nullptr);
    EXPECT_EQ(device.GetBuiltinParamIndices(kShaderVertex).matrices[0].index, -1);
    EXPECT_EQ(device.GetBuiltinParamIndices(kShaderVertex).scale.index, -1);
}

TEST(GfxDeviceTest, MaterialPropertiesAreCopied)
{
    RecordingGfxDevice device;
    MaterialPropertyRecord records[2];
    records[0].name = 7;
    records[1].name = 9;
    // The second record takes four values from position 1 on, so with the single value of the
    // first record the array needs 1 + 4 = 5 entries.
    records[1].offset = 1;
    records[1].columns = 4;
    float values[5] = {1, 2, 3, 4, 5};
    device.SetMaterialProperties(records, 2, values, 5);
    // Changing the caller's arrays after the call would show up below if the device had kept
    // pointers to them.
    records[0].name = 0;
    values[0] = 0;
    ASSERT_EQ(device.GetMaterialProperties().size(), 2u);
    EXPECT_EQ(device.GetMaterialProperties()[0].name, 7);
    EXPECT_EQ(device.GetMaterialPropertyValues()[0], 1.0f);
    EXPECT_EQ(device.GetMaterialPropertyValues().get_memory_label(), kMemDynamicArray);

    // A null array with a count of zero clears the set.
    device.SetMaterialProperties(nullptr, 0, nullptr, 0);
    EXPECT_TRUE(device.GetMaterialProperties().empty());
}

TEST(GfxDeviceTest, LiveVertexBuffersListInCreationOrder)
{
    RecordingGfxDevice device;
    VBO* a = device.CreateVBO();
    VBO* b = device.CreateVBO();
    VBO* c = device.CreateVBO();
    ListElement& head = device.GetLiveVBOList();
    // The list is circular with the head as its fixed point: next is the oldest buffer, prev the
    // newest.
    EXPECT_EQ(head.next, a);
    EXPECT_EQ(head.prev, c);

    // Registering again moves a buffer to the tail.
    device.RegisterVBO(*a);
    EXPECT_EQ(head.next, b);
    EXPECT_EQ(head.prev, a);

    device.log.Clear();
    device.UnloadAllVBOs();
    EXPECT_EQ(device.log.Count("VBO::MarkDeviceBuffersLost"), 3u);
    EXPECT_TRUE(a->HasLostVertexBuffer());

    device.log.Clear();
    device.RecreateAllVBOs();
    // The dynamic buffer is reset last, after the three listed buffers have been rebuilt.
    EXPECT_EQ(device.log.calls.back(), "DynamicVBO::ResetDeviceBuffers");
    EXPECT_EQ(device.log.Count("VBO::RebuildDeviceBuffers"), 3u);

    device.DeleteVBO(b);
    EXPECT_EQ(head.next, c);
    device.UnregisterVBO(*c);
    // Unregistering a buffer that is no longer linked is allowed and leaves its former neighbours
    // as they are.
    device.UnregisterVBO(*c);
    EXPECT_FALSE(c->IsInList());
    EXPECT_EQ(head.next, a);
    EXPECT_EQ(a->next, &head);
    // The device no longer lists c, so the test has to free it.
    delete c;
    device.DeleteVBO(a);
    // An empty list is a head that points to itself, not a null pointer.
    EXPECT_EQ(head.next, &head);
}

TEST(GfxDeviceTest, BuffersOutlivingTheDeviceAreUnlinked)
{
    auto* device = new RecordingGfxDevice;
    VBO* survivor = device->CreateVBO();
    delete device;
    // The device unlinks its buffers when it is destroyed but does not delete them. If this one
    // stayed linked, its neighbours would include a list head in freed memory.
    EXPECT_FALSE(survivor->IsInList());
    delete survivor;
}
} // namespace
