// A pass applied again after a write must send the program the values a
// fresh pass sends: the values a parameter set keeps between applies must
// never outlive a write into anything they were made from.
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Testing/FakeTexEnvTexture.h"
#include "Runtime/ZudadoDor/Program.h"
#include "Runtime/ZudadoDor/ShaderState.h"
#include "Runtime/ZudadoDor/SubProgram.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <vector>

using namespace ZudadoDor;

namespace
{
using KeptValuesTexture = FakeTexEnvTexture;

constexpr int kKeptKeyword = 3;
// Variant 1 (keyword 3 on) reads fewer values than variant 0.
const char* const kKeptSources[2] = {"vec:2 flt:1 mat:1 tex:1 tex0st light0", "vec:1 mat:1"};

// The first variant is filed under no keywords and the second under keyword 3, so toggling that
// keyword switches variants between two applies. The caller receives a reference and has to
// release it.
Program* MakeKeptProgram()
{
    Program* program = new Program(2, kProgramVertex);
    ShaderErrors errors;
    program->AddSubProgram(new SubProgram(kKeptSources[0], errors), 0, 0);
    ShaderKeywordSet keyword;
    keyword.Enable(kKeptKeyword);
    program->AddSubProgram(new SubProgram(kKeptSources[1], errors), keyword.words[0], keyword.words[1]);
    return program;
}

std::unique_ptr<ShaderState> MakeKeptState()
{
    auto state = std::make_unique<ShaderState>();
    Program* program = MakeKeptProgram();
    state->SetProgram(kProgramVertex, program);
    // Gives up the reference from creation; from here on the state's own keeps the program alive.
    program->Release();
    state->PrepareStateObjects(0, nullptr);
    return state;
}

// Made per use: shutting down empties the name registry.
FastPropertyName Tex0() { return FastPropertyName("_Tex0"); }

// Built-in values are addressed by the masked index, without the bits outside kIndexMask.
int LightColorIndex() { return FastPropertyName("ruvov_LightColor0").index & FastPropertyName::kIndexMask; }

// The sheet lives in storage of its own so that a case can destroy it and
// make another at the same address.
struct KeptValuesRig
{
    KeptValuesRig()
    {
        StartUp();
        // Must be on before the first apply: otherwise the device stores no bytes, and the tests
        // would compare empty vectors and find them equal.
        device.keepPreparedValues = true;
        sheet = new (storage) PropertySheet;
        Fill(*sheet, 1);
        // Fill writes neither _Vec1 nor the light colour, so the program has to take them from the
        // global sheet and from the device's built-in values. The cases that write to those two
        // places depend on this.
        GetGlobalPropertySheet()->SetVector(FastPropertyName("_Vec1"), {5, 6, 7, 8});
        device.GetBuiltinParamValues().SetVectorParam(LightColorIndex(), {0.5f, 0.25f, 0, 1});
        state = MakeKeptState();
    }
    ~KeptValuesRig()
    {
        // The keyword set is global and outlives the rig; left enabled, it would put the next case
        // on variant 1.
        GetGlobalShaderKeywordSet().Disable(kKeptKeyword);
        // Reset by hand, because members are destroyed only after this body, and the state's
        // subprograms have to go before ShutDown and while the device is still current.
        state.reset();
        sheet->~PropertySheet();
        ShutDown();
    }
    // Without the texture no built-in value is written.
    void Fill(PropertySheet& target, float base, bool withTexture = true)
    {
        // The base moves the first component, the float and the matrix: 1 gives 1, 1.5 and 1 to
        // 16, while 20 gives 20, 20.5 and 20 to 35. Two fills with different bases therefore send
        // different bytes.
        target.SetVector(FastPropertyName("_Vec0"), {base, 2, 3, 4});
        target.SetFloat(FastPropertyName("_Flt0"), base + 0.5f);
        float matrix[16] = {};
        for (int i = 0; i < 16; ++i)
            matrix[i] = base + i;
        target.SetFloatArray(FastPropertyName("_Mat0"), 16, matrix);
        if (withTexture)
            target.SetTexture(Tex0(), &texture);
    }
    std::vector<uint8_t> Apply(ShaderState& which, const PropertySheet* with)
    {
        which.Apply(0, with, nullptr);
        // Returned by value, since the next apply on this device overwrites the stored bytes.
        return device.preparedValues[kProgramVertex];
    }
    // A new state has new subprograms and so new parameter sets with nothing kept from earlier
    // applies. Its bytes are the reference the others are compared with.
    std::vector<uint8_t> ApplyFresh(const PropertySheet* with)
    {
        std::unique_ptr<ShaderState> fresh = MakeKeptState();
        return Apply(*fresh, with);
    }

    ShaderTestDevice device;
    KeptValuesTexture texture{7};
    KeptValuesTexture otherTexture{9};
    // Raw bytes, so no sheet is constructed or destroyed here automatically: whoever replaces the
    // sheet must call its destructor before the placement new.
    alignas(PropertySheet) unsigned char storage[sizeof(PropertySheet)];
    PropertySheet* sheet = nullptr;
    std::unique_ptr<ShaderState> state;
};

struct KeptWriteCase
{
    const char* what;
    std::function<void(KeptValuesRig&)> write;
};


// Each entry changes a value by a different route, starting from a rig filled with base 1. A new
// entry has to write something that differs from that fill, as 9 differs from 1.5 for _Flt0,
// because the test also expects the sent bytes to change.
const KeptWriteCase kKeptWriteCases[] = {
    {"SetFloat in place", [](KeptValuesRig& r) { r.sheet->SetFloat(FastPropertyName("_Flt0"), 9); }},
    {"SetVector in place", [](KeptValuesRig& r) { r.sheet->SetVector(FastPropertyName("_Vec0"), {9, 8, 7, 6}); }},
    {"SetVectorComponent", [](KeptValuesRig& r) { r.sheet->SetVectorComponent(FastPropertyName("_Vec0"), 2, 11); }},
    {"SetFloatArray of the same length",
     [](KeptValuesRig& r) {
         // As many values as Fill wrote, so neither the name nor the length gives the change away.
         const float matrix[16] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};
         r.sheet->SetFloatArray(FastPropertyName("_Mat0"), 16, matrix);
     }},
    {"SetTextureScale", [](KeptValuesRig& r) { r.sheet->SetTextureScale(Tex0(), 2, 4); }},
    {"SetTextureOffset", [](KeptValuesRig& r) { r.sheet->SetTextureOffset(Tex0(), 0.5f, 0.25f); }},
    {"SetTextureScaleOffsetComponent", [](KeptValuesRig& r) { r.sheet->SetTextureScaleOffsetComponent(Tex0(), 3, 2); }},
    {"SetTextureWithScaleOffset",
     [](KeptValuesRig& r) { r.sheet->SetTextureWithScaleOffset(Tex0(), &r.otherTexture, 2, 3, 0.5f, 0.5f); }},
    {"SetTexture another texture", [](KeptValuesRig& r) { r.sheet->SetTexture(Tex0(), &r.otherTexture); }},
    {"SetTextureID", [](KeptValuesRig& r) { r.sheet->SetTextureID(Tex0(), 12, 16, 8, 0.0625f, 0.125f, 0.5f, 2); }},
    {"the environment's UV scale through its pointer", [](KeptValuesRig& r) { r.sheet->GetTexEnv(Tex0())->SetUVScale(3, 5); }},
    {"the environment's mip bias through its pointer", [](KeptValuesRig& r) { r.sheet->GetTexEnv(Tex0())->SetMipBias(-2); }},
    {"the environment's matrix through its pointer",
     [](KeptValuesRig& r) {
         float matrix[16] = {};
         matrix[0] = matrix[5] = matrix[10] = matrix[15] = 2;
         r.sheet->GetTexEnv(Tex0())->SetMatrix(matrix);
     }},
    {"the texture's UV scale, pushed to its users",
     [](KeptValuesRig& r) {
         // No call is made on the sheet; the change has to reach it from the texture.
         r.texture.uvScale[0] = 0.5f;
         r.texture.NotifyUVScaleChanged();
     }},
    {"the entry's scale-offset vector through GetOrCreateTexEnv",
     [](KeptValuesRig& r) { r.sheet->GetOrCreateTexEnv(Tex0()).scaleOffset->x = 13; }},
    {"the global sheet", [](KeptValuesRig&) { GetGlobalPropertySheet()->SetVector(FastPropertyName("_Vec1"), {1, 1, 1, 1}); }},
    {"a built-in value",
     [](KeptValuesRig& r) { r.device.GetBuiltinParamValues().SetVectorParam(LightColorIndex(), {1, 0, 1, 0}); }},
    {"another keyword set", [](KeptValuesRig&) { GetGlobalShaderKeywordSet().Enable(kKeptKeyword); }},
    {"a new program",
     [](KeptValuesRig& r) {
         Program* program = MakeKeptProgram();
         r.state->SetProgram(kProgramVertex, program);
         program->Release();
         // The new program is built from the same sources and would send the same bytes for an
         // unchanged sheet, so this write makes the difference the test expects.
         r.sheet->SetVector(FastPropertyName("_Vec0"), {4, 4, 4, 4});
     }},
    {"another sheet made at the same address",
     [](KeptValuesRig& r) {
         // The pointer passed to Apply stays the same, so the address alone cannot tell the two
         // sheets apart.
         r.sheet->~PropertySheet();
         r.sheet = new (r.storage) PropertySheet;
         r.Fill(*r.sheet, 20);
     }},
};
} // namespace

TEST(KeptPreparedValues, AnApplyAfterEachKindOfWriteSendsWhatAFreshApplySends)
{
    for (const KeptWriteCase& test : kKeptWriteCases)
    {
        KeptValuesRig rig;
        // The first apply gives the parameter set something to keep, so that the write below meets
        // kept values and not an empty set.
        rig.Apply(*rig.state, rig.sheet);
        const std::vector<uint8_t> before = rig.Apply(*rig.state, rig.sheet); // from what the set keeps
        test.write(rig);
        const std::vector<uint8_t> sent = rig.Apply(*rig.state, rig.sheet);
        // The first check catches stale bytes. The second catches a write without effect, for
        // which the first would pass even if kept values were never refreshed.
        EXPECT_EQ(sent, rig.ApplyFresh(rig.sheet)) << test.what;
        EXPECT_NE(sent, before) << test.what << ": the write should change what is sent";
    }
}

TEST(KeptPreparedValues, AlternatingSheetsEachGetTheirOwnValues)
{
    KeptValuesRig rig;
    // The copy differs from the rig's sheet in _Vec0 only, so a mix-up between the two shows in
    // that vector.
    PropertySheet copy(*rig.sheet);
    copy.SetVector(FastPropertyName("_Vec0"), {-1, -2, -3, -4});
    // From the second round on, each sheet comes back after the others have been applied through
    // the same parameter set.
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_EQ(rig.Apply(*rig.state, rig.sheet), rig.ApplyFresh(rig.sheet)) << round;
        EXPECT_EQ(rig.Apply(*rig.state, &copy), rig.ApplyFresh(&copy)) << round;
        // Applying without a sheet must not pick up values kept from the copy applied just before.
        EXPECT_EQ(rig.Apply(*rig.state, nullptr), rig.ApplyFresh(nullptr)) << round;
    }
}

// A variant without textures keeps its whole buffer: a sheet made at the
// same address with as many writes must still be told apart.
TEST(KeptPreparedValues, AValuesOnlyVariantTellsASheetMadeAtTheSameAddressApart)
{
    KeptValuesRig rig;
    GetGlobalShaderKeywordSet().Enable(kKeptKeyword);
    // The rig's own sheet was filled with a texture, so it is replaced first. Both sheets compared
    // below then have the same three writes behind them.
    rig.sheet->~PropertySheet();
    rig.sheet = new (rig.storage) PropertySheet;
    rig.Fill(*rig.sheet, 1, false);
    rig.Apply(*rig.state, rig.sheet);
    const std::vector<uint8_t> before = rig.Apply(*rig.state, rig.sheet);
    rig.sheet->~PropertySheet();
    rig.sheet = new (rig.storage) PropertySheet;
    // The same three writes as before with base 20 instead of 1, so only the values differ, not
    // the address or the number of writes.
    rig.Fill(*rig.sheet, 20, false);
    const std::vector<uint8_t> sent = rig.Apply(*rig.state, rig.sheet);
    EXPECT_EQ(sent, rig.ApplyFresh(rig.sheet));
    EXPECT_NE(sent, before);
}
