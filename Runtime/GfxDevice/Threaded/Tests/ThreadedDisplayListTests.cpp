// Display lists of the client device: nested calls on the render side's
// queue stack, patched values on both replay paths, the writer's depth
// limit and the client's fog mirror.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceFactory.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandId.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientBuilder.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
// Factory that SetUp registers for the renderer, so the device behind the client is a
// RecordingGfxDevice. The static_cast of GetRealDevice() in SetUp is unchecked and relies on this.
GfxDevice* MakeListTestDevice()
{
    return new (kMemGfxDevice, true, 16, __FILE__, __LINE__) RecordingGfxDevice(kGfxRendererOpenGLES20);
}

class ThreadedDisplayListTest : public testing::Test
{
protected:
    // Puts back the devices, factories and capabilities after the test.
    GraphicsServicesScope services;
    // The services member is constructed before SetUp runs, so it is already in place when the
    // factory and builder are replaced. Both must be installed before CreateGfxDevice, because the
    // two casts below assume the types they produce.
    void SetUp() override
    {
        SetRealGfxDeviceFactory(kGfxRendererOpenGLES20, &MakeListTestDevice);
        InstallGfxDeviceClientBuilder();
        client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, 1 | 16, 1 << 16, nullptr));
        ASSERT_NE(client, nullptr);
        real = static_cast<RecordingGfxDevice*>(client->GetRealDevice());
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the client goes away while
        // the test's factories and devices are still installed. Only the client is deleted here;
        // `real` is borrowed from it.
        DeleteWithLabel(client, kMemGfxDevice);
    }
    // Records one viewport, whose x identifies the list in the device's log, and then the optional
    // nested call. The viewport comes first, so an outer list's number is logged ahead of its
    // callee's. The caller owns one reference to the result and must release it. The checks are
    // EXPECT because gtest's ASSERT macros need a function returning void.
    ThreadedDisplayList* Record(int viewport, ThreadedDisplayList* callee = nullptr)
    {
        EXPECT_TRUE(client->BeginRecording());
        client->SetViewport(viewport, 0, 1, 1);
        if (callee)
            callee->Call(*client);
        ThreadedDisplayList* list = nullptr;
        EXPECT_TRUE(client->EndRecording(&list));
        return list;
    }
    // Keeps the log entries that start with "SetViewport"; rfind with position 0 tests only the
    // start of the string. Call it after FinishRendering, once the queued commands have reached
    // the device.
    std::vector<std::string> Viewports() const
    {
        std::vector<std::string> out;
        for (const std::string& call : real->log.calls)
            if (call.rfind("SetViewport", 0) == 0)
                out.push_back(call);
        return out;
    }
    // A list of one SetWorldMatrix whose matrix is patched from `source`
    // (null: looked up, and not found).
    ThreadedDisplayList* MatrixList(const float* source)
    {
        // One command word, sixteen matrix words and the end marker: 18 words, or 72 bytes. The
        // matrix words stay zero, so a patch that was skipped would give a zero matrix, which
        // matches neither the source nor the identity.
        std::vector<uint32_t> words(1 + 16 + 1, 0);
        words[0] = uint32_t(GfxCommandId::SetWorldMatrix);
        words[17] = uint32_t(GfxCommandId::EndDisplayList);
        GfxPatchInfo patches;
        // The offset is in bytes from the start of the list: 4 steps over the command word to the
        // first matrix element.
        patches.values[GfxPatchInfo::kMatrix].push_back(GfxValuePatch{FastPropertyName(), source, 4});
        const uint8_t noTypes[kShaderTypeCount] = {};
        return new ThreadedDisplayList(words.data(), uint32_t(words.size() * 4), patches, false, noTypes, -1, 1);
    }

    // What the device held before a call: neither a patched value nor the identity.
    static Matrix4x4f StaleMatrix()
    {
        float values[16];
        std::fill(values, values + 16, 9.0f);
        return Matrix4x4f(values);
    }
    // A list of one command with a payload of `payloadWords` words, patched
    // as `patches` says; the words of the payload given start it.
    static ThreadedDisplayList* PatchedList(GfxCommandId id, size_t payloadWords, const GfxPatchInfo& patches,
                                            const std::vector<uint32_t>& payload = {})
    {
        // The payload may be shorter than `payloadWords`, and the rest stays zero, but it must not
        // be longer: the copy is unchecked and would run into the end marker's word and beyond.
        // For example, the texture transform test gives 4 of 20 words and leaves the 16 matrix
        // words zero.
        std::vector<uint32_t> words(1 + payloadWords + 1, 0);
        words[0] = uint32_t(id);
        std::copy(payload.begin(), payload.end(), words.begin() + 1);
        words.back() = uint32_t(GfxCommandId::EndDisplayList);
        const uint8_t noTypes[kShaderTypeCount] = {};
        return new ThreadedDisplayList(words.data(), uint32_t(words.size() * 4), patches, false, noTypes, -1, 1);
    }
    // Calls the list through the queue, or with the device owned here.
    void CallList(ThreadedDisplayList& list, bool direct)
    {
        // Owning the device makes Call play the list on this thread instead of queueing it.
        // Ownership goes back before FinishRendering, so both paths end alike and the log,
        // matrices and reference counts can be read on return.
        if (direct)
            client->AcquireThreadOwnership();
        list.Call(*client);
        if (direct)
            client->ReleaseThreadOwnership();
        client->FinishRendering();
    }

    GfxDeviceClient* client = nullptr;
    // Borrowed from the client; its log and matrices show what was really played.
    RecordingGfxDevice* real = nullptr;
};
} // namespace

TEST_F(ThreadedDisplayListTest, NestedCallReturnsToTheOuterListThenTheMainQueue)
{
    ThreadedDisplayList* inner = Record(1);
    // Issued before recording starts, so it goes to the main queue and must be logged ahead of
    // everything in the outer list.
    client->SetViewport(2, 0, 1, 1);
    ThreadedDisplayList* outer = nullptr;
    ASSERT_TRUE(client->BeginRecording());
    client->SetViewport(3, 0, 1, 1);
    inner->Call(*client);
    client->SetViewport(4, 0, 1, 1);
    ASSERT_TRUE(client->EndRecording(&outer));
    // A list without calls has depth 1, and a call adds one to its callee's depth.
    EXPECT_EQ(outer->GetDepth(), 2);
    outer->Call(*client);
    client->SetViewport(5, 0, 1, 1);
    outer->Call(*client);
    // Queued calls hold references until they are played, so neither the log nor the counts below
    // are settled before this returns.
    client->FinishRendering();
    // 2 and 5 come from the main queue, and each outer call gives 3, 1, 4. The 4 shows the return
    // from the inner list to the outer one, the 5 the return to the main queue. Recording itself
    // plays nothing, so no 1 comes first.
    const std::vector<std::string> expected = {"SetViewport 2 0 1 1", "SetViewport 3 0 1 1", "SetViewport 1 0 1 1",
                                               "SetViewport 4 0 1 1", "SetViewport 5 0 1 1", "SetViewport 3 0 1 1",
                                               "SetViewport 1 0 1 1", "SetViewport 4 0 1 1"};
    EXPECT_EQ(Viewports(), expected);
    EXPECT_FALSE(client->GetWorker()->HasFailed());
    // Each played call gave its reference back.
    EXPECT_EQ(outer->GetRefCount(), 1);
    EXPECT_EQ(inner->GetRefCount(), 2); // the caller's and the outer recording's
    // The last reference to the outer list goes, and destroying it gives back the one its
    // recording took on the inner list: 2 becomes 1.
    outer->Release();
    EXPECT_EQ(inner->GetRefCount(), 1);
    inner->Release();
}

TEST_F(ThreadedDisplayListTest, ReplayedNestedCallsGiveEveryReferenceBack)
{
    for (const bool direct : {false, true})
    {
        SCOPED_TRACE(direct ? "played here" : "played on the render side");
        ThreadedDisplayList* inner = Record(1);
        ThreadedDisplayList* outer = Record(2, inner);
        // Repeating the call makes an imbalance add up: one reference leaked per call would leave
        // the outer count at 4 instead of 1. Each path gets new lists, so its counts start afresh.
        for (int i = 0; i < 3; ++i)
            CallList(*outer, direct);
        EXPECT_FALSE(client->GetWorker()->HasFailed());
        EXPECT_EQ(outer->GetRefCount(), 1);
        EXPECT_EQ(inner->GetRefCount(), 2);
        outer->Release();
        EXPECT_EQ(inner->GetRefCount(), 1);
        inner->Release();
    }
}

TEST_F(ThreadedDisplayListTest, RecordingEndedWithoutAListGivesItsCallsReferencesBack)
{
    ThreadedDisplayList* inner = Record(1);
    ASSERT_TRUE(client->BeginRecording());
    inner->Call(*client);
    inner->Call(*client);
    // The caller's reference plus one for each recorded call, even though both calls name the same
    // list.
    EXPECT_EQ(inner->GetRefCount(), 3);
    // With no place to return a list, nothing remains to own the two recorded references, so
    // ending the recording must drop them itself.
    EXPECT_TRUE(client->EndRecording(nullptr));
    EXPECT_EQ(inner->GetRefCount(), 1);
    inner->Release();
}

TEST_F(ThreadedDisplayListTest, MatrixPatchCarriesItsSourceOrTheIdentity)
{
    float values[16];
    // Values run from 2 to 17, so they differ from the identity and from the zeros recorded in the
    // list.
    for (int i = 0; i < 16; ++i)
        values[i] = float(i + 2);
    Matrix4x4f identity;
    identity.SetIdentity();
    struct Case
    {
        const float* source;
        bool direct;
    };
    for (const Case& c : {Case{nullptr, false}, Case{values, false}, Case{nullptr, true}, Case{values, true}})
    {
        ThreadedDisplayList* list = MatrixList(c.source);
        // Set anew before each call, so a list that never reached the device would leave nines
        // behind and fail the comparison.
        real->SetWorldMatrix(StaleMatrix());
        if (c.direct)
            client->AcquireThreadOwnership();
        list->Call(*client);
        if (c.direct)
            client->ReleaseThreadOwnership();
        client->FinishRendering();
        // Without a source the patch looks up an empty name, finds nothing and falls back to the
        // identity.
        const float* expected = c.source ? values : identity.GetPtr();
        EXPECT_EQ(std::memcmp(real->GetWorldMatrix().GetPtr(), expected, 64), 0) << c.direct << bool(c.source);
        // A stale recording must not show through the next call.
        real->SetWorldMatrix(Matrix4x4f());
        list->Release();
    }
}

TEST_F(ThreadedDisplayListTest, CallsNestedDeeperThanFourLevelsAreRefusedWhenRecorded)
{
    LogCapture log;
    ThreadedDisplayList* lists[4] = {};
    lists[0] = Record(10);
    // Each list calls the one before it, so lists[i] has depth i + 1 and lists[3] sits exactly at
    // the limit.
    for (int i = 1; i < 4; ++i)
        lists[i] = Record(10 + i, lists[i - 1]);
    EXPECT_EQ(lists[3]->GetDepth(), 4);
    // This call would make depth 1 + 4 = 5. Only the call is dropped, with one message; the
    // recording goes on, and its list keeps its viewport and depth 1.
    ThreadedDisplayList* tooDeep = Record(20, lists[3]);
    EXPECT_EQ(log.CountContaining("nest deeper than 4 levels"), 1u) << log.Text();
    EXPECT_EQ(tooDeep->GetDepth(), 1);
    lists[3]->Call(*client);
    tooDeep->Call(*client);
    client->FinishRendering();
    // The chain plays from the outermost list inwards, 13 down to 10. The refused call adds
    // nothing, so 20 stands alone at the end.
    const std::vector<std::string> expected = {"SetViewport 13 0 1 1", "SetViewport 12 0 1 1", "SetViewport 11 0 1 1",
                                               "SetViewport 10 0 1 1", "SetViewport 20 0 1 1"};
    EXPECT_EQ(Viewports(), expected);
    EXPECT_FALSE(client->GetWorker()->HasFailed());
    tooDeep->Release();
    // The innermost list is released first but stays alive through the reference its caller's
    // recording holds, until the release of lists[3] unwinds the chain.
    for (ThreadedDisplayList* list : lists)
        list->Release();
}

TEST_F(ThreadedDisplayListTest, ListRecordedAfterDisablingFogTurnsTheMirrorOff)
{
    ASSERT_TRUE(client->BeginRecording());
    client->DisableFog();
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client->EndRecording(&list));
    // -2 marks a list that turns fog off, whereas an offset of 0 or more points at recorded
    // parameters in the list's fog bytes.
    EXPECT_EQ(list->GetFogOffset(), -2);
    GfxFogParams fog;
    fog.mode = 1;
    // Turns the mirror on after the recording, so the 0 read below can only come from calling the
    // list.
    client->EnableFog(fog);
    EXPECT_EQ(client->GetFogParams().mode, 1);
    list->Call(*client);
    // Checked before FinishRendering: Call updates the mirror on the client itself, without
    // waiting for the render side.
    EXPECT_EQ(client->GetFogParams().mode, 0);
    client->FinishRendering();
    list->Release();
}

TEST_F(ThreadedDisplayListTest, RecordedFogParametersReachTheMirror)
{
    GfxFogParams fog;
    fog.mode = 2;
    fog.density = 0.5f;
    ASSERT_TRUE(client->BeginRecording());
    client->EnableFog(fog);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client->EndRecording(&list));
    ASSERT_EQ(list->GetFogOffset(), 0);
    EXPECT_EQ(list->GetFogBytes().size(), 32u);
    // Clears whatever the mirror held after recording, so mode 2 and density 0.5 must come from
    // the list's own fog bytes.
    client->DisableFog();
    list->Call(*client);
    EXPECT_EQ(client->GetFogParams().mode, 2);
    EXPECT_EQ(client->GetFogParams().density, 0.5f);
    client->FinishRendering();
    list->Release();
}

TEST_F(ThreadedDisplayListTest, PatchWithoutSourceTakesTheGlobalSheetsValueAtEachCall)
{
    ZudadoDor::StartUp();
    const FastPropertyName tint("_ListTestTint");
    GfxPatchInfo patches;
    // A null source means the value is looked up by name when the list is played; offset 4 is the
    // first of the color's four words.
    patches.values[GfxPatchInfo::kVector].push_back(GfxValuePatch{tint, nullptr, 4});
    ThreadedDisplayList* list = PatchedList(GfxCommandId::SetColor, 4, patches);
    for (bool direct : {false, true})
    {
        ZudadoDor::GetGlobalPropertySheet()->SetVector(tint, Vector4f(0.25f, 0.5f, 0.75f, 1));
        CallList(*list, direct);
        EXPECT_EQ(real->log.calls.back(), "FinishRendering");
        EXPECT_NE(std::find(real->log.calls.begin(), real->log.calls.end(), "SetColor 0.25 0.5 0.75 1"),
                  real->log.calls.end())
            << direct;
        // The same list is called again with a new sheet value, so a color kept from the first
        // call would be caught.
        ZudadoDor::GetGlobalPropertySheet()->SetVector(tint, Vector4f(1, 0, 0, 0.5f));
        CallList(*list, direct);
        EXPECT_NE(std::find(real->log.calls.begin(), real->log.calls.end(), "SetColor 1 0 0 0.5"),
                  real->log.calls.end())
            << direct;
        // The second path uses the same two colors; without clearing, it could pass on entries
        // logged by the first.
        real->log.calls.clear();
    }
    list->Release();
    ZudadoDor::ShutDown();
}

// A texture transform's 80 bytes hold a prepared texture: the binding's 16
// bytes, then the matrix. The binding is refreshed except the recorded
// identity-matrix bit and the last two bytes.
TEST_F(ThreadedDisplayListTest, TextureEnvironmentPatchRefreshesBindingAndMatrix)
{
    ZudadoDor::StartUp();
    ZudadoDor::TexEnv env;
    env.SetRawTextureID(55, 1, 1);
    env.SetMipBias(0.5f);
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i) + 0.5f;
    env.SetMatrix(matrix);
    // The upper half holds 0xABCD, which reads back as `padding` and must survive the patch. The
    // low bits and the identity bit stand for recorded flags.
    const uint32_t recordedFlags = PreparedTexture::kIdentityMatrix | 3u | (0xABCDu << 16);
    struct Case
    {
        uint32_t flags;
        bool direct;
    };
    // The last two cases patch one half alone, so the other half must still hold its recorded
    // words.
    for (const Case& c : {Case{3, false}, Case{3, true}, Case{GfxTexEnvPatch::kPatchBinding, false},
                          Case{GfxTexEnvPatch::kPatchMatrix, true}})
    {
        GfxPatchInfo patches;
        patches.texEnvs.push_back(GfxTexEnvPatch{7, FastPropertyName(), &env, 2, 4, c.flags});
        // The four words given are the binding: texture ID 0x11, name 0x22, mip bias 0 and the
        // flags. The 16 matrix words after them are zero, making 20 words, or 80 bytes.
        ThreadedDisplayList* list = PatchedList(GfxCommandId::SetTextureTransform, 20, patches, {0x11, 0x22, 0, recordedFlags});
        CallList(*list, c.direct);
        PreparedTexture played;
        // Patching writes into the list's own bytes, so the result can be read there after the
        // call; the 4 skips the command word.
        std::memcpy(&played, list->GetBytes() + 4, sizeof played);
        PreparedTexture fresh;
        env.PrepareTextureBinding(7, fresh);
        const bool binding = c.flags & GfxTexEnvPatch::kPatchBinding;
        EXPECT_EQ(played.textureID, binding ? fresh.textureID : 0x11u) << c.flags << c.direct;
        EXPECT_EQ(played.name, binding ? 7 : 0x22);
        EXPECT_EQ(played.mipBias, binding ? 0.5f : 0.0f);
        // The identity bit is masked out because it keeps its recorded state while the other flags
        // are refreshed; it is checked separately below.
        EXPECT_EQ(played.flags & ~PreparedTexture::kIdentityMatrix, binding ? fresh.flags & ~PreparedTexture::kIdentityMatrix : 3);
        EXPECT_TRUE(played.IsIdentityMatrix()); // recorded set, fresh clear
        EXPECT_EQ(played.padding, 0xABCD);
        const bool patchedMatrix = c.flags & GfxTexEnvPatch::kPatchMatrix;
        // Element 5 of the source matrix is 5 + 0.5; unpatched, it keeps the recorded zero.
        EXPECT_EQ(played.matrix.GetPtr()[5], patchedMatrix ? 5.5f : 0.0f);
        list->Release();
    }
    EXPECT_FALSE(client->GetWorker()->HasFailed());
    ZudadoDor::ShutDown();
}

TEST_F(ThreadedDisplayListTest, MatrixLookedUpByNameNeedsSixteenFloats)
{
    ZudadoDor::StartUp();
    float values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = float(i) * 2;
    Matrix4x4f identity;
    identity.SetIdentity();
    struct Case
    {
        const char* name;
        int stored; // floats in the global sheet; 0: none
    };
    // Only the full array is used. The short one is found but has 4 floats, and copying a matrix
    // from it would read 12 floats past its end, so it gives the identity just as the missing name
    // does.
    for (const Case& c : {Case{"_ListTestFull", 16}, Case{"_ListTestShort", 4}, Case{"_ListTestMissing", 0}})
    {
        const FastPropertyName name(c.name);
        if (c.stored > 0)
            ZudadoDor::GetGlobalPropertySheet()->SetFloatArray(name, c.stored, values);
        GfxPatchInfo patches;
        patches.values[GfxPatchInfo::kMatrix].push_back(GfxValuePatch{name, nullptr, 4});
        ThreadedDisplayList* list = PatchedList(GfxCommandId::SetWorldMatrix, 16, patches);
        real->SetWorldMatrix(StaleMatrix());
        CallList(*list, false);
        const float* expected = c.stored == 16 ? values : identity.GetPtr();
        EXPECT_EQ(std::memcmp(real->GetWorldMatrix().GetPtr(), expected, 64), 0) << c.name;
        list->Release();
    }
    ZudadoDor::ShutDown();
}
