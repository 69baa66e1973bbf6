// Shaders, materials and text assets through their script face, over
// shaders parsed from text on the shader test device.
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/TextAsset.h"

namespace RenderingTests
{
namespace
{
namespace S = DivivUvozev;

class MaterialBindings : public ShaderAssetTesting::ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        PrepareRenderingScripting();
        colored = Known("Shader \"Test/Colored\" { Properties { _Color (\"Tint\", Color) = (1,1,1,1) "
                        "_Offset (\"Offset\", Vector) = (0,0,0,0) _Mode (\"Mode\", Float) = 0 } SubShader { " +
                        ShaderAssetTesting::ShaderTestPass() + " } }");
        log.Clear();
    }
    Ref<S::Shader> WrapShader(Shader* shader) { return ScriptingWrapperFor<S::Shader>(shader); }

    Shader* colored = nullptr;
};
} // namespace

TEST_F(MaterialBindings, PropertiesGoThroughTheirIDs)
{
    Ref<S::Material> material = S::Material::New(WrapShader(colored));
    ASSERT_NE(ScriptingObjectToMaterial(material.Get()), nullptr);
    EXPECT_EQ(S::Shader::PropertyToID(Str("_Mode")), S::Shader::PropertyToID(Str("_Mode")));
    EXPECT_EQ(S::Shader::PropertyToID(nullptr), -1);
    EXPECT_TRUE(material->HasProperty(Str("_Color")));
    EXPECT_FALSE(material->HasProperty(Str("_Missing")));

    material->set_color(S::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(material->GetColor(Str("_Color")).g, 0.5f);
    material->SetVector(Str("_Offset"), S::Vector4(1, 2, 3, 4));
    const S::Color offset = material->GetColor(Str("_Offset"));
    EXPECT_EQ(offset.r, 1.0f);
    EXPECT_EQ(offset.a, 4.0f);
    material->SetInt(Str("_Mode"), 3);
    EXPECT_EQ(ScriptingObjectToMaterialChecked(material.Get()).GetFloat(FastPropertyName("_Mode")), 3.0f);
    EXPECT_EQ(material->mainTexture().Get(), nullptr);  // the shader has no "_MainTex"

    // A copy keeps the values.
    Ref<S::Material> copy = S::Material::New(material);
    EXPECT_EQ(copy->GetColor(Str("_Color")).b, 0.75f);
}

TEST_F(MaterialBindings, SetPassRefusesPassesOutsideTheShader)
{
    Ref<S::Material> material = S::Material::New(WrapShader(colored));
    ScriptingObjectToMaterialChecked(material.Get()).SetName("Tinted");
    EXPECT_FALSE(material->SetPass(-1));
    EXPECT_FALSE(material->SetPass(1));
    EXPECT_EQ(log.CountOccurrences("Trying to access pass -1, but material 'Tinted' subshader (0) has only 1 valid passes."), 1u);
    EXPECT_EQ(log.CountOccurrences("Trying to access pass 1, but material 'Tinted' subshader (0) has only 1 valid passes."), 1u);
    EXPECT_TRUE(material->SetPass(0));
}

TEST_F(MaterialBindings, MissingShaderOrSourceRaisesAndLeavesTheMaterialUnconnected)
{
    Ref<S::Material> made;
    EXPECT_EQ(Raised([&] { made = S::Material::New(Ref<S::Shader>()); }), "System.NullReferenceException: ");
    EXPECT_EQ(Raised([&] { S::Material::New(Ref<S::Material>()); }), "System.NullReferenceException: ");
    EXPECT_EQ(S::Shader::Find(Str("No/Such Shader")).Get(), nullptr);
    EXPECT_EQ(log.CountOccurrences("No/Such"), 0u);
}

TEST_F(MaterialBindings, TextAssetGivesItsText)
{
    auto* asset = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    asset->SetScript(EngineString("caf\xC3\xA9 menu"));
    Ref<S::TextAsset> wrapper = ScriptingWrapperFor<S::TextAsset>(asset);
    EXPECT_EQ(wrapper->text()->ToUTF8(), "caf\xC3\xA9 menu");
    EXPECT_EQ(wrapper->ToString()->ToUTF8(), "caf\xC3\xA9 menu");
    DestroySingleObject(asset);
}
} // namespace RenderingTests
