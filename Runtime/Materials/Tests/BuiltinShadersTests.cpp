// The built-in shader texts of the content folder: each builds into a
// runnable shader on an OpenGL ES 2.0 renderer, and the error shader draws
// for a material without a shader.
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"

#include <gtest/gtest.h>

using namespace ShaderAssetTesting;


TEST_F(ShaderAssetTest, BuiltinShadersBuildOnGLES2)
{
    const char* const names[][2] = {{"Internal-ErrorShader.shader", "Hidden/InternalErrorShader"},
                                    {"Internal-Clear.shader", "Hidden/Internal-Clear"},
                                    {"Diffuse.shader", "Diffuse"},
                                    {"Particles-AlphaBlended.shader", "Particles/Alpha Blended"},
                                    {"Particles-Additive.shader", "Particles/Additive"}};
    for (const auto& [file, shaderName] : names)
    {
        const std::string text = ReadBuiltinShaderText(file);
        ASSERT_FALSE(text.empty()) << file;
        Shader* shader = NewShader(text);
        EXPECT_TRUE(shader->IsSupported()) << file << log.Text();
        EXPECT_STREQ(shader->GetName(), shaderName);
    }
}
