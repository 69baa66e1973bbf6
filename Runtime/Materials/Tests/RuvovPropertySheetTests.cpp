/*
 * Checks RuvovPropertySheet, the saved maps of floats, colours and texture placements, in two
 * directions: to and from serialized bytes, and to and from a live ZudadoDor::PropertySheet.
 * Expected bytes are built by small helpers that write little-endian words and padded names, then
 * compared with the whole output. The fixture starts the property system before it makes the
 * settings object and shuts it down last. A file-level integer, read through the engine hook,
 * selects the colour space used when saved values are applied to a sheet.
 */
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Core/Serialize/Tests/TypeTreeText.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Materials/RuvovPropertySheet.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Writes the lowest byte first by shifting, so the result doesn't depend on the host's byte order:
// 2 becomes 2, 0, 0, 0.
void PutWord(Bytes& bytes, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(word >> (8 * i)));
}
void PutFloat(Bytes& bytes, float value)
{
    uint32_t word;
    // Copies the bit pattern, where a cast would convert the value: 1.0f has to be written as
    // 0x3F800000.
    std::memcpy(&word, &value, 4);
    PutWord(bytes, word);
}
void PutName(Bytes& bytes, const char* text)
{
    const size_t length = std::strlen(text);
    PutWord(bytes, uint32_t(length));
    bytes.insert(bytes.end(), text, text + length);
    // Pads by the size of the whole buffer, not of the name, which is right only while everything
    // written before was a multiple of four. "_Shine" takes 4 + 6 bytes and gets 2 zeros.
    while (bytes.size() % 4)
        bytes.push_back(0);
}

// Answer of the colour space hook; TearDown resets it to 0 for the next test.
int gSavedColorSpace = 0;
int SavedColorSpaceQuery(const Object&) { return gSavedColorSpace; }

class SavedPropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZudadoDor::StartUp();
        settings = Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
        GetEngineHooks().desiredColorSpace = &SavedColorSpaceQuery;
    }
    void TearDown() override
    {
        GetEngineHooks().desiredColorSpace = nullptr;
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
        gSavedColorSpace = 0;
        ZudadoDor::ShutDown();
    }
    Object* settings = nullptr;
    // Starts empty in every test, as GoogleTest builds a new fixture object for each one.
    RuvovPropertySheet saved;
};
} // namespace

TEST_F(SavedPropertiesTest, WritesEachMapInNameTextOrder)
{
    // "zb" is interned before "za", so its integer name is smaller.
    const FastPropertyName zb("zb_Saved"), za("za_Saved"), tex("zt_Saved");
    // Guards the premise of the test. If the integer order matched the text order, writing the map
    // in its own order would pass as well.
    ASSERT_LT(zb, za);
    saved.m_Floats[zb] = 1.0f;
    saved.m_Floats[za] = 2.0f;
    saved.m_Colors[zb] = {0.25f, 0.5f, 0.75f, 1.0f};
    saved.m_TexEnvs[tex].m_Scale = {2, 3};
    saved.m_TexEnvs[tex].m_Offset = {0.5f, -1};

    Bytes expected;
    PutWord(expected, 1); // m_TexEnvs
    PutName(expected, "zt_Saved");
    PutWord(expected, 0); // no texture: {instance ID 0, 0}
    PutWord(expected, 0);
    // Scale comes first, then offset, each as x and y.
    for (float value : {2.0f, 3.0f, 0.5f, -1.0f})
        PutFloat(expected, value);
    PutWord(expected, 2); // m_Floats, "za" first
    PutName(expected, "za_Saved");
    PutFloat(expected, 2.0f);
    PutName(expected, "zb_Saved");
    PutFloat(expected, 1.0f);
    PutWord(expected, 1); // m_Colors
    PutName(expected, "zb_Saved");
    for (float value : {0.25f, 0.5f, 0.75f, 1.0f})
        PutFloat(expected, value);

    EXPECT_EQ(WriteToBytes(saved), expected);
    // The maps themselves keep their integer order.
    EXPECT_EQ(saved.m_Floats.begin()->first, zb);
}

TEST_F(SavedPropertiesTest, ReadingReplacesTheMapsAndKeepsTheFirstOfARepeatedName)
{
    // Must be gone after the read, which shows that reading replaces the maps instead of merging
    // into them.
    saved.m_Floats[FastPropertyName("_Stale")] = 9;
    Bytes bytes;
    PutWord(bytes, 0);
    // Two float entries follow under one name, between an empty texture map and an empty colour
    // map.
    PutWord(bytes, 2);
    PutName(bytes, "_Shine");
    PutFloat(bytes, 1.5f);
    PutName(bytes, "_Shine");
    PutFloat(bytes, 7.0f);
    PutWord(bytes, 0);

    // The full length must be consumed: the repeated entry is dropped, but its bytes still have to
    // be read or the colour count would be taken from the wrong place. Of 1.5 and 7, the first
    // stays.
    EXPECT_EQ(ReadFromBytes(saved, bytes), bytes.size());
    ASSERT_EQ(saved.m_Floats.size(), 1u);
    EXPECT_EQ(saved.m_Floats.at(FastPropertyName("_Shine")), 1.5f);
}

// The whole text is compared, so a change to a field's order, type name or flags shows up here.
// Fixed sizes add up, as in RuvovTexEnv with 8 for the texture reference and 8 for each vector,
// making 24; anything that holds an array has size -1.
TEST_F(SavedPropertiesTest, TypeTreeNamesTheThreeMaps)
{
    // Names are strings, texture placements are marked vectors, version 2.
    const char* expected =
        "RuvovPropertySheet Base -1 meta 0x8000 v 2\n"
        "  map m_TexEnvs -1 meta 0x8000\n"
        "    Array Array -1 meta 0x8000\n"
        "      int size 4\n"
        "      pair data -1 meta 0x8000\n"
        "        FastPropertyName first -1 meta 0x8000\n"
        "          string name -1 meta 0x8000\n"
        "            Array Array -1 meta 0x4001\n"
        "              int size 4 meta 0x1\n"
        "              char data 1 meta 0x1\n"
        "        RuvovTexEnv second 24\n"
        "          PPtr<Texture> m_Texture 8\n"
        "            int m_FileID 4 meta 0x1\n"
        "            int m_PathID 4 meta 0x1\n"
        "          Vector2f m_Scale 8 meta 0x200000\n"
        "            float x 4 meta 0x200000\n"
        "            float y 4 meta 0x200000\n"
        "          Vector2f m_Offset 8 meta 0x200000\n"
        "            float x 4 meta 0x200000\n"
        "            float y 4 meta 0x200000\n"
        "  map m_Floats -1 meta 0x8000\n"
        "    Array Array -1 meta 0x8000\n"
        "      int size 4\n"
        "      pair data -1 meta 0x8000\n"
        "        FastPropertyName first -1 meta 0x8000\n"
        "          string name -1 meta 0x8000\n"
        "            Array Array -1 meta 0x4001\n"
        "              int size 4 meta 0x1\n"
        "              char data 1 meta 0x1\n"
        "        float second 4\n"
        "  map m_Colors -1 meta 0x8000\n"
        "    Array Array -1 meta 0x8000\n"
        "      int size 4\n"
        "      pair data -1 meta 0x8000\n"
        "        FastPropertyName first -1 meta 0x8000\n"
        "          string name -1 meta 0x8000\n"
        "            Array Array -1 meta 0x4001\n"
        "              int size 4 meta 0x1\n"
        "              char data 1 meta 0x1\n"
        "        ColorRGBA second 16\n"
        "          float r 4\n"
        "          float g 4\n"
        "          float b 4\n"
        "          float a 4\n";
    EXPECT_EQ(TypeTreeTextOf(saved), expected);
}

TEST_F(SavedPropertiesTest, AddMissingDefaultsTakesDeclaredValuesButNotTextureCompanions)
{
    ZudadoDor::PropertySheet defaults;
    const FastPropertyName gloss("_GlossSaved"), tint("_TintSaved"), mainTex("_MainTexSaved");
    defaults.SetFloat(gloss, 0.5f);
    defaults.SetVector(tint, {1, 0, 0, 1});
    // Setting a texture with its placement also puts companion vectors into the sheet. They must
    // come back as m_Scale and m_Offset of the texture entry, not as two extra colours.
    defaults.SetTextureWithScaleOffset(mainTex, nullptr, 2, 4, 0.25f, 0.75f);

    ASSERT_TRUE(saved.AddMissingDefaults(defaults));
    EXPECT_EQ(saved.m_Floats.at(gloss), 0.5f);
    ASSERT_EQ(saved.m_Colors.size(), 1u) << "the _ST and _TexelSize vectors are not colours";
    EXPECT_EQ(saved.m_Colors.at(tint), (ColorRGBAf{1, 0, 0, 1}));
    const RuvovTexEnv& env = saved.m_TexEnvs.at(mainTex);
    EXPECT_EQ(env.m_Scale, (Vector2f{2, 4}));
    EXPECT_EQ(env.m_Offset, (Vector2f{0.25f, 0.75f}));
    EXPECT_TRUE(env.m_Texture.IsNull());

    // Present entries are never overwritten, and nothing more is added.
    saved.m_Floats[gloss] = 3;
    // The result tells whether anything was added, so a second pass over the same defaults answers
    // false and leaves the edited 3 alone.
    EXPECT_FALSE(saved.AddMissingDefaults(defaults));
    EXPECT_EQ(saved.m_Floats.at(gloss), 3.0f);
}

TEST_F(SavedPropertiesTest, ADeclaredTextureWithoutPlacementIsSavedWithUnitScale)
{
    ZudadoDor::PropertySheet defaults;
    // Declares the texture without giving it a scale or offset. The saved entry must then get
    // scale 1, because scale 0 would collapse all texture coordinates to a single point.
    defaults.GetOrCreateTexEnv(FastPropertyName("_BumpSaved"));
    ASSERT_TRUE(saved.AddMissingDefaults(defaults));
    const RuvovTexEnv& env = saved.m_TexEnvs.at(FastPropertyName("_BumpSaved"));
    EXPECT_EQ(env.m_Scale, (Vector2f{1, 1}));
    EXPECT_EQ(env.m_Offset, (Vector2f{0, 0}));
}

TEST_F(SavedPropertiesTest, ApplyToSheetSetsOnlyTheSheetsNamesAndLinearisesDeclaredColours)
{
    struct Case
    {
        int colorSpace;
        bool declaredColor;
        float expectedGreen;
    };
    // Green changes only when both conditions hold: linear space and a name marked as a colour.
    // Then 0.5 becomes about 0.214; with either one absent it stays 0.5.
    const Case cases[] = {{0, true, 0.5f}, {1, false, 0.5f}, {1, true, GammaToLinearSpace(0.5f)}};
    const FastPropertyName gloss("_GlossApply"), tint("_TintApply"), mainTex("_MainTexApply"),
        unknown("_NotDeclaredApply");
    saved.m_Floats[gloss] = 0.75f;
    saved.m_Floats[unknown] = 1;
    // Red 1 and blue 0 are the same in gamma and linear space, so red can be expected as 1 in
    // every case. Green and alpha are both 0.5, so a wrongly converted alpha would show.
    saved.m_Colors[tint] = {1, 0.5f, 0, 0.5f};
    saved.m_TexEnvs[mainTex].m_Scale = {3, 3};
    saved.m_TexEnvs[mainTex].m_Offset = {0.5f, 0};
    for (const Case& c : cases)
    {
        // Labels a failure with both inputs in one number: linear space with a declared colour
        // gives 11, without it 10.
        SCOPED_TRACE(c.colorSpace * 10 + c.declaredColor);
        gSavedColorSpace = c.colorSpace;
        // A new sheet for each case, so that a colour mark from one can't carry over into the
        // next.
        ZudadoDor::PropertySheet sheet;
        // ApplyToSheet fills only names the sheet already has, so each one is created here with a
        // placeholder value. _NotDeclaredApply is left out on purpose and must not appear
        // afterwards.
        sheet.SetFloat(gloss, 0);
        sheet.SetVector(tint, {});
        if (c.declaredColor)
            sheet.MarkColorProperty(tint);
        sheet.GetOrCreateTexEnv(mainTex);

        saved.ApplyToSheet(sheet);
        EXPECT_EQ(*sheet.GetFloat(gloss), 0.75f);
        EXPECT_FALSE(sheet.HasProperty(unknown));
        const Vector4f& color = *sheet.GetVector(tint);
        EXPECT_EQ(color.x, 1.0f);
        EXPECT_FLOAT_EQ(color.y, c.expectedGreen);
        EXPECT_EQ(color.w, 0.5f) << "alpha is never converted";
        // Scale sits in x and y, offset in z and w.
        const Vector4f& placement = *sheet.GetTexEnvProperty(mainTex)->scaleOffset;
        EXPECT_EQ(placement, (Vector4f{3, 3, 0.5f, 0}));
    }
}

TEST_F(SavedPropertiesTest, MergeMissingAddsOnlyAbsentEntries)
{
    const FastPropertyName kept("_KeptMerge"), added("_AddedMerge");
    saved.m_Floats[kept] = 1;
    RuvovPropertySheet other;
    other.m_Floats[kept] = 5;
    other.m_Floats[added] = 6;
    other.m_Colors[added] = {0, 1, 0, 1};
    // Only the number is stored and read back; no texture with this ID is needed.
    other.m_TexEnvs[added].m_Texture.SetInstanceID(42);

    // An entry present on both sides keeps the receiver's value, here 1 and not 5, while absent
    // ones are added in all three maps.
    saved.MergeMissing(other);
    EXPECT_EQ(saved.m_Floats.at(kept), 1.0f);
    EXPECT_EQ(saved.m_Floats.at(added), 6.0f);
    EXPECT_EQ(saved.m_Colors.at(added), (ColorRGBAf{0, 1, 0, 1}));
    EXPECT_EQ(saved.m_TexEnvs.at(added).m_Texture.GetInstanceID(), 42);
}
