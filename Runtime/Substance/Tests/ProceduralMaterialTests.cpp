/*
 * Covers a procedural material from its stored bytes to its textures on the device. The first
 * tests build the stored form by hand and compare it with what reading and writing do to flags,
 * loading behaviour and inputs. The next ones resolve package and texture references, link alpha
 * sources and make copies, watching which material owns a texture. The reload tests go through a
 * recording device, so they clear its log or uploads just before the step they measure.
 */
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/Substance/Tests/SubstanceTestDevice.h"
#include "Runtime/Substance/Tests/SubstanceTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using PM = ProceduralMaterial;

// The material part as a plain material of that name writes it.
Bytes MaterialPart(const char* name)
{
    // The base class part is taken from a real write of a plain material, so the tests spell out
    // only the bytes that the procedural material adds after it.
    auto& plain = ProduceSubstanceObject<Ruvov::Material>(name);
    Bytes bytes = WriteObject(plain);
    DestroySingleObject(&plain);
    return bytes;
}

struct StoredMaterial
{
    // The defaults describe older data: the flags carry bits that reading drops, the input flags
    // change on reading, and the empty prototype name is filled from the material's name.
    std::uint32_t flags = 0x10001;
    int loadingBehavior = 0;
    std::uint32_t inputFlags = 0x14;
    std::string prototype;
};

// One texture reference, one input with every list filled.
Bytes StoredProceduralMaterial(const StoredMaterial& m)
{
    // The order and widths below are the stored format itself, so a field added to or moved in the
    // material's transfer must be matched here. Each list is preceded by its 32-bit count.
    StoredBytes w;
    w.bytes = MaterialPart("Mat");
    w.I32(512).I32(256).U8(1).Pad(3);
    w.U32(1).PPtr(0);
    w.U32(m.flags).I32(m.loadingBehavior);
    w.PPtr(0);
    w.U32(1);
    w.Str("$randomseed").Str("Seed").Str("Base").I32(1);
    w.F32(3).F32(0).F32(0).F32(0).PPtr(0);
    w.I32(4).U32(2).U32(77);
    w.U32(1).Str("X");
    w.F32(0).F32(100).F32(1).U32(m.inputFlags);
    w.U32(2).U32(5).U32(9);
    w.U32(1).I32(3).Str("three");
    w.Str(m.prototype);
    w.I32(42);
    // The hash bytes run from 1 to 16, so a shifted or short read shows up in the last byte, which
    // must be 16.
    for (int i = 0; i < 16; ++i)
        w.U8(std::uint8_t(i + 1));
    return w.bytes;
}

TEST(ProceduralMaterial, StoredFormReadsTheOlderLoadingFlagAndMarksInputsForPush)
{
    const Bytes stored = StoredProceduralMaterial({});
    PM& material = ProduceSubstanceObject<PM>();
    const ReadResult read = ReadObject(material, stored);
    ASSERT_FALSE(read.outOfBounds);
    // Ending exactly at the last byte proves that no field was skipped or left over, which the
    // value checks alone could miss.
    EXPECT_EQ(read.end, stored.size());
    EXPECT_EQ(material.GetName(), std::string("Mat"));
    EXPECT_EQ(material.GetFlags(), 0u);
    EXPECT_EQ(material.GetLoadingBehavior(), 0);
    EXPECT_EQ(material.GetWidth(), 512);
    EXPECT_EQ(material.GetPrototypeName(), "Mat"); // empty stored name: the material's own
    EXPECT_EQ(material.GetHash().bytes[15], 16);
    ASSERT_EQ(material.GetInputs().size(), 1u);
    const SubstanceInput& input = material.GetInputs()[0];
    EXPECT_EQ(input.name, "$randomseed");
    EXPECT_EQ(input.value.scalar[0], 3.0f);
    EXPECT_EQ(input.internalIdentifier, 77u);
    // Stored 0x14 is 0x10 and 0x04. Reading keeps 0x10, drops 0x04 and sets 0x08, which gives
    // 0x18.
    EXPECT_EQ(input.flags, 0x18u);
    EXPECT_EQ(input.alteredTexturesUID, (std::set<std::uint32_t>{5, 9}));
    ASSERT_EQ(input.enumValues.size(), 1u);
    EXPECT_EQ(input.enumValues[0].text, "three");

    // Writing does not restore the older form. The expected bytes differ from those read in three
    // places: the flags are 0, the input flags are the 0x18 set on reading, and the prototype name
    // is now spelled out.
    StoredMaterial written;
    written.flags = 0;
    written.inputFlags = 0x18;
    written.prototype = "Mat";
    EXPECT_EQ(WriteObject(material), StoredProceduralMaterial(written));
}

TEST(ProceduralMaterial, TheStoredLoadingBehaviourIsReadOverTheOlderFlag)
{
    struct Case
    {
        std::uint32_t flags;
        int behavior;
        std::uint32_t flagsRead;
        int behaviorRead;
    };
    // Bits 0x1 and 0x10000 are dropped on reading whatever the behaviour, and the other bits
    // survive: 0x1005 becomes 0x1004. The stored behaviour wins in every row, even where it is 0.
    const Case cases[] = {{0x10001, 0, 0, 0}, {0x1, 4, 0, 4}, {0x1005, 2, 0x1004, 2}, {0x10000, 5, 0, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        StoredMaterial stored;
        stored.flags = c.flags;
        stored.loadingBehavior = c.behavior;
        PM& material = ProduceSubstanceObject<PM>();
        ReadObject(material, StoredProceduralMaterial(stored));
        EXPECT_EQ(material.GetFlags(), c.flagsRead);
        EXPECT_EQ(material.GetLoadingBehavior(), c.behaviorRead);
    }
}

TEST(ProceduralMaterial, TheChangedInputsBitIsWrittenButNeverKept)
{
    PM& material = ProduceSubstanceObject<PM>("Mat");
    material.SetFlags(PM::kFlagInputsChanged | PM::kFlagAnimated);
    const Bytes written = WriteObject(material);
    // Writing has a side effect on the object: the changed-inputs bit goes into the bytes and is
    // then cleared in the material. Reading clears it as well, so neither side keeps it.
    EXPECT_EQ(material.GetFlags(), std::uint32_t(PM::kFlagAnimated));
    PM& read = ProduceSubstanceObject<PM>();
    ReadObject(read, written);
    EXPECT_EQ(read.GetFlags(), std::uint32_t(PM::kFlagAnimated));
    // The written bytes hold the bit.
    const Bytes prefix = MaterialPart("Mat");
    std::uint32_t storedFlags = 0;
    // After the base part come 12 bytes for width, height and one padded byte, then 4 for the
    // texture count. The count is 0 here, so no references follow and the flags start right there.
    // A material with textures would need a larger offset.
    std::memcpy(&storedFlags, written.data() + prefix.size() + 12 + 4, 4);
    EXPECT_EQ(storedFlags, std::uint32_t(PM::kFlagInputsChanged | PM::kFlagAnimated));
}

TEST(ProceduralMaterial, ResolutionMarksMaterialsThatCannotBeGeneratedBroken)
{
    SubstanceArchive& package = MakeArchive({1});
    ProceduralTexture& texture = MakeOutputTexture(1);
    struct Case
    {
        const char* what;
        bool withPackage;
        bool withTexture;
        int behavior;
        bool broken;
    };
    // A texture is needed in every case, a package only when the behaviour calls for one. The last
    // row shows that kLoadNoPackage does not excuse a missing texture.
    const Case cases[] = {
        {"package and texture", true, true, PM::kLoadGenerate, false},
        {"no textures", true, false, PM::kLoadGenerate, true},
        {"no package", false, true, PM::kLoadGenerate, true},
        {"no package needed", false, true, PM::kLoadNoPackage, false},
        {"nothing, though no package needed", false, false, PM::kLoadNoPackage, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PM& material = ProduceSubstanceObject<PM>();
        material.SetLoadingBehavior(c.behavior);
        material.SetSubstancePackage(PPtr<SubstanceArchive>(c.withPackage ? &package : nullptr));
        if (c.withTexture)
            material.GetTextures().push_back(PPtr<ProceduralTexture>(&texture));
        // Both modes run on the same material, so this also requires that resolving a second time
        // leaves the verdict unchanged.
        for (bool threaded : {true, false})
        {
            material.ResolveReferences(threaded);
            EXPECT_EQ(material.IsBroken(), c.broken);
        }
    }
}

TEST(ProceduralMaterial, AMissingTextureIsClearedAndBreaksTheMaterial)
{
    SubstanceArchive& package = MakeArchive({1});
    ProceduralTexture& kept = MakeOutputTexture(1);
    PM& material = ProduceSubstanceObject<PM>();
    material.SetSubstancePackage(PPtr<SubstanceArchive>(&package));
    // No object has the second ID. The entry is set to null but stays in the list, so the
    // positions of the other textures do not move.
    material.GetTextures() = {PPtr<ProceduralTexture>(&kept), PPtr<ProceduralTexture>(987654)};
    material.ResolveReferences(false);
    EXPECT_TRUE(material.IsBroken());
    EXPECT_TRUE(material.GetTextures()[1].IsNull());
    EXPECT_EQ(kept.GetOwnerMaterial(), &material);
    // A package reference of another class is no package.
    PM& other = ProduceSubstanceObject<PM>();
    // The ID names a live object, but a texture instead of an archive. The reference must be
    // checked by class, or an object of the wrong type would be used as a package.
    other.SetSubstancePackage(PPtr<SubstanceArchive>(kept.GetInstanceID()));
    other.GetTextures() = {PPtr<ProceduralTexture>(&kept)};
    other.ResolveReferences(true);
    EXPECT_TRUE(other.IsBroken());
    // The second material lists the same texture, but the first one to resolve it remains its
    // owner.
    EXPECT_EQ(kept.GetOwnerMaterial(), &material);
}

TEST(ProceduralMaterial, AlphaSourcesTakeTheUidOfTheFirstTextureOfTheirType)
{
    ProceduralTexture& diffuse = MakeOutputTexture(10);
    ProceduralTexture& height = MakeOutputTexture(20);
    ProceduralTexture& height2 = MakeOutputTexture(30);
    ProceduralTexture& preset = MakeOutputTexture(40);
    diffuse.SetType(1);
    diffuse.SetAlphaSource(6);
    diffuse.SetAlphaKey(99);
    height.SetType(6);
    height2.SetType(6);
    preset.SetAlphaSource(6);
    preset.SetAlphaUID(55);
    SubstanceArchive& package = MakeArchive({1});
    // The order of this list decides the match: height and height2 both have type 6, and diffuse
    // takes UID 20 from the one that comes first. The preset texture also asks for type 6 but
    // keeps its 55, since a UID already set is not replaced.
    PM& material = MakeMaterial(&package, {&diffuse, &height, &height2, &preset});
    material.LinkAlphaSources();
    EXPECT_EQ(diffuse.GetAlphaUID(), 20u);
    EXPECT_EQ(diffuse.GetAlphaKey(), 99u);
    EXPECT_EQ(preset.GetAlphaUID(), 55u);
    EXPECT_EQ(height.GetAlphaUID(), 0u);
}

TEST(ProceduralMaterial, CacheSizesGiveTheirBudgets)
{
    // The budgets do not rise with the index: 0 to 2 give 64, 128 and 256 MiB, 3 gives 0, and both
    // 4 and -1 give a single byte.
    const std::pair<int, std::uint32_t> cases[] = {{0, 64u << 20}, {1, 128u << 20}, {2, 256u << 20}, {3, 0}, {4, 1}, {-1, 1}};
    for (const auto& [index, bytes] : cases)
        EXPECT_EQ(CacheSizeToMemoryBudget(index), bytes) << index;
}

TEST(ProceduralMaterial, ARendererCopyIsAProceduralMaterialLinkedAloneWithSharedTextures)
{
    SubstanceArchive& package = MakeArchive({1});
    ProceduralTexture& texture = MakeOutputTexture(1);
    PM& material = MakeMaterial(&package, {&texture}, {MakeInput("tint", 3)}, "Brick", "Wall");
    material.SetFlags(PM::kFlagConstantSizeAndSeed);
    material.SetLoadingBehavior(PM::kLoadGenerateCached);
    auto& renderer = ProduceSubstanceObject<SubstanceArchive>("stands in for a renderer");

    Ruvov::Material* instance = Ruvov::Material::GetInstantiatedMaterial(&material, renderer, true);
    ASSERT_NE(instance, nullptr);
    // Guards the cast below, which would be invalid if the instance were made as a plain material.
    ASSERT_EQ(instance->GetClassID(), PM::kClassID);
    auto& copy = static_cast<PM&>(*instance);
    EXPECT_EQ(copy.GetName(), std::string("Wall (Instance)"));
    // The whole flag word is compared, so a bit gained or lost in copying fails here.
    EXPECT_EQ(copy.GetFlags(), 0x88u);
    EXPECT_EQ(copy.GetLoadingBehavior(), PM::kLoadGenerateCached);
    EXPECT_EQ(copy.GetPrototypeName(), "Brick");
    EXPECT_EQ(copy.GetResolvedPackage(), &package);
    ASSERT_EQ(copy.GetResolvedTextures().size(), 1u);
    EXPECT_EQ(copy.GetResolvedTextures()[0], &texture);
    EXPECT_EQ(copy.GetInputs().size(), 1u);
    // The copy uses the texture without taking it over. The original stays the owner.
    EXPECT_EQ(texture.GetOwnerMaterial(), &material);
    // Asking again with the copy and the same renderer returns that copy, so repeated access does
    // not pile up instances.
    EXPECT_EQ(Ruvov::Material::GetInstantiatedMaterial(&copy, renderer, true), &copy);
}

TEST(ProceduralMaterial, ARebuildRequestGivesACopyItsOwnTextures)
{
    SubstanceArchive& package = MakeArchive({1});
    ProceduralTexture& texture = MakeOutputTexture(1, 1, 0, "Albedo");
    PM& material = MakeMaterial(&package, {&texture}, {MakeInput("tint", 3)});
    PM* copy = material.Clone();
    ASSERT_NE(copy, nullptr);
    // Cleared so that the push flag checked below must come from the rebuild and not from the
    // clone.
    copy->GetInputs()[0].flags = 0;
    copy->RequestRegeneration();
    EXPECT_EQ(copy->GetFlags() & PM::kFlagRecreateTextures, 0u);
    ASSERT_EQ(copy->GetResolvedTextures().size(), 1u);
    ProceduralTexture* own = copy->GetResolvedTextures()[0];
    // The copy swaps in a new texture of the same name that it owns itself, so its outputs no
    // longer land in the texture of the original.
    ASSERT_NE(own, &texture);
    EXPECT_EQ(own->GetOwnerMaterial(), copy);
    EXPECT_EQ(own->GetName(), std::string("Albedo"));
    EXPECT_NE(copy->GetInputs()[0].flags & kSubstanceInputPushNext, 0u);
    EXPECT_FALSE(copy->IsBroken());
}

class ProceduralMaterialReload : public ::testing::Test
{
protected:
    // A material of a behaviour with a texture that shows baked pixels.
    ProceduralTexture& BakedMaterial(int behavior)
    {
        ProceduralTexture& texture = ProduceSubstanceObject<ProceduralTexture>();
        // Sixteen bytes are one 2 x 2 level at 4 bytes a texel. The data must be set before the
        // awake call, which is what puts it on the device.
        texture.SetBakedData(std::vector<std::uint8_t>(16, 1), {2, 2, 1, kTexFormatRGBA32});
        texture.AwakeFromLoad(kDefaultAwakeFromLoad);
        PM& material = MakeMaterial(&package, {&texture});
        material.SetLoadingBehavior(behavior);
        return texture;
    }
    std::size_t Deleted(const ProceduralTexture& texture) const
    {
        // Callers ask after the reload, so this relies on the texture keeping its ID once its
        // device texture is gone. It counts since the log was last cleared.
        return Device().log.Count("DeleteTexture " + std::to_string(texture.GetTextureID()));
    }
    SubstanceArchive& package = MakeArchive({1});
};

TEST_F(ProceduralMaterialReload, UnloadingOnlyTakesEveryTextureOffTheDevice)
{
    ProceduralTexture& generated = BakedMaterial(PM::kLoadGenerate);
    ProceduralTexture& fixed = BakedMaterial(PM::kLoadNoPackage);
    Device().log.Clear();
    // Unloading without reloading spares nothing: the baked and the generated texture are each
    // deleted once, and the upload state is reset so that later code does not take the pixels for
    // present.
    Texture::ReloadAll(true, false);
    EXPECT_EQ(Deleted(generated), 1u);
    EXPECT_EQ(Deleted(fixed), 1u);
    EXPECT_EQ(generated.GetUploadState(), ProceduralTexture::kUploadedNothing);
}

TEST_F(ProceduralMaterialReload, ReloadingKeepsGeneratedTexturesButForgetsTheirDeviceFormat)
{
    ProceduralTexture& generated = BakedMaterial(PM::kLoadGenerate);
    ProceduralTexture& fixed = BakedMaterial(PM::kLoadNoPackage);
    Device().log.Clear();
    ProceduralMaterial::ReloadAllOnDevice(true, true);
    // A generated texture stays on the device because its pixels come from the worker and not from
    // stored data, while the one that needs no package is deleted.
    EXPECT_EQ(Deleted(generated), 0u);
    EXPECT_EQ(Deleted(fixed), 1u);
    // The next output of the same size recreates the device texture.
    Device().uploads.clear();
    std::vector<std::uint8_t> pixels(2 * 2 * 16); // a 2 x 2 level of any format
    SubstanceTextureResult result{};
    result.buffer = pixels.data();
    // The size matches the baked level already on the device, so a change of size cannot be what
    // makes the upload recreate the texture.
    result.width = 2;
    result.height = 2;
    result.mipmaps = 1;
    generated.UploadSubstanceOutput(result);
    ASSERT_EQ(Device().uploads.size(), 1u);
    EXPECT_EQ(Device().uploads[0].flags, 1u);
}
} // namespace
