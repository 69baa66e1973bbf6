/*
 * Checks when a copied output texture takes its source's place in a material. Two textures are
 * bound to two shader properties, one of them is cloned for the material, and a generated result
 * is then uploaded to the clone.
 */
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Substance/Tests/SubstanceTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using ShaderAssetTesting::ShaderAssetTest;

// Two texture properties are needed to show that only the one holding the source is changed.
const char* const kTexturedShaderText =
    "Shader \"Test/Textured\" { Properties { _MainTex (\"t\", 2D) = \"white\" {} _Detail (\"d\", 2D) = \"white\" {} } "
    "SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { \"!!GLES\" } } "
    "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } } }";

class ProceduralTextureRebind : public ShaderAssetTest
{
};

TEST_F(ProceduralTextureRebind, ACopysFirstGeneratedUploadPointsItsMaterialAtTheCopy)
{
    Shader* shader = NewShader(kTexturedShaderText);
    ASSERT_TRUE(shader->IsSupported());
    ProceduralTexture& source = MakeOutputTexture(1, 1, 0, "Albedo");
    ProceduralTexture& other = MakeOutputTexture(2, 1, 0, "Detail");
    SubstanceArchive& package = MakeArchive({1});
    ProceduralMaterial& material = MakeMaterial(&package, {&source, &other});
    material.SetShader(shader);
    const FastPropertyName mainTex("_MainTex"), detail("_Detail");
    material.SetTexture(mainTex, &source);
    material.SetTexture(detail, &other);

    ProceduralTexture* copy = ProceduralTexture::CloneForMaterial(source, &material);
    ASSERT_NE(copy, nullptr);
    // Cloning alone changes no binding; the material keeps showing the source until the copy has
    // generated pixels.
    EXPECT_EQ(material.GetTexture(mainTex), &source);
    std::vector<std::uint8_t> pixels(4 * 4 * 4);
    SubstanceTextureResult result{};
    result.buffer = pixels.data();
    result.width = 4;
    result.height = 4;
    result.mipmaps = 1;
    copy->UploadSubstanceOutput(result);
    EXPECT_EQ(material.GetTexture(mainTex), copy);
    EXPECT_EQ(material.GetTexture(detail), &other);
    // The first upload uses up the request to rebind, so later uploads to the copy do not ask for
    // it again.
    EXPECT_EQ(copy->GetUploadFlags() & ProceduralTexture::kUploadFlagRebindMaterial, 0u);
    DestroySingleObject(copy);
}
} // namespace
