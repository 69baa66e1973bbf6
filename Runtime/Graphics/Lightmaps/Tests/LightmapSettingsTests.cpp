/*
 * Checks the stored layout, append limit, texture ID cache and probe lookup of LightmapSettings,
 * and the stored form of LightProbeGroup. The helpers produce objects by class ID, for which the
 * test program's start-up supplies the classes, and pass their state through byte vectors in
 * memory. Reading bytes this way does not wake the object, which lets a test look at the state
 * before and after AwakeFromLoad.
 */
#include <gtest/gtest.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Serialize/Tests/TypeTreeText.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Lightmaps/LightProbeGroup.h"
#include "Runtime/Graphics/Lightmaps/LightmapSettings.h"
#include "Runtime/SerializedFile/MemorySerialization.h"

#include <cstring>

namespace
{
using LightmapBytes = std::vector<uint8_t>;

// The cast is unchecked and relies on T::kClassID naming the class T itself.
template<class T> T* NewLightmapObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Copies the result into a std::vector, which the tests can compare with a fixture and print on
// failure.
LightmapBytes WriteLightmapObject(Object& object)
{
    DynamicArray<uint8_t> data;
    WriteObjectToVector(object, data);
    return LightmapBytes(data.begin(), data.end());
}

void ReadLightmapObject(Object& object, const LightmapBytes& bytes)
{
    DynamicArray<uint8_t> data;
    data.assign(bytes.begin(), bytes.end());
    ReadObjectFromVector(object, data);
}

// Initialised with a real size so that it has a device ID; the cache tests need one that differs
// from 0.
Texture2D* NewLightmapTexture()
{
    Texture2D* texture = NewLightmapObject<Texture2D>();
    texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1, 0);
    return texture;
}

// Each entry has three empty references, which is enough where just the number of lightmaps
// matters.
std::vector<LightmapData> EmptyLightmaps(int count) { return std::vector<LightmapData>(size_t(count)); }

const char kAppendError[] = "Can't append %i lightmaps";
} // namespace

// Reads a hand-written image of the object and writes it back. The 56 bytes are 8 for the probes,
// 4 for the count, 16 for each of two lightmaps and 4 for each of the three last fields;
// m_ThirdLightmap takes no space.
TEST(LightmapSettingsTest, StoredFormIsByteExact)
{
    // No light probes, two lightmaps stored as instance references, mode 2,
    // colour space 1, dual lightmaps in forward on, padding.
    const LightmapBytes fixture = {
        0, 0, 0, 0, 0, 0, 0, 0,  // m_LightProbes
        2, 0, 0, 0,              // m_Lightmaps: count
        0, 0, 0, 0, 0, 0, 0, 0,  //   [0].m_Lightmap
        0, 0, 0, 0, 0, 0, 0, 0,  //   [0].m_IndirectLightmap
        0, 0, 0, 0, 0, 0, 0, 0,  //   [1].m_Lightmap
        0, 0, 0, 0, 0, 0, 0, 0,  //   [1].m_IndirectLightmap
        2, 0, 0, 0,              // m_LightmapsMode
        1, 0, 0, 0,              // m_BakedColorSpace
        1, 0, 0, 0,              // m_UseDualLightmapsInForward, alignment
    };
    LightmapSettings* settings = NewLightmapObject<LightmapSettings>();
    // A new object starts in mode 1, so the mode 2 seen after the read must come from the fixture.
    EXPECT_EQ(kDualLightmapsMode, settings->GetLightmapsMode());
    ReadLightmapObject(*settings, fixture);
    EXPECT_EQ(2u, settings->GetLightmaps().size());
    EXPECT_EQ(kDirectionalLightmapsMode, settings->GetLightmapsMode());
    EXPECT_EQ(1, settings->GetBakedColorSpace());
    EXPECT_EQ(fixture, WriteLightmapObject(*settings));
    EXPECT_FALSE(settings->UseDualLightmapsInForward()); // mode 2 whatever the flag says
    // The flag was read as on but had no effect in mode 2; switching the mode alone brings it out.
    settings->SetLightmapsMode(kDualLightmapsMode);
    EXPECT_TRUE(settings->UseDualLightmapsInForward());
}

// Compares name, type, size and depth of the stored fields. The size 16 of LightmapData is two
// references of 8 bytes, which shows that the third one is not stored, and -1 stands for the
// vector's variable size. Each line is searched for on its own, so the order of the fields is not
// checked here.
TEST(LightmapSettingsTest, TypeTreeNamesTheStoredFields)
{
    LightmapSettings* settings = NewLightmapObject<LightmapSettings>();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    settings->VirtualTransfer(transfer);
    const std::string text = TypeTreeText(tree);
    for (const char* line : {"  PPtr<LightProbes> m_LightProbes 8\n", "  vector m_Lightmaps -1",
                             "      LightmapData data 16\n", "        PPtr<Texture2D> m_Lightmap 8\n",
                             "        PPtr<Texture2D> m_IndirectLightmap 8\n", "  int m_LightmapsMode 4\n",
                             "  int m_BakedColorSpace 4\n", "  bool m_UseDualLightmapsInForward 1"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
}

TEST(LightmapSettingsTest, AppendStopsAtTheLimit)
{
    struct Case
    {
        int current, offered, expected;
        const char* error; // the numbers of the message, or null
    };
    // The rows are: part of the offer fits, nothing fits, the offer fills the list exactly, and
    // nothing is offered. 250 + 4 is 254, which does not exceed the limit and so must log nothing.
    const Case cases[] = {
        {250, 10, 254, "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4 "
                       "lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps."},
        {254, 3, 254, "Can't append 3 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0 "
                      "lightmaps."},
        {250, 4, 254, nullptr},
        {0, 0, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        LightmapSettings* settings = NewLightmapObject<LightmapSettings>();
        settings->SetLightmaps(EmptyLightmaps(c.current));
        // The capture starts after the set-up, so the counts concern the append alone.
        LogCapture log;
        settings->AppendLightmaps(EmptyLightmaps(c.offered));
        EXPECT_EQ(size_t(c.expected), settings->GetLightmaps().size()) << c.current << "+" << c.offered;
        // The cache must match the list even where the append returned early; it then still has
        // the size SetLightmaps gave it.
        EXPECT_EQ(size_t(c.expected), settings->GetTextureIDCache().size());
        if (c.error)
            EXPECT_EQ(1u, log.CountContaining(c.error)) << log.Text();
        else
            EXPECT_EQ(0u, log.CountContaining("Can't append"));
    }
}

// Sets one lightmap and appends two, then checks that the cache mirrors the list: a at 0, b with a
// as its indirect map at 1, and zeros at 2 for a reference that cannot be resolved.
TEST(LightmapSettingsTest, AppendedLightmapsFollowInOrderWithTheirTextureIDs)
{
    Texture2D* a = NewLightmapTexture();
    Texture2D* b = NewLightmapTexture();
    LightmapSettings* settings = NewLightmapObject<LightmapSettings>();
    LightmapData first;
    first.m_Lightmap = PPtr<Texture2D>(a);
    settings->SetLightmaps({first});
    LightmapData second;
    second.m_Lightmap = PPtr<Texture2D>(b);
    second.m_IndirectLightmap = PPtr<Texture2D>(a);
    LightmapData missing;
    missing.m_Lightmap = PPtr<Texture2D>(123456788); // never loaded
    settings->AppendLightmaps({second, missing});
    ASSERT_EQ(3u, settings->GetLightmaps().size());
    EXPECT_EQ(PPtr<Texture2D>(b), settings->GetLightmaps()[1].m_Lightmap);
    const auto& cache = settings->GetTextureIDCache();
    ASSERT_EQ(3u, cache.size());
    EXPECT_EQ((LightmapSettings::TextureIDs{a->GetTextureID(), 0, 0}), cache[0]);
    EXPECT_EQ((LightmapSettings::TextureIDs{b->GetTextureID(), a->GetTextureID(), 0}), cache[1]);
    EXPECT_EQ((LightmapSettings::TextureIDs{0, 0, 0}), cache[2]);
    // Were a's ID 0, the comparisons above could not tell a resolved texture from an empty
    // reference.
    EXPECT_NE(TextureID(0), a->GetTextureID());
}

TEST(LightmapSettingsTest, WakeUpRebuildsTheCacheAndProbesMustBeProbes)
{
    LightmapSettings* settings = NewLightmapObject<LightmapSettings>();
    EXPECT_EQ(nullptr, settings->GetLightProbes());
    // The ID names a live object of the wrong class, so this covers the class check and not the
    // lookup.
    settings->SetLightProbes(NewLightmapTexture()->GetInstanceID()); // not a probe asset
    EXPECT_EQ(nullptr, settings->GetLightProbes());
    // 40 bytes: no probes, a count of 1, one lightmap with two empty references, mode 1, colour
    // space 0 and the flag off.
    ReadLightmapObject(*settings, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The list now has one entry, but the cache stays empty until the object wakes.
    EXPECT_TRUE(settings->GetTextureIDCache().empty());
    settings->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(1u, settings->GetTextureIDCache().size());
}

TEST(LightmapSettingsTest, ModeNames)
{
    // Plain numbers are used instead of the enumerators because the mode is stored as a number, so
    // renumbering the enum would fail here.
    EXPECT_STREQ("Single Lightmaps", GetLightmapsModeName(0));
    EXPECT_STREQ("Dual Lightmaps", GetLightmapsModeName(1));
    EXPECT_STREQ("Directional Lightmaps", GetLightmapsModeName(2));
    EXPECT_STREQ("RNM", GetLightmapsModeName(3));
}

TEST(LightProbeGroupTest, StoresExactlyAsABehaviour)
{
    LightProbeGroup* group = NewLightmapObject<LightProbeGroup>();
    EXPECT_EQ(220, group->GetClassID());
    EXPECT_TRUE(group->GetEnabled());
    const LightmapBytes written = WriteLightmapObject(*group);
    // The game-object link, then the enabled byte and its padding.
    ASSERT_EQ(12u, written.size());
    // The link fills bytes 0 to 7, so the enabled flag is byte 8 and bytes 9 to 11 are padding.
    EXPECT_EQ(1, written[8]);
    LightmapBytes disabled = written;
    // Changing this single byte and reading it back ties the flag to its position.
    disabled[8] = 0;
    ReadLightmapObject(*group, disabled);
    EXPECT_FALSE(group->GetEnabled());
}
