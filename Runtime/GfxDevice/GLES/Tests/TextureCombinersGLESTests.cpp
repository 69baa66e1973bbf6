// Texture stages of a pass turned into combiner stages, and their textures
// and constant colours read from a property sheet before each draw.
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/Shaders/PreparedTexture.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnvTexture.h"
#include "Runtime/Shaders/TextureBinding.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A texture with fixed answers. The test looks for the ID 77, the dimension 2 and the bias 0.5;
// the other values only complete the interface.
class StageTexture : public TexEnvTexture
{
public:
    ~StageTexture() override = default;
    TextureID GetTextureID() const override { return 77; }
    int GetDimension() const override { return 2; }
    float GetMipBias() const override { return 0.5f; }
    float GetUVScaleX() const override { return 1; }
    float GetUVScaleY() const override { return 1; }
    float GetTexelSizeX() const override { return 1; }
    float GetTexelSizeY() const override { return 1; }
    int GetGLWidth() const override { return 1; }
    int GetGLHeight() const override { return 1; }
};
} // namespace

TEST(TextureCombinersGLES, StagesReadTexturesAndColoursFromTheSheet)
{
    using namespace ZudadoDor;
    // The property names and the sheet are used between StartUp and ShutDown. The inner block
    // destroys them before ShutDown runs.
    StartUp();
    {
        StageTexture texture;
        PropertySheet sheet;
        const FastPropertyName main("_StageMain"), tint("_StageTint"), alpha("_StageAlpha");
        // The sheet is given a pointer, and the texture is declared first so that it outlives the
        // sheet.
        sheet.SetTexture(main, &texture);
        sheet.SetVector(tint, {0.1f, 0.2f, 0.3f, 0.4f});
        sheet.SetFloat(alpha, 0.75f);

        TextureBinding bindings[3];
        bindings[0].texture = main;
        bindings[0].colorCombiner = 0x01010100;
        bindings[0].constantColor.name = tint; // the whole colour from a vector
        bindings[1].texture = FastPropertyName("_StageMissing");
        // A component with a name is read from the sheet and the others keep their own value, so
        // this stage ends up with 1, 0, 0, 0.75.
        bindings[1].constantColor.x.value = 1;
        bindings[1].constantColor.w.name = alpha; // one component from a float
        // A third stage for only two texture units: its texture is dropped below, but its colour
        // is still delivered.
        bindings[2].texture = main;

        TextureCombinersHandle handle;
        handle.stageCount = 3;
        for (const TextureBinding& binding : bindings)
            handle.stages.push_back(TextureBindingToStageGLES(binding));
        EXPECT_EQ(handle.stages[0].textureProperty, main.index);
        EXPECT_EQ(handle.stages[0].colorCombiner, 0x01010100u);
        // Index 3 is the w component, the one that was given a name.
        EXPECT_EQ(handle.stages[1].constantColorProperties[3], alpha.index);

        std::vector<PreparedTexture> textures;
        std::vector<Vector4f> colors;
        PrepareTextureCombinersGLES(handle, &sheet, 2, textures, colors);
        ASSERT_EQ(textures.size(), 2u) << "no more stages than texture units";
        EXPECT_EQ(textures[0].textureID, 77);
        EXPECT_EQ(textures[0].GetDimension(), 2);
        EXPECT_EQ(textures[0].mipBias, 0.5f);
        // Nothing was set under _StageMissing, so the default environment for any dimension steps
        // in.
        EXPECT_EQ(textures[1].textureID, GetDefaultTexEnv(kTexDimAny).GetEffectiveTextureID())
            << "a missing texture reads the default environment";
        ASSERT_EQ(colors.size(), 3u) << "a colour for every stage";
        EXPECT_EQ(colors[0], (Vector4f{0.1f, 0.2f, 0.3f, 0.4f}));
        EXPECT_EQ(colors[1], (Vector4f{1, 0, 0, 0.75f}));
    }
    ShutDown();
}
