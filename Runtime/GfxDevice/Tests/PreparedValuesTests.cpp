/*
 * Checks how shader parameters are resolved into one flat byte buffer, and which of the written
 * values are also noted as patches. A value can come from the sheet passed in, from the global
 * sheet or from the current device's built-in store, and a default is written when none of them
 * has it. The tests fill these sources, run the preparation and read the bytes back with a moving
 * cursor, with patch offsets counted from the start of the buffer. The last test prepares twice
 * with one parameter list and compares the bytes with those of a new list.
 */
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnvTexture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace ZudadoDor;

namespace
{
// A texture with no GPU object behind it. The ID and dimension come from the constructor, so a
// test can recognise them in the prepared bytes; the mip bias of 0.5 differs from the other
// constants, which lets a test see that it was carried over.
class FixedTexture : public TexEnvTexture
{
public:
    FixedTexture(TextureID id, int dimension) : m_ID(id), m_Dimension(dimension) {}
    ~FixedTexture() override = default;
    TextureID GetTextureID() const override { return m_ID; }
    int GetDimension() const override { return m_Dimension; }
    float GetMipBias() const override { return 0.5f; }
    float GetUVScaleX() const override { return 1; }
    float GetUVScaleY() const override { return 1; }
    float GetTexelSizeX() const override { return 1; }
    float GetTexelSizeY() const override { return 1; }
    int GetGLWidth() const override { return 1; }
    int GetGLHeight() const override { return 1; }

private:
    TextureID m_ID;
    int m_Dimension;
};

// GoogleTest builds a new fixture object for each test, so the device and its built-in store start
// afresh every time. The global sheet is not a member and is renewed through StartUp and ShutDown
// instead.
class PreparedValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartUp();
        SetGfxDevice(&device);
        sheet = new PropertySheet;
    }
    void TearDown() override
    {
        // Undoes SetUp backwards. The sheet is released while the globals are still running, and
        // the device is unset before the member itself is destroyed, so the global pointer never
        // outlives it.
        sheet->Release();
        SetGfxDevice(nullptr);
        ShutDown();
    }

    // Returns a reference into the device's own store, so an assignment to the result changes the
    // built-in at once, with no further call. The name must be a known built-in vector: a failed
    // expectation is reported but does not stop the function.
    Vector4f& BuiltinVector(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinVectorParamIndex(name, &index));
        return device.GetBuiltinParamValues().GetWritableVectorParam(index);
    }

    // Copies the bytes out instead of casting the pointer, because values follow each other
    // without regard to the alignment of T. The cursor is taken by reference and moves on by
    // sizeof(T), so reads must be made in the order in which the buffer was written.
    template <class T> static T Read(const uint8_t*& cursor)
    {
        T value;
        std::memcpy(&value, cursor, sizeof(T));
        cursor += sizeof(T);
        return value;
    }

    RecordingGfxDevice device;
    PropertySheet* sheet = nullptr;
};
} // namespace

TEST_F(PreparedValuesTest, CurrentDeviceStoreAnswersBuiltinNames)
{
    BuiltinVector("_Time") = {1, 2, 3, 4};
    PropertySource source;
    EXPECT_EQ(*LookupVector(sheet, FastPropertyName("_Time"), source), (Vector4f{1, 2, 3, 4}));
    EXPECT_EQ(source, kSourceBuiltin);
    for (int i = 0; i < kShaderTexEnvBuiltinCount; ++i)
    {
        // Built-in texture slots that nobody has set must still be readable: no fixed dimension,
        // texture ID 0 and an identity matrix.
        const TexEnv& texEnv = device.GetBuiltinParamValues().GetTexEnvParam(i);
        EXPECT_EQ(texEnv.GetDeclaredDimension(), kTexDimAny);
        EXPECT_EQ(texEnv.GetAssignedTextureID(), 0);
        EXPECT_TRUE(texEnv.IsIdentityMatrix());
    }
    {
        // The second device brings its own store, in which _Time is still zero, so the lookup has
        // to follow the current device and not the one written to above. It is destroyed at the
        // end of this block while it is still current.
        RecordingGfxDevice other;
        SetGfxDevice(&other);
        EXPECT_EQ(*LookupVector(sheet, FastPropertyName("_Time"), source), Vector4f{});
    }
    // The destroyed device's store is no longer read.
    EXPECT_EQ(GetBuiltinShaderValueTables(), nullptr);
    // After the inner device is gone no store is current, so the fixture's device is put back
    // before TearDown runs.
    SetGfxDevice(&device);
}

TEST_F(PreparedValuesTest, PrepareValuesWritesEveryParameterInListOrder)
{
    FixedTexture mainTex(50, kTexDim2D), globalTex(51, kTexDim2D);
    sheet->SetVector(FastPropertyName("_Color"), {1, 0, 0, 1});
    // These two live only on the global sheet, while _Color and _MainTex live on the sheet that is
    // passed in. That difference decides below which values get a patch.
    GetGlobalPropertySheet()->SetFloat(FastPropertyName("_Gloss"), 0.25f);
    GetGlobalPropertySheet()->SetTexture(FastPropertyName("_GlobalTex"), &globalTex);
    sheet->SetTexture(FastPropertyName("_MainTex"), &mainTex);
    BuiltinVector("_Time") = {9, 8, 7, 6};

    GpuProgramParameters params;
    params.AddVectorParam(0, 0, 4, "_Color", -1, nullptr);
    params.AddVectorParam(1, 0, 1, "_Gloss", -1, nullptr);
    // Neither sheet holds _Absent, so this parameter shows what is written for a matrix that
    // cannot be found.
    params.AddMatrixParam(2, 0, "_Absent", 4, 4, -1, nullptr);
    params.AddVectorParam(3, 0, 4, "_Time", -1, nullptr);
    params.AddTextureParam(0, 0, "_MainTex", kTexDim2D, nullptr);
    params.AddTextureParam(1, 1, "_GlobalTex", kTexDim2D, nullptr);
    params.AddTextureParam(2, 2, "_NoSuchTex", kTexDim2D, nullptr);
    params.AddBufferParam(0, "_Buffer", nullptr);

    // The 16 spare bytes are not part of the expected size: the returned end pointer has to stop
    // at GetValuesSize, not at the end of the vector.
    std::vector<uint8_t> buffer(params.GetValuesSize() + 16);
    GfxPatchInfo patches;
    bool missing = false;
    // The buffer is passed twice, as the place to write to and as the base for patch offsets, so
    // the offsets below count from its first byte.
    uint8_t* end = params.PrepareValues(sheet, buffer.data(), buffer.data(), &patches, &missing);
    ASSERT_EQ(end - buffer.data(), params.GetValuesSize());
    EXPECT_TRUE(missing);

    // Value parameters come sorted by name.
    const uint8_t* cursor = buffer.data();
    for (const auto& parameter : params.GetValueParams())
    {
        const int offset = static_cast<int>(cursor - buffer.data());
        // _Absent is the only parameter with more than one row. It takes 68 bytes, an element
        // count of 16 followed by 16 floats, where the others take 16 bytes each.
        if (parameter.rowCount > 1)
        {
            EXPECT_EQ(Read<int>(cursor), 16);
            const Matrix4x4f identity;
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(Read<float>(cursor), identity[i]);
            ASSERT_EQ(patches.values[GfxPatchInfo::kMatrix].size(), 1u);
            // No source has the matrix, so the patch carries a null source, yet it is still
            // recorded. Its offset skips the four bytes of the count and points at the first
            // float.
            EXPECT_EQ(patches.values[GfxPatchInfo::kMatrix][0].source, nullptr);
            EXPECT_EQ(patches.values[GfxPatchInfo::kMatrix][0].offset, offset + 4);
            continue;
        }
        const Vector4f value = Read<Vector4f>(cursor);
        if (parameter.name == FastPropertyName("_Color"))
            EXPECT_EQ(value, (Vector4f{1, 0, 0, 1}));
        else if (parameter.name == FastPropertyName("_Gloss"))
        {
            // A single float still fills a whole four-component slot, with zeros after it. Its
            // patch is filed under floats and points at the value inside the global sheet, not at
            // a copy.
            EXPECT_EQ(value, (Vector4f{0.25f, 0, 0, 0}));
            ASSERT_EQ(patches.values[GfxPatchInfo::kFloat].size(), 1u);
            EXPECT_EQ(patches.values[GfxPatchInfo::kFloat][0].offset, offset);
            EXPECT_EQ(patches.values[GfxPatchInfo::kFloat][0].source,
                      GetGlobalPropertySheet()->GetFloat(FastPropertyName("_Gloss")));
        }
        else
        {
            EXPECT_EQ(value, (Vector4f{9, 8, 7, 6}));
            ASSERT_EQ(patches.values[GfxPatchInfo::kVector].size(), 1u); // only the built-in
            // _Color is a vector too, but it was found on the sheet passed in and so leaves no
            // patch; a second entry here would mean that it had been treated as changeable.
            EXPECT_EQ(patches.values[GfxPatchInfo::kVector][0].offset, offset);
        }
    }
    // The textures follow in the order they were added. The one that was not found still takes a
    // full entry, with ID 0 and the dimension the parameter declared.
    const TextureID expectedIDs[3] = {50, 51, 0};
    for (int i = 0; i < 3; ++i)
    {
        const PreparedTexture texture = Read<PreparedTexture>(cursor);
        EXPECT_EQ(texture.textureID, expectedIDs[i]) << i;
        EXPECT_EQ(texture.GetDimension(), kTexDim2D) << i;
    }
    // Only the global texture is patched: the own one is fixed, the missing one
    // is reported through the flag.
    ASSERT_EQ(patches.texEnvs.size(), 1u);
    EXPECT_EQ(patches.texEnvs[0].flags, static_cast<uint32_t>(GfxTexEnvPatch::kPatchBinding));
    // Counted from the end: four bytes after the textures, then two entries of 80 bytes, the
    // missing texture and the global one. Here the values take 3 * 16 + 68 = 116 bytes and the
    // whole buffer 116 + 3 * 80 + 4 = 360, so the offset is 360 - 4 - 160 = 196.
    EXPECT_EQ(patches.texEnvs[0].offset, params.GetValuesSize() - 4 - 2 * 80);
    EXPECT_EQ(patches.texEnvs[0].texEnv, GetGlobalPropertySheet()->GetTexEnv(FastPropertyName("_GlobalTex")));
    // The last four bytes come after the textures and read zero, as _Buffer was never set.
    EXPECT_EQ(Read<uint32_t>(cursor), 0u);

    // Reset must empty both kinds of lists, or a reused object would carry patches with offsets
    // into an earlier buffer.
    patches.Reset();
    EXPECT_TRUE(patches.texEnvs.empty());
    EXPECT_TRUE(patches.values[GfxPatchInfo::kFloat].empty());
}

TEST_F(PreparedValuesTest, PrepareValuesWithoutPatchInfoLeavesTheMissingFlag)
{
    GpuProgramParameters params;
    params.AddTextureParam(0, 0, "_NoSuchTex", kTexDim2D, nullptr);
    std::vector<uint8_t> buffer(params.GetValuesSize());
    bool missing = false;
    // With no patch info the missing flag is not touched, even though _NoSuchTex exists nowhere. A
    // caller that wants the flag has to pass both.
    params.PrepareValues(sheet, buffer.data(), buffer.data(), nullptr, &missing);
    EXPECT_FALSE(missing);
}

TEST_F(PreparedValuesTest, RecordedValuesArePatchedUnlessOwnOrLiteral)
{
    sheet->SetFloat(FastPropertyName("_Own"), 1);
    GetGlobalPropertySheet()->SetFloat(FastPropertyName("_Global"), 2);
    // Each row gives the value to record, the float expected in the buffer and the number of
    // patches. Literals and values on the passed sheet are final; a global value is written and
    // patched, and an absent one is written as 0 and patched as well.
    const struct
    {
        ParserValue value;
        float written;
        size_t patches;
    } cases[] = {
        {{5, FastPropertyName()}, 5, 0},
        {{0, FastPropertyName("_Own")}, 1, 0},
        {{0, FastPropertyName("_Global")}, 2, 1},
        {{0, FastPropertyName("_Absent")}, 0, 1},
    };
    for (const auto& c : cases)
    {
        GfxPatchInfo patches;
        // The value goes into the second float while the first is the base, so a correct patch
        // offset is 4 and cannot be confused with a default of 0.
        float slot[2] = {-1, -1};
        RecordFloatValue(patches, c.value, &slot[1], reinterpret_cast<const uint8_t*>(slot), sheet);
        EXPECT_EQ(slot[1], c.written) << c.value.name.index;
        ASSERT_EQ(patches.values[GfxPatchInfo::kFloat].size(), c.patches) << c.value.name.index;
        if (c.patches)
        {
            EXPECT_EQ(patches.values[GfxPatchInfo::kFloat][0].offset, 4);
        }
    }

    // A vector without its own name is four patchable floats.
    GfxPatchInfo patches;
    float out[4];
    // The four components come first and the vector's own name last. With that name empty each
    // component is resolved alone: literal 7, global 2, own 1, literal 3. Only the global one can
    // change, so there is a single patch, at byte 4.
    ParserVector components{{7, FastPropertyName()}, {0, FastPropertyName("_Global")}, {0, FastPropertyName("_Own")}, {3, FastPropertyName()}, FastPropertyName()};
    RecordVectorValue(patches, components, out, reinterpret_cast<const uint8_t*>(out), sheet);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 1);
    EXPECT_EQ(out[3], 3);
    ASSERT_EQ(patches.values[GfxPatchInfo::kFloat].size(), 1u);
    EXPECT_EQ(patches.values[GfxPatchInfo::kFloat][0].offset, 4);

    BuiltinVector("_Time") = {1, 1, 1, 1};
    ParserVector named;
    // With a name of its own the vector is looked up as a whole, and the components are not used.
    // The result overwrites the 3 left in out[3], and the one patch is filed under vectors because
    // the value is a built-in.
    named.name = FastPropertyName("_Time");
    RecordVectorValue(patches, named, out, reinterpret_cast<const uint8_t*>(out), sheet);
    EXPECT_EQ(out[3], 1);
    EXPECT_EQ(patches.values[GfxPatchInfo::kVector].size(), 1u);
}

TEST_F(PreparedValuesTest, TexturePatchFlagsMatrixPropertiesFromOtherSources)
{
    FixedTexture texture(60, kTexDim2D);
    // The texture is always on the passed sheet, so its binding never needs a patch. A flag in the
    // cases below can therefore come only from the matrix name.
    sheet->SetTexture(FastPropertyName("_Own"), &texture);
    float matrix[16] = {};
    GetGlobalPropertySheet()->SetFloatArray(FastPropertyName("_GlobalMatrix"), 16, matrix);
    sheet->SetFloatArray(FastPropertyName("_OwnMatrix"), 16, matrix);

    const struct
    {
        const char* matrixName;
        uint32_t flags;
    } cases[] = {{nullptr, 0}, {"_OwnMatrix", 0}, {"_GlobalMatrix", GfxTexEnvPatch::kPatchMatrix},
                 {"_AbsentMatrix", GfxTexEnvPatch::kPatchMatrix}};
    for (const auto& c : cases)
    {
        GfxPatchInfo patches;
        PreparedTexture prepared;
        // A null name stands for a texture without a matrix property, which must give no patch. A
        // name found on no sheet does give one, just like a name on the global sheet.
        const FastPropertyName matrixName(c.matrixName);
        EXPECT_TRUE(PrepareTexturePatch(patches, FastPropertyName("_Own"), matrixName, kTexDim2D, prepared,
                                        reinterpret_cast<const uint8_t*>(&prepared), sheet));
        EXPECT_EQ(prepared.textureID, 60);
        EXPECT_EQ(prepared.mipBias, 0.5f);
        ASSERT_EQ(patches.texEnvs.size(), c.flags ? 1u : 0u) << (c.matrixName ? c.matrixName : "-");
        if (c.flags)
        {
            EXPECT_EQ(patches.texEnvs[0].flags, c.flags);
            EXPECT_EQ(patches.texEnvs[0].matrixName, matrixName);
        }
    }
}

TEST_F(PreparedValuesTest, ApplyPreparedTextureSetsTheTransformForTheFirstEightUnits)
{
    PreparedTexture texture;
    texture.textureID = 70;
    texture.mipBias = 1.5f;
    // One word packs the dimension, the texgen mode 2 and the identity bit. The mode and the bit
    // come back as the last two numbers of the logged SetTextureTransform call.
    texture.flags = kTexDimCube | (2 << PreparedTexture::kTexGenShift) | PreparedTexture::kIdentityMatrix;
    device.log.Clear();
    ApplyPreparedTexture(3, 4, texture);
    // Unit 8 is the first one past the eight that have a transform, so only the texture itself is
    // set and the log ends after that call.
    ApplyPreparedTexture(8, 0, texture);
    EXPECT_EQ(device.log.calls, (std::vector<std::string>{"SetTexture 2 3 4 70 4 1.5", "SetTextureTransform 3 4 2 1",
                                                          "SetTexture 2 8 0 70 4 1.5"}));
}

namespace
{
// Fills both the kept and the fresh list, which must have the same layout for their buffers to be
// comparable byte by byte. Before a case makes its change, the names cover a value on the sheet,
// one on the global sheet, one found nowhere and a built-in.
void AddKeptParams(GpuProgramParameters& params)
{
    params.AddVectorParam(0, 0, 4, "_InSheet", -1, nullptr);
    params.AddVectorParam(1, 0, 4, "_InGlobal", -1, nullptr);
    params.AddVectorParam(2, 0, 4, "_Nowhere", -1, nullptr);
    params.AddVectorParam(3, 0, 1, "_Float", -1, nullptr);
    params.AddVectorParam(4, 0, 4, "_Time", -1, nullptr);
    params.AddVectorParam(5, 0, 4, "_Later_ST", -1, nullptr);
    params.AddMatrixParam(6, 0, "_Matrix", 4, 4, -1, nullptr);
    params.AddTextureParam(0, 0, "_Own", kTexDim2D, nullptr);
    params.AddTextureParam(1, 1, "_Later", kTexDim2D, nullptr);
}
} // namespace

// A preparation kept from the last call must write what a fresh one writes
// after each change between the calls: values overwritten in place, values
// added to the sheet or the global sheet in front of what answered before,
// arrays that move or shrink, textures that stop qualifying or appear, the
// device's built-ins, and another sheet.
TEST_F(PreparedValuesTest, AKeptPreparationFollowsEveryChangeBetweenCalls)
{
    FixedTexture own(60, kTexDim2D), later(61, kTexDim2D);
    float matrix[20];
    for (int i = 0; i < 20; ++i)
        matrix[i] = float(i) * 0.5f;
    // The change is a plain function pointer, so the lambdas cannot capture anything and receive
    // all they may alter as arguments. It runs between the two preparations; otherSheet makes the
    // second one use a copy of the first sheet.
    struct Case
    {
        const char* name;
        void (*change)(PropertySheet& sheet, PropertySheet& global, FixedTexture& later, Vector4f& time);
        bool otherSheet;
    };
    const Case cases[] = {
        {"nothing", [](PropertySheet&, PropertySheet&, FixedTexture&, Vector4f&) {}, false},
        {"overwritten in place",
         [](PropertySheet& s, PropertySheet&, FixedTexture&, Vector4f&) { s.SetVector(FastPropertyName("_InSheet"), {7, 7, 7, 7}); },
         false},
        {"sheet shadows global",
         [](PropertySheet& s, PropertySheet&, FixedTexture&, Vector4f&) { s.SetVector(FastPropertyName("_InGlobal"), {5, 0, 0, 0}); },
         false},
        {"global fills a default",
         [](PropertySheet&, PropertySheet& g, FixedTexture&, Vector4f&) { g.SetVector(FastPropertyName("_Nowhere"), {4, 4, 0, 0}); },
         false},
        {"float added", [](PropertySheet& s, PropertySheet&, FixedTexture&, Vector4f&) { s.SetFloat(FastPropertyName("_Float"), 3); },
         false},
        {"component of a missing vector",
         [](PropertySheet& s, PropertySheet&, FixedTexture&, Vector4f&) { s.SetVectorComponent(FastPropertyName("_Nowhere"), 2, 9); },
         false},
        {"array grows and moves",
         [](PropertySheet& s, PropertySheet&, FixedTexture&, Vector4f&) {
             // Twenty floats no longer fit where sixteen were stored. An address remembered from
             // the first call would then be stale, and the 11 at index 3 shows whether the new
             // data was read.
             float grown[20] = {};
             grown[3] = 11;
             s.SetFloatArray(FastPropertyName("_Matrix"), 20, grown);
         },
         false},
        {"array shrinks below a matrix",
         [](PropertySheet& s, PropertySheet&, FixedTexture&, Vector4f&) {
             // Four floats cannot fill a 4x4 parameter, which needs sixteen, so the array that
             // answered in the first call may not be read as a matrix any more.
             const float few[4] = {1, 2, 3, 4};
             s.SetFloatArray(FastPropertyName("_Matrix"), 4, few);
         },
         false},
        {"own texture removed",
         [](PropertySheet& s, PropertySheet&, FixedTexture&, Vector4f&) { s.SetTexture(FastPropertyName("_Own"), nullptr); },
         false},
        {"texture and its placement vector appear",
         [](PropertySheet& s, PropertySheet&, FixedTexture& t, Vector4f&) { s.SetTexture(FastPropertyName("_Later"), &t); },
         false},
        {"built-in moved", [](PropertySheet&, PropertySheet&, FixedTexture&, Vector4f& time) { time = {1, 2, 3, 4}; }, false},
        {"another sheet", [](PropertySheet& s, PropertySheet&, FixedTexture&, Vector4f&) { s.SetFloat(FastPropertyName("_Float"), 8); },
         true},
    };
    for (const Case& c : cases)
    {
        // Restarting the globals gives each case an empty global sheet; otherwise the value set by
        // "global fills a default" would still be there in the cases after it.
        ShutDown();
        StartUp();
        PropertySheet& global = *GetGlobalPropertySheet();
        PropertySheet& first = *new PropertySheet;
        first.SetVector(FastPropertyName("_InSheet"), {1, 2, 3, 4});
        global.SetVector(FastPropertyName("_InGlobal"), {2, 2, 2, 2});
        first.SetFloatArray(FastPropertyName("_Matrix"), 16, matrix);
        first.SetTexture(FastPropertyName("_Own"), &own);
        first.SetTextureScale(FastPropertyName("_Own"), 2, 3); // unlike the default environment
        Vector4f& time = BuiltinVector("_Time");
        // The device outlives the restart above, so its built-ins have to be set back by hand. The
        // reference stays valid for the change, which writes straight into the store.
        time = {0, 0, 0, 1};

        GpuProgramParameters kept;
        AddKeptParams(kept);
        std::vector<uint8_t> warm(kept.GetValuesSize()), fresh(kept.GetValuesSize());
        // The first call gives the list a chance to remember where its values were found. Its
        // output does not matter, as the second call writes over the same buffer.
        kept.PrepareValues(&first, warm.data(), warm.data(), nullptr, nullptr);
        PropertySheet& second = c.otherSheet ? *new PropertySheet(first) : first;
        c.change(second, global, later, time);
        kept.PrepareValues(&second, warm.data(), warm.data(), nullptr, nullptr);

        // A list that was never prepared before has nothing to remember, so its bytes serve as the
        // expected result for the same sheet and state.
        GpuProgramParameters unused;
        AddKeptParams(unused);
        unused.PrepareValues(&second, fresh.data(), fresh.data(), nullptr, nullptr);
        EXPECT_TRUE(std::memcmp(warm.data(), fresh.data(), warm.size()) == 0) << c.name;
        // Without otherSheet both references name one object, which must be released only once.
        if (&second != &first)
            second.Release();
        first.Release();
    }
}
