/*
 * Checks how a terrain's layers become render materials: a first-pass material for layers 0 to 3,
 * an add-pass material for each further group of four, and a separate base material that shows the
 * base map. The fixture installs its own shader mapper and routes lookup by name to it, so a test
 * maps its shaders before it asks for materials. It then builds a terrain with alphamaps and a
 * base map, calls GetMaterials and inspects the returned slots. The slots are held by reference,
 * so a later call's changes show through the same variable.
 */
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

#include <string>

using namespace ShaderAssetTesting;

namespace
{
const char* const kFirstPassName = "Nature/Terrain/Diffuse";
const char* const kAddPassName = "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass";

Texture* TextureOf(Ruvov::Material& material, const char* name) { return material.GetTexture(FastPropertyName(name)); }

// Gives each test a fresh ScriptMapper holding only the shaders that the test maps, which is how a
// missing shader is staged.
class SplatMaterialsTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        GetGraphicsCaps().maxTexImageUnits = 8; // the splat passes sample five textures
        mapper = static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
        // Shader lookup by name now ends in the mapper installed above, so that one must be in the
        // context first.
        GetEngineHooks().shaderByName = FindShaderInScriptMapper;
    }
    void TearDown() override
    {
        // Taken out of the context before it is destroyed, so that no lookup can reach a dead
        // mapper.
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(mapper);
        ShaderAssetTest::TearDown();
    }
    // Registers the shader under the name its own text declares, which is the name that lookups
    // must use.
    Shader* Mapped(const std::string& text)
    {
        Shader* shader = NewShader(text);
        mapper->AddShader(shader, EngineString(shader->GetName()));
        return shader;
    }
    // The content's shaders, as the build maps them.
    void MapBuiltinShaders()
    {
        // The first-pass shader names the other two as dependencies and is mapped last, when both
        // can already be found.
        diffuse = Mapped(ReadBuiltinShaderText("Diffuse.shader"));
        addPass = Mapped(ReadBuiltinShaderText("TerrainSplatAddPass.shader"));
        firstPass = Mapped(ReadBuiltinShaderText("TerrainSplatFirstPass.shader"));
    }
    // A terrain 1000 units wide along x and 500 along z, with its base map.
    TerrainData& MakeLayeredTerrain(int layers)
    {
        TerrainData& data = MakeTerrainData();
        data.GetHeightmap().Resize(0);
        // Resize(0) leaves 16 steps a side: 16 x 62.5 = 1000 and 16 x 31.25 = 500.
        data.GetHeightmap().m_Scale = Vector3f(62.5f, 100.0f, 31.25f);
        SplatDatabase& splats = data.GetSplatDatabase();
        splats.m_Splats.resize(size_t(layers));
        // Each layer gets its own texture object, so a test can tell by pointer which layer a slot
        // shows.
        for (SplatPrototype& splat : splats.m_Splats)
            splat.texture = CreateTexture2DFromCode(kDefaultAwakeFromLoad);
        splats.m_AlphamapResolution = 4;
        splats.m_BaseMapResolution = 4;
        // Waking makes the missing alphamaps, one for each four layers begun, at the resolution
        // set above; none are made for zero layers. The base map is computed after that, as it
        // reads them.
        splats.AwakeFromLoad(kDidLoadFromDisk);
        splats.RecalculateBasemap(true);
        return data;
    }

    ScriptMapper* mapper = nullptr;
    Shader* diffuse = nullptr;
    Shader* firstPass = nullptr;
    Shader* addPass = nullptr;
};
} // namespace

TEST_F(SplatMaterialsTest, ContentShadersDeclareTheFourLayerTagAndTheirDependencies)
{
    MapBuiltinShaders();
    EXPECT_TRUE(diffuse->IsSupported()) << log.Text();
    EXPECT_TRUE(firstPass->IsSupported()) << log.Text();
    EXPECT_TRUE(addPass->IsSupported()) << log.Text();
    EXPECT_STREQ(firstPass->GetName(), kFirstPassName);
    EXPECT_EQ(firstPass->GetDependency("AddPassShader"), addPass);
    EXPECT_EQ(firstPass->GetDependency("BaseMapShader"), diffuse);
    // The same shader object also answers to this second name, which differs from the one it
    // declares.
    EXPECT_EQ(mapper->FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass"), firstPass);
}

// Zero layers would round to zero passes, yet one is kept so that the terrain is still drawn.
// There is no alphamap then, so _Control stays null.
TEST_F(SplatMaterialsTest, NoLayersStillDrawsOneFirstPassWithTheBasemap)
{
    MapBuiltinShaders();
    TerrainData& data = MakeLayeredTerrain(0);
    SplatMaterials materials{PPtr<TerrainData>(&data)};
    int passes = 0;
    const SplatMaterials::PassMaterials& slots = materials.GetMaterials(nullptr, passes);
    ASSERT_EQ(passes, 1);
    Ruvov::Material& pass = *slots[0];
    EXPECT_EQ(pass.GetShader(), firstPass);
    EXPECT_EQ(pass.GetHideFlags(), 13);
    EXPECT_EQ(TextureOf(pass, "_MainTex"), data.GetSplatDatabase().GetBasemap());
    EXPECT_EQ(TextureOf(pass, "_Control"), nullptr);
    EXPECT_EQ(TextureOf(pass, "_Splat0"), nullptr);
    EXPECT_EQ(materials.GetBaseMapShader(), diffuse);
}

// Layers are split by four: layer 4 is the first of the second group, so it lands in _Splat0 of
// slot 1, beside alphamap 1.
TEST_F(SplatMaterialsTest, FiveLayersMakeAnAddPassAtTheNextQueueWithTheSecondAlphamap)
{
    MapBuiltinShaders();
    TerrainData& data = MakeLayeredTerrain(5);
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.m_Splats[4].tileSize = Vector2f(15.0f, 10.0f);
    splats.m_Splats[4].tileOffset = Vector2f(100.0f, 50.0f);
    SplatMaterials materials{PPtr<TerrainData>(&data)};
    int passes = 0;
    const SplatMaterials::PassMaterials& slots = materials.GetMaterials(nullptr, passes);
    ASSERT_EQ(passes, 2);
    Ruvov::Material& first = *slots[0];
    Ruvov::Material& second = *slots[1];
    EXPECT_EQ(first.GetShader(), firstPass);
    EXPECT_EQ(second.GetShader(), addPass);
    // The pass index is added to the shader's own queue: 1900 + 0 here and 1901 + 1 below, which
    // keeps the add pass behind the first.
    EXPECT_EQ(first.GetCustomRenderQueue(), 1900) << "Geometry-100, pass 0";
    EXPECT_EQ(second.GetCustomRenderQueue(), 1902) << "Geometry-99, pass 1";
    EXPECT_EQ(TextureOf(first, "_Control"), splats.GetAlphaTexture(0));
    EXPECT_EQ(TextureOf(second, "_Control"), splats.GetAlphaTexture(1));
    EXPECT_EQ(TextureOf(first, "_Splat3"), static_cast<Texture2D*>(splats.m_Splats[3].texture));
    EXPECT_EQ(TextureOf(second, "_Splat0"), static_cast<Texture2D*>(splats.m_Splats[4].texture));
    EXPECT_EQ(TextureOf(second, "_Splat1"), nullptr) << "layers past the last are not visited";

    // Scale is the terrain's length over the tile size, with z used for y: 1000 / 15 and 500 / 10
    // = 50. Offset is the tile offset over the tile size: 100 / 15 and 50 / 10 = 5.
    const RuvovTexEnv& env = second.GetSavedProperties().m_TexEnvs.at(FastPropertyName("_Splat0"));
    EXPECT_FLOAT_EQ(env.m_Scale.x, 1000.0f / 15.0f);
    EXPECT_FLOAT_EQ(env.m_Scale.y, 50.0f);
    EXPECT_FLOAT_EQ(env.m_Offset.x, 100.0f / 15.0f);
    EXPECT_FLOAT_EQ(env.m_Offset.y, 5.0f);

    // A second call reuses the materials.
    int again = 0;
    materials.GetMaterials(nullptr, again);
    EXPECT_EQ(slots[1], &second);
}

TEST_F(SplatMaterialsTest, MoreThan128LayersStopAt32Passes)
{
    MapBuiltinShaders();
    TerrainData& data = MakeLayeredTerrain(0);
    // 200 layers would need 50 passes; the cap of 32 covers 128. The list is enlarged after
    // waking, so these layers have no alphamaps, and the pass count follows from the layer count
    // alone.
    data.GetSplatDatabase().m_Splats.resize(200);
    SplatMaterials materials{PPtr<TerrainData>(&data)};
    int passes = 0;
    LogCapture capture;
    materials.GetMaterials(nullptr, passes);
    EXPECT_EQ(passes, SplatMaterials::kMaxPasses);
}

TEST_F(SplatMaterialsTest, TemplateSuppliesShadersAndATemplateWithoutTheTagDrawsOnePass)
{
    MapBuiltinShaders();
    TerrainData& data = MakeLayeredTerrain(6);
    SplatMaterials materials{PPtr<TerrainData>(&data)};

    // _Control is declared here so that its null texture below means it was left unbound, not that
    // the shader lacks it.
    Shader* plain = NewShader("Shader \"Custom/Plain\" { Properties { _MainTex (\"m\", 2D) = \"white\" {} "
                              "_Control (\"c\", 2D) = \"white\" {} } SubShader { " +
                              ShaderTestPass() + " } }");
    Ruvov::Material* plainTemplate = Ruvov::Material::CreateWithShader(plain, 0);
    int passes = 0;
    const SplatMaterials::PassMaterials& slots = materials.GetMaterials(plainTemplate, passes);
    // Six layers would take two passes, but without the four-layer tag the shader is drawn once.
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(slots[0]->GetShader(), plain);
    EXPECT_EQ(TextureOf(*slots[0], "_MainTex"), data.GetSplatDatabase().GetBasemap());
    EXPECT_EQ(TextureOf(*slots[0], "_Control"), nullptr) << "nothing past _MainTex is bound";
    EXPECT_EQ(materials.GetAddPassShader(), addPass) << "no dependency: the built-in add pass";
    EXPECT_EQ(materials.GetBaseMapShader(), diffuse) << "no dependency: the built-in base map shader";

    // Back to no template: everything is made again from the built-in shaders.
    const int before = slots[0]->GetInstanceID();
    materials.GetMaterials(nullptr, passes);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(Object::IDToPointer(before), nullptr) << "the template's material is destroyed";
    EXPECT_NE(slots[0]->GetInstanceID(), before);
    EXPECT_EQ(slots[0]->GetShader(), firstPass);
    EXPECT_EQ(materials.GetFirstPassShader(), firstPass);
}

// Only Diffuse is mapped, so neither splat shader can be found. Both fall back to it, and the two
// failures share one message.
TEST_F(SplatMaterialsTest, MissingShadersFallBackToDiffuseWithOneError)
{
    diffuse = Mapped(ReadBuiltinShaderText("Diffuse.shader"));
    TerrainData& data = MakeLayeredTerrain(1);
    SplatMaterials materials{PPtr<TerrainData>(&data)};
    int passes = 0;
    materials.GetMaterials(nullptr, passes);
    EXPECT_EQ(materials.GetFirstPassShader(), diffuse);
    EXPECT_EQ(materials.GetAddPassShader(), diffuse);
    int errors = 0;
    // Each comparison adds 0 or 1, so the sum is the number of prints that hold the message.
    for (const CapturedPrint& print : log.Prints())
        errors += print.text.find("Unable to find shaders used for the terrain engine. Please include "
                                  "Nature/Terrain/Diffuse shader in Graphics settings.") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(passes, 1) << "Diffuse has no four-layer tag";
}

TEST_F(SplatMaterialsTest, BaseMaterialShowsTheBasemapAndIsRemadeOnlyWhenItLostIt)
{
    MapBuiltinShaders();
    TerrainData& data = MakeLayeredTerrain(2);
    SplatMaterials materials{PPtr<TerrainData>(&data)};
    Ruvov::Material* base = materials.GetSplatBaseMaterial(nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetShader(), diffuse);
    EXPECT_EQ(base->GetHideFlags(), 13);
    EXPECT_EQ(TextureOf(*base, "_MainTex"), data.GetSplatDatabase().GetBasemap());
    // An intact base material is handed out again, not rebuilt.
    EXPECT_EQ(materials.GetSplatBaseMaterial(nullptr), base);
    // Losing the base map is what makes the material stale. The old pointer is not used after the
    // next call, as a rebuild may end its life.
    base->SetTexture(FastPropertyName("_MainTex"), nullptr);
    Ruvov::Material* remade = materials.GetSplatBaseMaterial(nullptr);
    EXPECT_NE(remade, nullptr);
    EXPECT_EQ(TextureOf(*remade, "_MainTex"), data.GetSplatDatabase().GetBasemap());
}

TEST_F(SplatMaterialsTest, GoneTerrainDataDrawsNothing)
{
    MapBuiltinShaders();
    TerrainData& data = MakeLayeredTerrain(1);
    SplatMaterials materials{PPtr<TerrainData>(&data)};
    DestroySingleObject(&data);
    // Starts at -1 so that the 0 below proves the count was written. The materials hold the
    // terrain through a PPtr, which finds nothing once the object is destroyed.
    int passes = -1;
    materials.GetMaterials(nullptr, passes);
    EXPECT_EQ(passes, 0);
}
