/*
 * Checks how per-renderer draw state reaches the shader side. ApplyCustomProperties copies entries
 * of the property block into a material, but only under names the chosen sub-shader uses;
 * SetupObjectLODFadeAndScale writes the fade and scale to a builtin parameter and switches a
 * global keyword. The fixture builds a new shader, material and detached renderer for each test,
 * so values written to one material do not reach the next test.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Renderers/Tests/RendererTestSupport.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/SubShader.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ShaderAssetTesting;

namespace
{
// The defaults 0.5 and 7 differ from the block values the tests add, so a property that was not
// written can be told from one that was.
const char* const kDrawPropertiesShader =
    "Shader \"Test/Block\" { Properties { _Color (\"c\", Color) = (1,1,1,1) _Cutoff (\"f\", Float) = 0.5 "
    "_Other (\"o\", Float) = 7 } SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { \"!!GLES\" } } "
    "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } } }";

class RendererDrawProperties : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        shader = NewShader(kDrawPropertiesShader);
        material = Ruvov::Material::CreateWithShader(shader, 0);
        renderer = MakeDetachedTestRenderer();
        // The sub-shader uses colour, cut-off and matrix, not _Other.
        auto& used = shader->GetParsedShader()->subShaders[0]->propertyNames;
        // The parsed list is replaced by hand, so the tests know exactly which names pass the
        // filter.
        used.clear();
        for (const char* name : {"_Color", "_Cutoff", "_Matrix"})
            used.push_back(FastPropertyName(name));
    }
    void TearDown() override
    {
        DestroySingleObject(renderer);
        DestroySingleObject(material);
        ShaderAssetTest::TearDown();
    }
    Shader* shader = nullptr;
    Ruvov::Material* material = nullptr;
    TestRenderer* renderer = nullptr;
};
} // namespace

TEST_F(RendererDrawProperties, BlockEntriesReachTheMaterialByShape)
{
    MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    block.AddPropertyVector(FastPropertyName("_Color"), {0.25f, 0.5f, 0.75f, 1.0f});
    block.AddPropertyFloat(FastPropertyName("_Cutoff"), 0.125f);
    block.AddPropertyFloat(FastPropertyName("_Other"), 3.0f); // not used by the sub-shader
    const float odd[2] = {9, 9};
    // It follows the good _Cutoff entry, so applying it would put a 9 where 0.125 is expected.
    block.AddProperty(FastPropertyName("_Cutoff"), odd, 1, 2, 1); // a 1x2 shape is skipped
    renderer->ApplyCustomProperties(*material, shader, 0);

    const ColorRGBAf color = material->GetColor(FastPropertyName("_Color"));
    EXPECT_EQ(color, (ColorRGBAf{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(material->GetFloat(FastPropertyName("_Cutoff")), 0.125f);
    EXPECT_EQ(material->GetFloat(FastPropertyName("_Other")), 7.0f);
}

TEST_F(RendererDrawProperties, NothingWithoutBlockSubShaderOrUsedNames)
{
    renderer->ApplyCustomProperties(*material, shader, 0); // no block
    MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    renderer->ApplyCustomProperties(*material, shader, 0); // empty block
    // The block now holds a used name with a new value, so only the sub-shader index, the null
    // shader and later the empty name list can keep the material at 0.5.
    block.AddPropertyFloat(FastPropertyName("_Cutoff"), 0.25f);
    renderer->ApplyCustomProperties(*material, shader, 5); // no such sub-shader
    renderer->ApplyCustomProperties(*material, nullptr, 0);
    EXPECT_EQ(material->GetFloat(FastPropertyName("_Cutoff")), 0.5f);
    shader->GetParsedShader()->subShaders[0]->propertyNames.clear();
    renderer->ApplyCustomProperties(*material, shader, 0);
    EXPECT_EQ(material->GetFloat(FastPropertyName("_Cutoff")), 0.5f);
}

TEST_F(RendererDrawProperties, LODFadeKeywordIsOffOnlyAtExactly0999)
{
    const int keyword = ShaderKeywords::Create("ENABLE_LOD_FADE");
    struct Case
    {
        float fade;
        bool keywordOn;
    };
    // The nearest float below 0.999 still turns the keyword on, which rules out a tolerance or a
    // threshold in the comparison.
    const float justBelow = std::nextafter(0.999f, 0.0f);
    for (const Case& c : {Case{1.0f, true}, Case{0.999f, false}, Case{justBelow, true}, Case{0.0f, true}})
    {
        SetupObjectLODFadeAndScale(device, c.fade, 0.5f);
        EXPECT_EQ(GetGlobalShaderKeywordSet().IsEnabled(keyword), c.keywordOn) << c.fade;
        const Vector4f& scale = device.GetBuiltinParamValues().GetScaleParam();
        EXPECT_EQ(scale, (Vector4f{0.0f, 0.0f, c.fade, 0.5f}));
    }
    // The last case leaves the keyword on in the global set, where later tests would see it.
    GetGlobalShaderKeywordSet().Disable(keyword);
}
