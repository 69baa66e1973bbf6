/*
 * Exercises the shader property stores and the order in which lookups try them: the device tables
 * for built-in names, otherwise the given sheet, then the global sheet, then a default. Textures
 * sit in TexEnv entries, which register as users of their texture and hear of changes to its UV
 * scale and mip bias; the sheet mirrors placement and size into _ST and _TexelSize vectors. The
 * global sheet exists only between StartUp and ShutDown, so sheet tests run inside that pair. The
 * property block tests cover a separate flat list of records and floats, with a replaceable colour
 * space.
 */
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Shaders/BuiltinShaderValueTables.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/ParserValueLookup.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderPropertyDeclarations.h"
#include "Runtime/Shaders/Testing/FakeTexEnvTexture.h"
#include "Runtime/Shaders/TexEnvTexture.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

using namespace ZudadoDor;

namespace
{
using FakeTexture = FakeTexEnvTexture;

// The ID encodes the dimension asked for, so a test can read it back: 102 means the 2D default,
// 104 the cube default.
TextureID DefaultTextureID(int dimension) { return 100 + dimension; }

// A device store of our own, installed while a test runs.
class PropertySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // StartUp creates the global sheet that many tests fill. The tables then point at the
        // arrays of this fixture, so a test can set a built-in value or inspect what was written
        // by plain array access.
        StartUp();
        tables = {vectors, matrices, texEnvs};
        SetBuiltinShaderValueTables(&tables);
        GetEngineHooks().defaultTextureID = &DefaultTextureID;
    }
    void TearDown() override
    {
        GetEngineHooks().defaultTextureID = nullptr;
        // The pointer leads to a member of this fixture, so it must be withdrawn before the
        // fixture is destroyed.
        SetBuiltinShaderValueTables(nullptr);
        ShutDown();
    }

    // Strips the kind tag: 0x40000055 becomes 0x55, the position in the vectors array. The caller
    // picks the array that fits the name's kind.
    static int Index(FastPropertyName name) { return name.index & static_cast<int>(FastPropertyName::kIndexMask); }

    Vector4f vectors[kShaderVecBuiltinCount];
    Matrix4x4f matrices[kShaderMatBuiltinCount];
    TexEnv texEnvs[kShaderTexEnvBuiltinCount];
    BuiltinShaderValueTables tables;
    // Held by value though sheets are reference counted, so a test must not release it down to
    // zero. It is destroyed with the fixture, after TearDown has run.
    PropertySheet sheet;
};
} // namespace

TEST_F(PropertySheetTest, FloatAndVectorLookupsReportTheirSource)
{
    const FastPropertyName own("_OwnValue"), global("_GlobalValue"), absent("_AbsentValue"), builtin("_Time");
    sheet.SetFloat(own, 1);
    sheet.SetVector(own, {1, 2, 3, 4});
    GetGlobalPropertySheet()->SetFloat(global, 2);
    GetGlobalPropertySheet()->SetVector(global, {5, 6, 7, 8});
    // The same name holds 9 globally and 1 in the sheet, so reading 1 shows that the sheet is
    // asked first.
    GetGlobalPropertySheet()->SetFloat(own, 9);
    // A float lookup of a built-in name answers the first component of its vector, here 3.
    vectors[Index(builtin)] = {3, 0, 0, 1};
    // A built-in name stored as a key is never answered from the sheet.
    sheet.SetFloat(builtin, 42);
    sheet.SetVector(builtin, {42, 42, 42, 42});

    const struct
    {
        FastPropertyName name;
        float x;
        Vector4f vector;
        PropertySource source;
    } cases[] = {
        {FastPropertyName(), 0, {}, kSourceNoName},
        {builtin, 3, {3, 0, 0, 1}, kSourceBuiltin},
        {own, 1, {1, 2, 3, 4}, kSourceSheet},
        {global, 2, {5, 6, 7, 8}, kSourceGlobal},
        {absent, 0, {}, kSourceDefault},
    };
    for (const auto& c : cases)
    {
        PropertySource source;
        EXPECT_EQ(*LookupFloat(&sheet, c.name, source), c.x) << c.name.index;
        EXPECT_EQ(source, c.source) << c.name.index;
        EXPECT_EQ(*LookupVector(&sheet, c.name, source), c.vector) << c.name.index;
        EXPECT_EQ(source, c.source) << c.name.index;
    }
    // Answers point into the stores.
    PropertySource source;
    EXPECT_EQ(LookupVector(&sheet, builtin, source), &vectors[Index(builtin)]);
}

TEST_F(PropertySheetTest, BuiltinNamesWithoutAStoreAnswerTheDefault)
{
    // Without tables a built-in name reports kSourceDefault, not kSourceBuiltin, so the caller can
    // tell a zero that nobody set from one read out of the device store.
    SetBuiltinShaderValueTables(nullptr);
    PropertySource source;
    EXPECT_EQ(*LookupVector(&sheet, FastPropertyName("_Time"), source), Vector4f{});
    EXPECT_EQ(source, kSourceDefault);
}

TEST_F(PropertySheetTest, FloatArrayLookupTakesOnlyEntriesLongEnough)
{
    const FastPropertyName nine("_NineFloats"), builtin("_Projector");
    float values[20];
    for (int i = 0; i < 20; ++i)
        values[i] = static_cast<float>(i + 1);
    sheet.SetFloatArray(nine, 9, values);
    matrices[Index(builtin)].m_Data[0] = 5;

    // A request for 16 floats is a matrix request: the nine-float entry is too short, so the
    // identity is answered with count 16. For the other sizes the count is the smaller of wanted
    // and stored: 20 gives 9, and 4 gives 4. A built-in matrix gives at most its 16 floats. Both
    // the identity and the stored values begin with 1, so it is the source that tells them apart.
    const struct
    {
        FastPropertyName name;
        int wanted;
        int count;
        float first;
        PropertySource source;
    } cases[] = {
        {nine, 16, 16, 1, kSourceDefault}, // identity
        {nine, 20, 9, 1, kSourceSheet},
        {nine, 9, 9, 1, kSourceSheet},
        {nine, 4, 4, 1, kSourceSheet},
        {builtin, 20, 16, 5, kSourceBuiltin},
        {FastPropertyName(), 8, 8, 1, kSourceNoName},
    };
    for (const auto& c : cases)
    {
        int count = 0;
        PropertySource source;
        const float* found = LookupFloatArray(&sheet, c.name, c.wanted, count, source);
        EXPECT_EQ(count, c.count) << c.name.index << " " << c.wanted;
        EXPECT_EQ(found[0], c.first) << c.name.index << " " << c.wanted;
        EXPECT_EQ(source, c.source) << c.name.index << " " << c.wanted;
    }

    // The sheet still has its nine floats under this name. Being too short, they must not end the
    // search, which goes on to the global entry.
    GetGlobalPropertySheet()->SetFloatArray(nine, 16, values);
    int count = 0;
    PropertySource source;
    LookupFloatArray(&sheet, nine, 16, count, source);
    EXPECT_EQ(source, kSourceGlobal);
}

TEST_F(PropertySheetTest, FloatArraysGrowAtTheBufferEndAndShrinkInPlace)
{
    const FastPropertyName name("_Bones");
    float values[20];
    for (int i = 0; i < 20; ++i)
        values[i] = static_cast<float>(i);
    sheet.SetFloatArray(name, 16, values);
    // Twenty floats do not fit the first region at offsets 0 to 15, so a new one is opened behind
    // it and the entry's offset becomes 16. Offsets and pointers taken before a growing call must
    // not be reused after it.
    sheet.SetFloatArray(name, 20, values);
    const size_t grown = sheet.GetMemoryUsage();
    EXPECT_EQ(sheet.GetFloatArrays().at(name).offset, 16);
    const float eight[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // Eight floats fit the region of 20, so the offset stays 16 and the buffer keeps its size;
    // just the count and the first eight values change. Index 8 below is past the count but still
    // inside the region.
    sheet.SetFloatArray(name, 8, eight);
    int count = 0;
    const float* stored = sheet.GetFloatArray(name, &count);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(sheet.GetFloatArrays().at(name).offset, 16);
    EXPECT_EQ(stored[7], 9);
    EXPECT_EQ(stored[8], 8); // the rest of the 20-float region stays
    EXPECT_EQ(sheet.GetMemoryUsage(), grown);
}

TEST_F(PropertySheetTest, HasPropertyIgnoresColorNames)
{
    const FastPropertyName color("_ColorOnly"), value("_Stored");
    // Marking a colour tags the name without storing a value, so it does not count as a property.
    // A vector of zeros does count, because the entry exists.
    sheet.MarkColorProperty(color);
    sheet.SetVector(value, {});
    EXPECT_TRUE(sheet.IsColorProperty(color));
    EXPECT_FALSE(sheet.HasProperty(color));
    EXPECT_TRUE(sheet.HasProperty(value));
    EXPECT_FALSE(sheet.HasProperty(FastPropertyName()));
}

TEST_F(PropertySheetTest, SetTextureKeepsScaleOffsetAndTexelSizeVectorsCurrent)
{
    const FastPropertyName name("_MainTex");
    FakeTexture texture(11, kTexDim2D);
    texture.uvScale[0] = 0.5f;
    sheet.SetTextureWithScaleOffset(name, &texture, 2, 3, 0.25f, 0.5f);

    PropertySource source;
    // The _ST vector holds the scale times the texture's UV scale: 2 * 0.5 = 1 and 3 * 1 = 3, with
    // the offset as given. The environment's own matrix, checked below, keeps the unscaled 2,
    // because the UV scale goes into the matrix only when it is prepared.
    EXPECT_EQ(*LookupVector(&sheet, FastPropertyName("_MainTex_ST"), source), (Vector4f{1, 3, 0.25f, 0.5f}));
    // The layout is 1/width, 1/height, width, height; the fake texture measures 64 by 32.
    EXPECT_EQ(*LookupVector(&sheet, FastPropertyName("_MainTex_TexelSize"), source), (Vector4f{1.0f / 64, 1.0f / 32, 64, 32}));
    TexEnv* texEnv = sheet.GetTexEnv(name);
    ASSERT_NE(texEnv, nullptr);
    EXPECT_EQ(texEnv->GetMatrix()[0], 2);
    EXPECT_EQ(texEnv->GetMatrix()[13], 0.5f);

    texture.uvScale[1] = 4;
    // The texture passes the change to the environments registered with it, and the owning sheet's
    // _ST follows without another call on the sheet: 3 * 4 = 12.
    texture.NotifyUVScaleChanged();
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("_MainTex_ST")), (Vector4f{1, 12, 0.25f, 0.5f}));

    // Clearing the texture keeps the entry, so texEnv stays usable, but takes it off the texture's
    // user list. That is why the mip bias change below no longer reaches it.
    sheet.SetTexture(name, nullptr);
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("_MainTex_TexelSize")), (Vector4f{1, 1, 1, 1}));
    EXPECT_EQ(texture.GetTexEnvUserCount(), 0u);
    texture.mipBias = 3;
    texture.NotifyMipBiasChanged();
    EXPECT_EQ(texEnv->GetMipBias(), 0);
}

TEST_F(PropertySheetTest, TexelSizeOfABuiltinNameGoesToTheDeviceStore)
{
    FakeTexture texture(12, kTexDim2D);
    sheet.SetTexture(FastPropertyName("_Lightmap_Probe"), &texture);
    sheet.SetTexture(FastPropertyName("lightmap"), &texture);
    int index;
    // The name derived from lightmap is itself a built-in vector. Lookups of such names skip the
    // sheet, so the size would not be seen if it were stored there.
    ASSERT_TRUE(FindBuiltinVectorParamIndex("lightmap_TexelSize", &index));
    EXPECT_EQ(vectors[index], (Vector4f{1.0f / 64, 1.0f / 32, 64, 32}));
}

TEST_F(PropertySheetTest, DimensionMismatchLogsBothMessagesAndKeepsTheTexture)
{
    ParserTextureOptions declared;
    declared.dimension = kTexDim2D;
    const FastPropertyName name("_Declared2D"), undeclared("_Undeclared");
    PropertySheet::TexEnvProperty entry;
    // The pointer goes to the sheet through AddTexEnv, and the test does not free it.
    entry.texEnv = new TexEnv(declared);
    sheet.AddTexEnv(name, entry, nullptr);
    FakeTexture cube(13, kTexDimCube);

    LogCapture capture;
    // The entry is created by this call and has no declared dimension to clash with, so the cube
    // goes in without a message.
    sheet.SetTexture(undeclared, &cube);
    EXPECT_TRUE(capture.Prints().empty());
    sheet.SetTexture(name, &cube);
    const auto prints = capture.Prints();
    // One assignment logs twice, first without the property name and then with it. The checks
    // below rely on that order.
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_NE(prints[0].text.find("Error assigning cubemap texture to 2D texture property: Dimensions must match"),
              std::string::npos);
    EXPECT_NE(prints[1].text.find("Error assigning cubemap texture to 2D texture property '_Declared2D': Dimensions must match"),
              std::string::npos);
    // The mismatch is reported but not refused: the cube is assigned, and the actual dimension
    // becomes that of the cube.
    EXPECT_EQ(sheet.GetTexEnv(name)->GetAssignedTextureID(), 13);
    EXPECT_EQ(sheet.GetTexEnv(name)->GetActualDimension(), kTexDimCube);
}

TEST_F(PropertySheetTest, TextureLookupsFallBackThroughDefaultNames)
{
    FakeTexture white(20, kTexDim2D), globalTex(21, kTexDim2D), ownName(22, kTexDim2D), cube(23, kTexDimCube);
    texEnvs[Index(FastPropertyName("white"))].SetTexture(20, kTexDim2D, &white, nullptr);
    GetGlobalPropertySheet()->SetTexture(FastPropertyName("_GlobalDefault"), &globalTex);
    // The global sheet has an entry under this name too. Getting 21 instead of 22 shows that the
    // default name of the sheet's own entry is followed before the global entry is considered.
    GetGlobalPropertySheet()->SetTexture(FastPropertyName("_WithGlobalDefault"), &ownName);
    sheet.SetTexture(FastPropertyName("_Bound"), &cube);

    // Adds an entry with a default texture name but no texture, so a lookup has to follow the name
    // to find something.
    auto declare = [&](const char* name, const char* defaultTexture) {
        ParserTextureOptions options;
        options.defaultTexture = defaultTexture;
        PropertySheet::TexEnvProperty entry;
        entry.texEnv = new TexEnv(options);
        sheet.AddTexEnv(FastPropertyName(name), entry, nullptr);
    };
    declare("_WithBuiltinDefault", "white");
    declare("_WithGlobalDefault", "_GlobalDefault");
    declare("_WithMissingDefault", "_Nowhere");

    // An entry counts only if its texture has the wanted dimension or kTexDimAny was asked for.
    // _Bound holds a cube, so a 2D request passes over it and ends at the default.
    const struct
    {
        const char* name;
        int dimension;
        TextureID id;
        PropertySource source;
    } cases[] = {
        {"white", kTexDimAny, 20, kSourceBuiltin},
        {"_Bound", kTexDimCube, 23, kSourceSheet},
        {"_Bound", kTexDimAny, 23, kSourceSheet},
        {"_Bound", kTexDim2D, 0, kSourceDefault},
        {"_WithBuiltinDefault", kTexDim2D, 20, kSourceBuiltin},
        {"_WithGlobalDefault", kTexDimAny, 21, kSourceGlobal}, // before the global's own entry
        {"_WithMissingDefault", kTexDim2D, 0, kSourceDefault},
        {"_Unknown", kTexDim3D, 0, kSourceDefault},
    };
    for (const auto& c : cases)
    {
        PropertySource source;
        TexEnv* found = LookupTexEnv(&sheet, FastPropertyName(c.name), c.dimension, source);
        EXPECT_EQ(found->GetAssignedTextureID(), c.id) << c.name << " " << c.dimension;
        EXPECT_EQ(source, c.source) << c.name << " " << c.dimension;
        if (c.source == kSourceDefault)
        {
            // The defaults are shared, one environment for each dimension, so the address shows
            // which one was answered.
            EXPECT_EQ(found, &GetDefaultTexEnv(c.dimension)) << c.name;
        }
    }
    int dimension, texGen;
    GetTexEnvDimensionAndTexGen(&sheet, FastPropertyName("_Bound"), dimension, texGen);
    EXPECT_EQ(dimension, kTexDimCube);
    // With no entry found both results are -1, unlike LookupTexEnv, which answers a default
    // environment.
    GetTexEnvDimensionAndTexGen(&sheet, FastPropertyName("_Unknown"), dimension, texGen);
    EXPECT_EQ(dimension, -1);
    EXPECT_EQ(texGen, -1);
}

TEST_F(PropertySheetTest, CopyOwnsEnvironmentsOnTheSameTextureAfterTheSourceIsReleased)
{
    FakeTexture texture(30, kTexDim2D);
    // Created with new because the sheet is freed by its last Release, not by its scope.
    auto* original = new PropertySheet;
    original->SetTextureWithScaleOffset(FastPropertyName("_MainTex"), &texture, 2, 2, 0, 0);
    original->SetFloat(FastPropertyName("_Gloss"), 0.5f);
    auto* copy = new PropertySheet(*original);
    // The copy has an environment of its own, which registers as a second user of the same
    // texture. The reference count is not copied but starts at 1.
    EXPECT_EQ(texture.GetTexEnvUserCount(), 2u);
    EXPECT_EQ(copy->GetRefCount(), 1);

    original->Release();
    EXPECT_EQ(texture.GetTexEnvUserCount(), 1u);
    TexEnv* copied = copy->GetTexEnv(FastPropertyName("_MainTex"));
    ASSERT_NE(copied, nullptr);
    // The owner must be the new sheet. An environment still pointing at the original would reach
    // freed memory when the texture next reports a change.
    EXPECT_EQ(copied->GetOwnerSheet(), copy);
    EXPECT_EQ(copied->GetTexture(), &texture);
    EXPECT_EQ(*copy->GetVector(FastPropertyName("_MainTex_ST")), (Vector4f{2, 2, 0, 0}));
    EXPECT_EQ(*copy->GetFloat(FastPropertyName("_Gloss")), 0.5f);
    texture.mipBias = -1;
    texture.NotifyMipBiasChanged();
    EXPECT_EQ(copied->GetMipBias(), -1);

    // The count goes to 2 and back to 1, so the first Release keeps the sheet alive. The second
    // frees it, and its environment leaves the texture's user list.
    copy->AddRef();
    copy->Release();
    copy->Release();
    EXPECT_EQ(texture.GetTexEnvUserCount(), 0u);
}

TEST_F(PropertySheetTest, TextureUsersSwapTheLastIntoTheLeavingSlot)
{
    FakeTexture texture(31, kTexDim2D);
    TexEnv a, b, c;
    for (TexEnv* env : {&a, &b, &c})
        env->SetTexture(31, kTexDim2D, &texture, nullptr);
    // Leaving slot 0 moves the last user, c, from slot 2 into it, while b keeps slot 1. Removal
    // therefore needs no search or shifting, but c's stored index has to change with the move, or
    // its own removal would later hit the wrong slot.
    a.SetTexture(0, 0, nullptr, nullptr);
    EXPECT_EQ(texture.GetTexEnvUserCount(), 2u);
    EXPECT_EQ(c.GetUserIndex(), 0);
    EXPECT_EQ(b.GetUserIndex(), 1);
    EXPECT_EQ(a.GetTexture(), nullptr);
    // Detaching from the texture's side must also clear the pointers held by the environments, so
    // that none is left pointing at a texture that no longer knows it.
    texture.ClearTexEnvUsers();
    EXPECT_EQ(b.GetTexture(), nullptr);
    EXPECT_EQ(c.GetTexture(), nullptr);
}

TEST_F(PropertySheetTest, PlacementNearOneSnapsAndNeverRestoresTheIdentityFlag)
{
    TexEnv texEnv;
    // A distance of about 0.0000005 from one counts as one. Exactly 1 is stored, and the identity
    // flag survives.
    texEnv.SetScale(1.0000005f, 0.9999995f);
    EXPECT_EQ(texEnv.GetScaleOffset()[0], 1);
    EXPECT_EQ(texEnv.GetScaleOffset()[1], 1);
    EXPECT_TRUE(texEnv.IsIdentityMatrix());
    texEnv.SetScale(2, 1);
    EXPECT_FALSE(texEnv.IsIdentityMatrix());
    // The matrix is an identity again by value, but these setters only ever clear the flag. A
    // false flag therefore means that the matrix may differ from the identity, not that it does.
    texEnv.SetScale(1, 1);
    texEnv.SetOffset(0, 0);
    EXPECT_FALSE(texEnv.IsIdentityMatrix());
    EXPECT_EQ(texEnv.GetMatrix()[0], 1);
}

TEST_F(PropertySheetTest, PreparationUsesTheDefaultTextureOfTheDeclaredDimension)
{
    ParserTextureOptions declared2D;
    declared2D.dimension = kTexDim2D;
    // With no texture assigned, the declared dimension goes to the default texture hook: 2 gives
    // 102 and 4 gives 104. For kTexDimAny the ID is 105, yet the prepared dimension is 2D, so the
    // any value does not reach the prepared data.
    const struct
    {
        int declared;
        TextureID id;
        int dimension;
    } cases[] = {{kTexDim2D, 102, kTexDim2D}, {kTexDimAny, 105, kTexDim2D}, {kTexDimCube, 104, kTexDimCube}};
    for (const auto& c : cases)
    {
        ParserTextureOptions options;
        options.dimension = c.declared;
        options.texGen = 3;
        TexEnv texEnv(options);
        PreparedTexture prepared;
        // Starts out nonzero, so the check for 0 below shows that PrepareData writes the field
        // itself.
        prepared.padding = 0xFFFF;
        texEnv.PrepareData(7, FastPropertyName(), &sheet, prepared);
        EXPECT_EQ(prepared.textureID, c.id) << c.declared;
        EXPECT_EQ(prepared.GetDimension(), c.dimension) << c.declared;
        EXPECT_EQ(prepared.GetTexGenMode(), 3);
        EXPECT_TRUE(prepared.IsIdentityMatrix());
        EXPECT_EQ(prepared.name, 7);
        EXPECT_EQ(prepared.padding, 0);
        EXPECT_EQ(texEnv.GetEffectiveTextureID(), c.id);
    }
}

TEST_F(PropertySheetTest, UVScaleScalesTheFirstTwoRowsOfThePreparedMatrix)
{
    FakeTexture texture(40, kTexDim2D);
    texture.uvScale[0] = 0.5f;
    TexEnv texEnv;
    texEnv.SetTexture(40, kTexDim2D, &texture, nullptr);
    const float matrix[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    texEnv.SetMatrix(matrix);
    PreparedTexture prepared;
    texEnv.PrepareData(0, FastPropertyName(), &sheet, prepared);
    // Elements 0, 4, 8 and 12 form the first row and take the U scale of 0.5, so 5 becomes 2.5 and
    // 13 becomes 6.5. Elements 1, 5, 9 and 13 form the second row and take the V scale, which is 1
    // here and changes nothing.
    const float expected[16] = {0.5f, 2, 3, 4, 2.5f, 6, 7, 8, 4.5f, 10, 11, 12, 6.5f, 14, 15, 16};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(prepared.matrix[i], expected[i]) << i;
    EXPECT_FALSE(prepared.IsIdentityMatrix());

    // An identity own matrix still loses its identity bit under a UV scale.
    TexEnv plain;
    plain.SetTexture(40, kTexDim2D, &texture, nullptr);
    plain.PrepareData(0, FastPropertyName(), &sheet, prepared);
    EXPECT_FALSE(prepared.IsIdentityMatrix());
    EXPECT_EQ(prepared.matrix[0], 0.5f);

    // A matrix property comes from the sheet.
    const FastPropertyName matrixName("_TexMatrix");
    float fromSheet[16] = {};
    fromSheet[0] = 7;
    sheet.SetFloatArray(matrixName, 16, fromSheet);
    // The sheet's matrix replaces the environment's own and is then scaled in the same way: 7 *
    // 0.5 = 3.5.
    plain.PrepareData(0, matrixName, &sheet, prepared);
    EXPECT_EQ(prepared.matrix[0], 3.5f);
}

TEST(TexEnvHelpers, DecodeTextureCombiner)
{
    // The same three-operand word is decoded with the flag off and on. The operation alone
    // changes, from 5 to 10; sources, modifiers and scale must not depend on the flag.
    const struct
    {
        uint32_t word;
        bool flag;
        DecodedTextureCombiner expected;
    } cases[] = {
        // two-operand: operation in bits 8-15
        {0x02070106u, false, {1, {3, 2, 0}, {1, 1, 0}, 2}},
        // three-operand, code 2: 5 without support for operation 10
        {0x0001C302u | (1u << 11), false, {5, {1, 2, 3}, {0, 0, 3}, 0}},
        {0x0001C302u | (1u << 11), true, {10, {1, 2, 3}, {0, 0, 3}, 0}},
        {0x00008000u | (3u << 13), false, {9, {0, 0, 0}, {0, 0, 1}, 0}},
    };
    for (const auto& c : cases)
    {
        const DecodedTextureCombiner decoded = DecodeTextureCombiner(c.word, c.flag);
        EXPECT_EQ(decoded.operation, c.expected.operation) << std::hex << c.word;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(decoded.sources[i], c.expected.sources[i]) << std::hex << c.word << " " << i;
            EXPECT_EQ(decoded.modifiers[i], c.expected.modifiers[i]) << std::hex << c.word << " " << i;
        }
        EXPECT_EQ(decoded.scale, c.expected.scale) << std::hex << c.word;
    }
    // The second argument decides for 3D textures, while a cube is usable even when it is false.
    EXPECT_FALSE(IsTextureDimensionUsable(kTexDim3D, false));
    EXPECT_TRUE(IsTextureDimensionUsable(kTexDim3D, true));
    EXPECT_TRUE(IsTextureDimensionUsable(kTexDimCube, false));
}

namespace
{
// The hook is a free function without state of its own, so the tests steer it through this
// variable. TearDown puts it back to 0, or a test in linear space would change the ones that run
// after it.
int gColorSpace = 0;
int DesiredColorSpace(const Object&) { return gColorSpace; }

// Any object stands in for the player settings; the query answers gColorSpace.
class MaterialPropertyBlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings = Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        // The hook takes the settings by reference, so an object has to be registered for the
        // query to have something to pass.
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
        GetEngineHooks().desiredColorSpace = &DesiredColorSpace;
    }
    void TearDown() override
    {
        GetEngineHooks().desiredColorSpace = nullptr;
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
        gColorSpace = 0;
    }
    Object* settings = nullptr;
    MaterialPropertyBlock block;
};
} // namespace

TEST_F(MaterialPropertyBlockTest, AppendingNeverSearchesAndFindTakesTheFirst)
{
    const FastPropertyName name("_Twice");
    block.AddPropertyFloat(name, 1);
    block.AddPropertyFloat(name, 2);
    block.AddPropertyMatrix(FastPropertyName("_M"), Matrix4x4f());
    block.AddPropertyTexture(FastPropertyName("_T"), kTexDimCube, 77);
    ASSERT_EQ(block.GetProperties().size(), 4u);
    // The search runs from the front, so of two records with the same name the earlier one
    // answers.
    EXPECT_EQ(*block.GetFloat(name), 1);
    // The values lie one after another: two floats, 16 for the matrix and one for the texture, 19
    // in all. The matrix therefore starts at offset 2.
    EXPECT_EQ(block.GetValues().size(), 19u);
    EXPECT_EQ(block.GetProperties()[2].offset, 2);
    EXPECT_EQ(block.GetProperties()[3].textureDimension, kTexDimCube);
    // A texture's ID is stored as the bits of a float, not converted to one, so it must be read
    // back with bit_cast.
    EXPECT_EQ(std::bit_cast<TextureID>(*block.GetFloat(FastPropertyName("_T"))), 77);
    // Find compares the shape as well as the name: _M is a 4 by 4 matrix, so asking for 1 by 4
    // finds nothing.
    EXPECT_EQ(block.Find(FastPropertyName("_M"), 1, 4), nullptr);
}

// A block holds only a texture when it has just the record and value that
// Clear then AddPropertyTexture of the same name, dimension and ID leave.
TEST_F(MaterialPropertyBlockTest, HoldingOnlyATextureMeansRefillingWouldChangeNothing)
{
    const FastPropertyName name("_MainTex"), other("_Other");
    // The question is the same for each case: this name, dimension 2, ID 7. The float case stores
    // the very bits of 7, so only the record can tell it from the texture. The last two cases hold
    // the right texture beside another property and must fail in either order.
    const struct
    {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and get both names as arguments.
        void (*fill)(MaterialPropertyBlock&, FastPropertyName, FastPropertyName);
        bool holds;
    } cases[] = {
        {"the texture", [](MaterialPropertyBlock& b, FastPropertyName n, FastPropertyName) { b.AddPropertyTexture(n, 2, 7); }, true},
        {"empty", [](MaterialPropertyBlock&, FastPropertyName, FastPropertyName) {}, false},
        {"another ID", [](MaterialPropertyBlock& b, FastPropertyName n, FastPropertyName) { b.AddPropertyTexture(n, 2, 8); }, false},
        {"another dimension", [](MaterialPropertyBlock& b, FastPropertyName n, FastPropertyName) { b.AddPropertyTexture(n, 4, 7); }, false},
        {"another name", [](MaterialPropertyBlock& b, FastPropertyName, FastPropertyName o) { b.AddPropertyTexture(o, 2, 7); }, false},
        {"a float of the ID's bits",
         [](MaterialPropertyBlock& b, FastPropertyName n, FastPropertyName) { b.AddPropertyFloat(n, std::bit_cast<float>(7)); }, false},
        {"one more property",
         [](MaterialPropertyBlock& b, FastPropertyName n, FastPropertyName o) {
             b.AddPropertyTexture(n, 2, 7);
             b.AddPropertyFloat(o, 1);
         },
         false},
        {"the texture after another",
         [](MaterialPropertyBlock& b, FastPropertyName n, FastPropertyName o) {
             b.AddPropertyFloat(o, 1);
             b.AddPropertyTexture(n, 2, 7);
         },
         false},
    };
    for (const auto& c : cases)
    {
        // The cases share one block, so each has to start from an empty one.
        block.Clear();
        c.fill(block, name, other);
        EXPECT_EQ(block.HoldsOnlyTexture(name, 2, 7), c.holds) << c.what;
    }
}

TEST_F(MaterialPropertyBlockTest, ReplacingKeepsTheStoredShape)
{
    const FastPropertyName vector("_Vector"), value("_Float");
    block.AddPropertyVector(vector, {1, 2, 3, 4});
    block.AddPropertyFloat(value, 5);

    // The partial calls take the value, the component count and the component index. A count of 3
    // does not match the stored four and is refused; a count of 4 with index 3 writes 8 into w.
    // The cases run in order on one block, and the checks after the loop read what they leave
    // together.
    const struct
    {
        const char* what;
        void (*replace)(MaterialPropertyBlock&, FastPropertyName);
        FastPropertyName name;
        bool mismatch;
    } cases[] = {
        {"float on vector", [](MaterialPropertyBlock& b, FastPropertyName n) { b.ReplacePropertyFloat(n, 9); }, vector, true},
        {"texture on vector", [](MaterialPropertyBlock& b, FastPropertyName n) { b.ReplacePropertyTexture(n, 2, 9); }, vector, true},
        {"vector on float", [](MaterialPropertyBlock& b, FastPropertyName n) { b.ReplacePropertyVector(n, {9, 9, 9, 9}); }, value, true},
        {"partial 2 of 3 on vector", [](MaterialPropertyBlock& b, FastPropertyName n) { b.ReplacePartialFloat(n, 9, 3, 2); }, vector, true},
        {"partial 3 of 4 on vector", [](MaterialPropertyBlock& b, FastPropertyName n) { b.ReplacePartialFloat(n, 8, 4, 3); }, vector, false},
        {"float on float", [](MaterialPropertyBlock& b, FastPropertyName n) { b.ReplacePropertyFloat(n, 6); }, value, false},
    };
    for (const auto& c : cases)
    {
        // A copy, since a replacement writes into the block's own array and a reference would show
        // the new values on both sides.
        const DynamicArray<float> before = block.GetValues();
        // Made anew for each case, so the prints belong to this one replacement.
        LogCapture capture;
        c.replace(block, c.name);
        const auto prints = capture.Prints();
        EXPECT_EQ(block.GetProperties().size(), 2u) << c.what;
        if (c.mismatch)
        {
            ASSERT_EQ(prints.size(), 1u) << c.what;
            EXPECT_NE(prints[0].text.find("The material property is different from already stored property."),
                      std::string::npos);
            EXPECT_TRUE(std::equal(before.begin(), before.end(), block.GetValues().begin())) << c.what;
        }
        else
        {
            EXPECT_TRUE(prints.empty()) << c.what;
        }
    }
    EXPECT_EQ(*block.GetVector(vector), (Vector4f{1, 2, 3, 8}));
    EXPECT_EQ(*block.GetFloat(value), 6);
}

TEST_F(MaterialPropertyBlockTest, PartialReplacementOfAMissingNameAppendsZeros)
{
    const FastPropertyName name("_Color");
    // The name is missing, so four zeros are appended and component 3 is set. The next call finds
    // that entry and sets component 0 in it, so one record is left, holding (0.25, 0, 0, 0.5).
    block.ReplacePartialFloat(name, 0.5f, 4, 3);
    block.ReplacePartialFloat(name, 0.25f, 4, 0);
    ASSERT_EQ(block.GetProperties().size(), 1u);
    EXPECT_EQ(*block.GetVector(name), (Vector4f{0.25f, 0, 0, 0.5f}));
    // Replacing a texture that is missing appends it as well, with dimension 3 and ID 5.
    block.ReplacePropertyTexture(FastPropertyName("_Tex"), 3, 5);
    EXPECT_EQ(block.GetProperties()[1].textureDimension, 3);
}

TEST_F(MaterialPropertyBlockTest, ColorsAreLinearInsideOnlyInLinearSpace)
{
    const FastPropertyName name("_Tint");
    gColorSpace = 1;
    block.AddPropertyColor(name, {1, 0.5f, 0, 0.5f});
    const Vector4f stored = *block.GetVector(name);
    EXPECT_FLOAT_EQ(stored.x, 1);
    // A gamma value of 0.5 is about 0.214 in linear space. One maps to itself, and alpha is stored
    // unchanged. GetColor converts back, so the caller sees 0.5 again, within rounding.
    EXPECT_NEAR(stored.y, 0.214f, 0.001f);
    EXPECT_EQ(stored.w, 0.5f);
    ColorRGBAf back;
    ASSERT_TRUE(block.GetColor(name, back));
    EXPECT_NEAR(back.g, 0.5f, 0.001f);

    // In colour space 0 the components are stored as given, without conversion.
    gColorSpace = 0;
    block.AddPropertyColor(FastPropertyName("_Gamma"), {1, 0.5f, 0, 0.5f});
    EXPECT_EQ(block.GetVector(FastPropertyName("_Gamma"))->y, 0.5f);
    EXPECT_FALSE(block.GetColor(FastPropertyName("_Missing"), back));
}

TEST_F(MaterialPropertyBlockTest, ViewUsesTheRecordsInPlaceAndCopiesTheValues)
{
    MaterialPropertyRecord records[1];
    // The other fields keep their defaults, which describe a single float at offset 0, as the last
    // check shows.
    records[0].name = FastPropertyName("_Viewed").index;
    float values[1] = {3};
    // The view points at the caller's records, so that array must outlive it. The floats are
    // copied here, which is why the later change to 4 is not seen.
    MaterialPropertyBlock view(records, 1, values, 1);
    values[0] = 4;
    EXPECT_EQ(view.GetProperties().data(), records);
    EXPECT_EQ(*view.GetFloat(FastPropertyName("_Viewed")), 3);
}

TEST_F(PropertySheetTest, RawTextureIDsAndPlacementSettersKeepTheVectorsInStep)
{
    const FastPropertyName target("_CameraTarget");
    // A bare ID has no texture object to ask, so the call brings the size, the texel size and the
    // UV scale itself. GetTexture stays null, and the dimension is taken as 2D.
    sheet.SetTextureID(target, 90, 256, 128, 1.0f / 256, 1.0f / 128, 0.5f, 1);
    TexEnv* texEnv = sheet.GetTexEnv(target);
    ASSERT_NE(texEnv, nullptr);
    EXPECT_EQ(texEnv->GetAssignedTextureID(), 90);
    EXPECT_EQ(texEnv->GetActualDimension(), kTexDim2D);
    EXPECT_EQ(texEnv->GetTexture(), nullptr);
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("_CameraTarget_TexelSize")), (Vector4f{1.0f / 256, 1.0f / 128, 256, 128}));
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("_CameraTarget_ST")), (Vector4f{0.5f, 1, 0, 0}));

    sheet.SetTextureScale(target, 4, 2);
    sheet.SetTextureOffset(target, 0.25f, 0.75f);
    sheet.SetTextureScaleOffsetComponent(target, 1, 3);
    // The UV scale of 0.5 given with the ID still applies after later setters: 4 * 0.5 = 2.
    // Component 1 is the vertical scale, which the last setter changed from 2 to 3; its UV scale
    // is 1. The matrix below holds the values without the UV scale.
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("_CameraTarget_ST")), (Vector4f{2, 3, 0.25f, 0.75f}));
    EXPECT_EQ(texEnv->GetMatrix()[5], 3);
    EXPECT_EQ(texEnv->GetMatrix()[12], 0.25f);

    // ID 0 clears the assignment. The texel size then becomes all ones, not the zeros passed in.
    sheet.SetTextureID(target, 0, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(texEnv->GetAssignedTextureID(), 0);
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("_CameraTarget_TexelSize")), (Vector4f{1, 1, 1, 1}));

    // Placement setters create the entry; a missing vector component starts at zero.
    sheet.SetTextureOffset(FastPropertyName("_Fresh"), 1, 1);
    EXPECT_NE(sheet.GetTexEnv(FastPropertyName("_Fresh")), nullptr);
    sheet.SetVectorComponent(FastPropertyName("_Partial"), 2, 5);
    EXPECT_EQ(*sheet.GetVector(FastPropertyName("_Partial")), (Vector4f{0, 0, 5, 0}));
}

TEST_F(PropertySheetTest, TexelSizeWithABuiltinIndexWritesTheDeviceVector)
{
    FakeTexture texture(95, kTexDim2D);
    TexEnv texEnv;
    Vector4f out;
    // Index 85 is 0x55, the built-in vector white_TexelSize. The size goes both to the caller's
    // vector and to the device table, and no sheet is needed.
    texEnv.SetTextureWithTexelSize(&texture, &out, 85);
    EXPECT_EQ(out, (Vector4f{1.0f / 64, 1.0f / 32, 64, 32}));
    EXPECT_EQ(vectors[85], out);
    EXPECT_EQ(texEnv.GetEffectiveTextureID(), 95);
    texEnv.SetTextureWithTexelSize(nullptr, &out, 85);
    EXPECT_EQ(texEnv.GetTexture(), nullptr);
    EXPECT_EQ(texEnv.GetAssignedTextureID(), 0);
}

TEST_F(PropertySheetTest, UnassignedEnvironmentTakesItsDefaultTexturesEffectiveID)
{
    FakeTexture grey(96, kTexDim2D);
    GetGlobalPropertySheet()->SetTexture(FastPropertyName("_GreyDefault"), &grey);
    ParserTextureOptions options;
    options.defaultTexture = "_GreyDefault";
    TexEnv texEnv(options);
    // The assigned ID stays 0, while the effective one comes from the default name, found here in
    // the global sheet. Code that wants the texture to draw with has to ask for the effective ID.
    texEnv.SetTexture(0, kTexDim2D, nullptr, nullptr);
    EXPECT_EQ(texEnv.GetAssignedTextureID(), 0);
    EXPECT_EQ(texEnv.GetEffectiveTextureID(), 96);
}

TEST(ZudadoDorLifetime, ShutDownReleasesTheGlobalSheetAndMayRunTwice)
{
    // This test has no fixture, so it has to start and shut down the module itself.
    StartUp();
    PropertySheet* global = GetGlobalPropertySheet();
    ASSERT_NE(global, nullptr);
    StartUp(); // once only
    EXPECT_EQ(GetGlobalPropertySheet(), global);
    EXPECT_EQ(GetGlobalMaximumShaderLOD(), 2147483647);
    for (int dimension = 0; dimension < kTexDimCount; ++dimension)
    {
        EXPECT_EQ(GetDefaultTexEnv(dimension).GetActualDimension(), dimension);
        EXPECT_EQ(GetDefaultTexEnv(dimension).GetDeclaredDimension(), dimension);
    }
    // Dimension -1 shares the environment of kTexDimAny, so it must not be used as an array index
    // directly.
    EXPECT_EQ(&GetDefaultTexEnv(-1), &GetDefaultTexEnv(kTexDimAny));

    // Raises the count to 2. ShutDown gives up one reference, so the sheet and its values last
    // until the Release at the end of the test.
    global->AddRef(); // a recorded display list still holds it
    const FastPropertyName name("_KeptValue");
    global->SetFloat(name, 3);
    ShutDown();
    // The second call must not release the sheet again, or the count would reach zero while a
    // holder remains.
    ShutDown();
    EXPECT_EQ(GetGlobalPropertySheet(), nullptr);
    EXPECT_EQ(global->GetRefCount(), 1);
    EXPECT_EQ(*global->GetFloat(name), 3);
    global->Release();
}

// Any one of a colour's five names set sends it through the sheet; only with
// none set are the four literals its value.
TEST_F(PropertySheetTest, AParserColorReadsTheSheetWheneverOneOfItsNamesIsSet)
{
    // This local sheet hides the fixture's member of the same name.
    PropertySheet sheet;
    sheet.SetVector(FastPropertyName("_ParserVec"), {10, 20, 30, 40});
    sheet.SetFloat(FastPropertyName("_ParserFlt"), 7);
    struct Case
    {
        const char* what;
        int named; // -1: none, 0-3: that component, 4: the vector
        Vector4f expected;
    };
    // The sheet's values, 7 and 10 to 40, differ from the literals 1 to 4, so each result shows
    // where it came from. A named component is replaced alone: naming y gives (1, 7, 3, 4). A
    // vector name replaces all four.
    const Case cases[] = {
        {"all literal", -1, {1, 2, 3, 4}},  {"x named", 0, {7, 2, 3, 4}}, {"y named", 1, {1, 7, 3, 4}},
        {"z named", 2, {1, 2, 7, 4}},       {"w named", 3, {1, 2, 3, 7}}, {"vector named", 4, {10, 20, 30, 40}},
    };
    for (const Case& c : cases)
    {
        ParserVector value;
        ParserValue* components[4] = {&value.x, &value.y, &value.z, &value.w};
        // The literals are set in each case, also where a name is given, so a name has to win over
        // a literal that is present.
        for (int i = 0; i < 4; ++i)
            components[i]->value = float(i + 1);
        if (c.named == 4)
            value.name = FastPropertyName("_ParserVec");
        else if (c.named >= 0)
            components[c.named]->name = FastPropertyName("_ParserFlt");
        const ColorRGBAf got = ResolveParserColor(value, &sheet);
        EXPECT_EQ(c.expected.x, got.r) << c.what;
        EXPECT_EQ(c.expected.y, got.g) << c.what;
        EXPECT_EQ(c.expected.z, got.b) << c.what;
        EXPECT_EQ(c.expected.w, got.a) << c.what;
    }
}
