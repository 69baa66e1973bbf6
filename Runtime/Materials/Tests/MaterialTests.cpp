/*
 * Drives Material against shaders built from text, from its stored bytes and property values
 * through keywords, instancing and SetPass to recorded display lists. The fixture installs a
 * settings object and a colour space hook before it makes the shader, then destroys the tracked
 * materials before it takes those away. Tests choose the colour space by writing one file-level
 * integer which the hook reads back, so it must be set ahead of the colour writes it should
 * affect. Values are checked both through the material's getters and directly in its property
 * sheet, because the two differ in linear space.
 */
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Ruvov::Material;
using namespace ShaderAssetTesting;

namespace
{
// What the hook answers: with 1 the tests below expect colours to be converted. TearDown puts it
// back to 0 so that the choice doesn't leak into the next test.
int gMaterialColorSpace = 0;
int MaterialColorSpaceQuery(const Object&) { return gMaterialColorSpace; }

// _Color and _Dir hold the same kind of data but differ in declared type, which is what decides
// colour conversion. The Transparent queue tag is where the render queue of 3000 and the "Queue"
// tag in later tests come from.
const char* const kMaterialShaderText =
    "Shader \"Lit/Tinted\" { Properties { _Color (\"c\", Color) = (1,1,1,1) _Dir (\"d\", Vector) = (0,0,0,0) "
    "_F (\"f\", Float) = 2 } SubShader { Tags { \"Queue\"=\"Transparent\" } Pass { "
    "Program \"vp\" { SubProgram \"gles \" { \"!!GLES\" } } Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } } }";

class MaterialTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        // A plain TextAsset is enough as the settings object, since MaterialColorSpaceQuery
        // ignores its argument.
        settings = Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
        GetEngineHooks().desiredColorSpace = &MaterialColorSpaceQuery;
        shader = NewShader(kMaterialShaderText);
        ASSERT_TRUE(shader->IsSupported());
    }
    void TearDown() override
    {
        // Materials go first, while the hook, the settings object and the base fixture are still
        // up. A test that destroys a tracked material itself must also take it out of this list,
        // or it would be destroyed twice.
        for (Material* material : materials)
            DestroySingleObject(material);
        GetEngineHooks().desiredColorSpace = nullptr;
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
        DestroySingleObject(settings);
        gMaterialColorSpace = 0;
        ShaderAssetTest::TearDown();
    }
    // Hands the material to TearDown for destruction and returns it, so a creating call can be
    // wrapped in place. Track a pointer once only.
    Material* Track(Material* material)
    {
        materials.push_back(material);
        return material;
    }

    Object* settings = nullptr;
    Shader* shader = nullptr;
    std::vector<Material*> materials;
};
} // namespace

// With no built sheet and emptied saved maps, writing must still list _F, _Color and _Dir at their
// declared defaults, next to the one value that was saved by hand. The texture map is empty
// because the shader declares no textures.
TEST_F(MaterialTest, StoredFormOfAnUnawakenedMaterialListsTheShaderDefaults)
{
    auto* material = Track(static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemShader, kCreateObjectDefault)));
    material->SetName("m");
    material->SetShader(shader);
    material->ReleaseProperties(); // as if never awakened: no sheet, nothing saved
    material->GetSavedProperties() = RuvovPropertySheet();
    material->GetSavedProperties().m_Floats[FastPropertyName("_Zed")] = 9; // undeclared: kept and written
    material->SetShaderKeywords({EngineString("K")});
    material->SetCustomRenderQueue(5);
    DynamicArray<std::uint8_t> data;
    WriteObjectToVector(*material, data);
    const int id = shader->GetInstanceID();
    // Picks one byte of the instance ID, lowest first: for 0x1234, a shift of 0 gives 0x34 and a
    // shift of 8 gives 0x12. The ID differs between runs, so it can't be written as a literal.
    auto b = [](int v, int shift) { return static_cast<std::uint8_t>(v >> shift); };
    // Numbers are little-endian, and a string is its length, its characters and zeros up to a
    // multiple of four: "_Color" has 6 characters and takes 2 zeros, "_Dir" has 4 and takes none.
    // The float 2 is 0x40000000 and 9 is 0x41100000, hence the tails 0, 0, 0, 0x40 and 0, 0, 0x10,
    // 0x41.
    const ShaderBytes expected = {
        1, 0, 0, 0, 'm', 0, 0, 0,                          // m_Name
        b(id, 0), b(id, 8), b(id, 16), b(id, 24), 0, 0, 0, 0, // m_Shader
        1, 0, 0, 0, 1, 0, 0, 0, 'K', 0, 0, 0,              // m_ShaderKeywords
        5, 0, 0, 0,                                        // m_CustomRenderQueue
        0, 0, 0, 0,                                        // m_TexEnvs
        2, 0, 0, 0,                                        // m_Floats, in name order
        2, 0, 0, 0, '_', 'F', 0, 0, 0, 0, 0, 0x40,
        4, 0, 0, 0, '_', 'Z', 'e', 'd', 0, 0, 0x10, 0x41,
        2, 0, 0, 0,                                        // m_Colors
        6, 0, 0, 0, '_', 'C', 'o', 'l', 'o', 'r', 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0,
        0x80, 0x3F,
        4, 0, 0, 0, '_', 'D', 'i', 'r', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(ShaderBytes(data.begin(), data.end()), expected);
}

TEST_F(MaterialTest, LinearSpaceConvertsOnlyColourProperties)
{
    gMaterialColorSpace = 1;
    Material* material = Track(Material::CreateWithShader(shader, 0));
    material->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    material->SetColor(FastPropertyName("_Dir"), ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    // Looks into the sheet, past GetColor, to see the stored value: gamma 0.5 becomes ((0.5 +
    // 0.055) / 1.055)^2.4, about 0.214. Alpha is not converted, so it is compared exactly, while
    // GetColor converts back and needs a tolerance.
    const Vector4f& color = *material->GetProperties()->GetVector(FastPropertyName("_Color"));
    EXPECT_NEAR(color.x, 0.214f, 0.001f);
    EXPECT_EQ(color.w, 0.5f);
    EXPECT_NEAR(material->GetColor(FastPropertyName("_Color")).r, 0.5f, 1e-5f);
    EXPECT_EQ(material->GetProperties()->GetVector(FastPropertyName("_Dir"))->x, 0.5f);
    // Asking for an unknown colour is allowed and answers one with zero alpha.
    EXPECT_EQ(material->GetColor(FastPropertyName("_Missing")).a, 0.0f);
}

TEST_F(MaterialTest, UndeclaredPropertiesLiveOnlyInTheSheetUntilRebuilt)
{
    Material* material = Track(Material::CreateWithShader(shader, 0));
    material->GetSavedProperties().m_Floats[FastPropertyName("_Saved")] = 1;
    // Rebuilds the sheet from the names the shader declares. _Saved is not among them, so it stays
    // in the saved map without reaching the sheet.
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FALSE(material->HasProperty(FastPropertyName("_Saved")));
    EXPECT_EQ(material->GetSavedProperties().m_Floats.count(FastPropertyName("_Saved")), 1u);

    // Setting an undeclared name works at once, but the value lives in the sheet alone and the
    // next rebuild loses it. _F is declared, so its 7 survives the same rebuild.
    material->SetFloat(FastPropertyName("_Loose"), 3);
    EXPECT_TRUE(material->HasProperty(FastPropertyName("_Loose")));
    material->SetFloat(FastPropertyName("_F"), 7);
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FALSE(material->HasProperty(FastPropertyName("_Loose")));
    EXPECT_EQ(material->GetFloat(FastPropertyName("_F")), 7) << "declared names are saved after the first build";
}

TEST_F(MaterialTest, QueueNameAndCopies)
{
    Material* material = Track(Material::CreateWithShader(shader, 0));
    EXPECT_STREQ(material->GetName(), "Lit/Tinted");
    EXPECT_EQ(material->GetActualRenderQueue(), 3000);
    // Zero is a real queue and overrides the shader's 3000; a material with no custom queue holds
    // -1, as the copy below shows.
    material->SetCustomRenderQueue(0);
    EXPECT_EQ(material->GetActualRenderQueue(), 0);
    material->SetShaderKeywords({EngineString("FANCY")});
    material->SetFloat(FastPropertyName("_F"), 5);
    // CreateWithMaterial takes over the shader and the property values, but neither the keywords
    // nor the custom queue. GetInstantiatedMaterial, tested further down, does carry the keywords
    // across.
    Material* copy = Track(Material::CreateWithMaterial(*material, 0));
    EXPECT_TRUE(copy->GetShaderKeywords().empty());
    EXPECT_EQ(copy->GetCustomRenderQueue(), -1);
    EXPECT_EQ(copy->GetFloat(FastPropertyName("_F")), 5);
    EXPECT_EQ(copy->GetShader(), shader);
}

TEST_F(MaterialTest, SetPassRestoresTheEnabledKeywords)
{
    Material* material = Track(Material::CreateWithShader(shader, 0));
    material->SetShaderKeywords({EngineString("MAT_ONLY")});
    const int matOnly = ShaderKeywords::Create("MAT_ONLY");
    GetGlobalShaderKeywordSet().Reset();
    // Gives the global set some content, so that restoring it can be told apart from merely
    // clearing it.
    GetGlobalShaderKeywordSet().Enable(3);
    // A copy, not a reference: otherwise the set would be compared with itself and the check would
    // pass whatever SetPass did.
    const ShaderKeywordSet before = GetGlobalShaderKeywordSet();
    material->SetPass(0);
    EXPECT_EQ(GetGlobalShaderKeywordSet(), before);
    EXPECT_FALSE(GetGlobalShaderKeywordSet().IsEnabled(matOnly));
    EXPECT_EQ(material->SetPass(7), nullptr) << "a pass out of range draws nothing";
    EXPECT_FALSE(material->IsCachedStateDirty());
}

// A null shader is accepted at creation. GetShader then answers the error shader, yet the name
// stays empty instead of being taken from it.
TEST_F(MaterialTest, WithoutAShaderTheErrorShaderDraws)
{
    Material* material = Track(Material::CreateWithShader(nullptr, 0));
    EXPECT_EQ(material->GetShader(), errorShader);
    EXPECT_STREQ(material->GetName(), "");
    EXPECT_EQ(material->GetPassCount(), 1);
}

TEST_F(MaterialTest, SetPassWhileShadersAreUnloadedDrawsNothing)
{
    Material* material = Track(Material::CreateWithShader(shader, 0));
    // Filled by UnloadAllShaders and handed back to ReloadShaders. The same material must draw
    // again afterwards without being remade.
    std::vector<int> unloaded;
    Shader::UnloadAllShaders(unloaded);
    EXPECT_EQ(material->SetPass(0), nullptr);
    Shader::ReloadShaders(unloaded);
    EXPECT_NE(material->SetPass(0), nullptr);
}

TEST_F(MaterialTest, InstantiatedCopyBelongsToItsRenderer)
{
    Material* material = Track(Material::CreateWithShader(shader, 0));
    material->SetName("Shared");
    material->SetShaderKeywords({EngineString("COPIED")});
    // Serves only as the owner of the copy. Track takes materials, so this object is destroyed by
    // hand at the end.
    Object* renderer = Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    Material* copy = Track(Material::GetInstantiatedMaterial(material, *renderer, true));
    EXPECT_NE(copy, material);
    EXPECT_STREQ(copy->GetName(), "Shared (Instance)");
    EXPECT_EQ(copy->GetShaderKeywords(), material->GetShaderKeywords());
    EXPECT_EQ(copy->GetStateHash(), material->GetStateHash());
    ASSERT_NE(copy->GetProperties(), nullptr);
    EXPECT_NE(copy->GetProperties(), material->GetProperties()) << "a sheet of its own";
    // A copy that already belongs to this renderer is returned as it is, so repeated asks don't
    // pile up instances. It is not tracked again for that reason.
    EXPECT_EQ(Material::GetInstantiatedMaterial(copy, *renderer, true), copy);
    EXPECT_TRUE(log.Text().find("Instantiating material") == std::string::npos);
    Track(Material::GetInstantiatedMaterial(material, *renderer, false));
    EXPECT_TRUE(log.Text().find("Instantiating material") == std::string::npos) << "the player is always playing";
    DestroySingleObject(renderer);
}

// The shared internal material lives as long as the engine run that made
// it: once destroyed (as an engine's cleanup does), the next ask makes
// another instead of answering the destroyed one.
TEST_F(MaterialTest, TheSharedInternalMaterialIsMadeAgainOnceDestroyed)
{
    Material* first = Material::GetSharedInternalMaterial();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Material::GetSharedInternalMaterial(), first);
    // Kept from before the destruction, because the pointer dangles afterwards. IDs are compared
    // rather than addresses, since the allocator may reuse the same memory for the second
    // material.
    const int firstID = first->GetInstanceID();
    DestroySingleObject(first);

    Material* second = Track(Material::GetSharedInternalMaterial());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstID);
    EXPECT_EQ(static_cast<Material*>(PPtr<Material>(second->GetInstanceID())), second);
}

TEST_F(MaterialTest, TagsComeFromTheShader)
{
    Material* material = Track(Material::CreateWithShader(shader, 0));
    EXPECT_EQ(material->GetTag("Queue", false, "none"), "Transparent");
    // The shader has no such tag, so the caller's fallback text comes back.
    EXPECT_EQ(material->GetTag("RenderType", false, "none"), "none");
}

TEST_F(MaterialTest, NaNColoursAreKeptWithoutHarm)
{
    // Linear space makes the colour pass through the conversion on both set and get. The NaN red
    // must come out as NaN without disturbing green, and the material must still draw.
    gMaterialColorSpace = 1;
    Material* material = Track(Material::CreateWithShader(shader, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    material->SetColor(FastPropertyName("_Color"), ColorRGBAf(nan, 0.5f, 0.5f, nan));
    const ColorRGBAf back = material->GetColor(FastPropertyName("_Color"));
    EXPECT_TRUE(std::isnan(back.r));
    EXPECT_NEAR(back.g, 0.5f, 1e-5f);
    EXPECT_NE(material->SetPass(0), nullptr);
}

namespace
{
// A recorded list that counts its deletions.
struct CountedDisplayList : ThreadSharedObject
{
    explicit CountedDisplayList(int& deleted) : deletedCount(deleted) {}
    ~CountedDisplayList() override { ++deletedCount; }
    // Refers to a local of the test, so every list has to be gone before that test returns.
    int& deletedCount;
};
} // namespace

TEST_F(MaterialTest, RecordedDisplayListsAreDroppedWhenTheMaterialChangesAndWithIt)
{
    int deleted = 0;
    Material* material = Track(Material::CreateWithShader(shader, 0));
    material->SetPass(0); // a new material starts dirty
    // Puts two lists into a pass, one in each container, so each recorded pass that is dropped
    // adds 2 to the count. The cache takes over the reference that each new list starts with.
    auto record = [&](size_t pass) {
        Ruvov::MaterialPassDisplayLists& cache = material->GetPassDisplayLists(pass);
        cache.entries.push_back(new CountedDisplayList(deleted));
        cache.lists[1] = new CountedDisplayList(deleted);
    };
    record(0);
    record(2);
    material->SetPass(0);
    EXPECT_EQ(deleted, 0) << "an unchanged material keeps its lists";

    // A list the device still holds outlives the material's release.
    auto* held = new CountedDisplayList(deleted);
    // Two references now, the test's and the cache's. Dropping the cache leaves 1, so the count
    // reaches 4 from passes 0 and 2, and becomes 5 only with the Release below.
    held->AddRef();
    material->GetPassDisplayLists(1).lists[0] = held;
    material->SetFloat(FastPropertyName("_F"), 3);
    EXPECT_TRUE(material->IsCachedStateDirty());
    material->SetPass(0);
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_TRUE(material->GetPassDisplayLists(2).entries.empty());
    EXPECT_EQ(material->GetPassDisplayLists(2).lists[1], nullptr);
    held->Release();
    EXPECT_EQ(deleted, 5);

    record(0);
    Shader::ReplaceFailedShadersWithDefault(); // nothing queued: lists stay
    EXPECT_EQ(deleted, 5);
    // Even a null entry counts as something queued, and that is enough to drop the two lists just
    // recorded: 5 becomes 7.
    Shader::QueueFailedShader(nullptr);
    Shader::ReplaceFailedShadersWithDefault();
    EXPECT_EQ(deleted, 7) << "a global shader change drops every material's lists";

    record(3);
    // Forgotten first so that TearDown doesn't destroy it again. The material must die inside the
    // test because its last two lists still count into the local above.
    materials.clear();
    DestroySingleObject(material);
    EXPECT_EQ(deleted, 9);
}
