// A warm Material::SetPass against Pass::ApplyPass called directly with the
// same sheet and hash on the recording device, its call log off (target:
// under 1.5x); and building the built-in style shader texts against only
// parsing them.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/ShaderBuilder.h"
#include "Runtime/ZudadoDor/SubShader.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"
#include "Runtime/ZudadoDor/Testing/SpriteShaderSource.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// BM_PassApplyPassDirect takes subShaders[0] and GetPass(0) from this text, so it must keep at
// least one of each. AlphaTest names _Cutoff and the "vp" program names _Color, so the pass
// depends on material properties.
const char* const kBenchShaderText =
    "Shader \"Bench/Tint\" { Properties { _MainTex (\"m\", 2D) = \"white\" {} _Color (\"c\", Color) = (1,1,1,1) "
    "_Cutoff (\"x\", Range(0,1)) = 0.5 } SubShader { Pass { AlphaTest On [_Cutoff] ZWrite Off Blend SrcAlpha "
    "OneMinusSrcAlpha Program \"vp\" { SubProgram \"gles \" { Vector 0 [_Color] \"!!GLES vec:4 uv\" } } "
    "Program \"fp\" { SubProgram \"gles \" { SetTexture 0 [_MainTex] 2D 0 \"!!GLES tex:1\" } } } } }";

struct MaterialBench
{
    // Order matters. The device member is already built when this body runs. The classes are
    // registered before Produce is called, and the shader text is set before CreateWithShader,
    // because BuildProperties makes no sheet without a parsed shader.
    MaterialBench()
    {
        ObjectTestStartup startup;
        startup.classes = {MakeClassImplementation<TextAsset>(), MakeClassImplementation<Shader>(),
                           MakeClassImplementation<Ruvov::Material>()};
        StartObjectTestEnvironment(startup);
        ZudadoDor::StartUp();
        GetGraphicsCaps().hasFixedFunction = false;
        GetGraphicsCaps().maxTexImageUnits = 8;
        device.log.enabled = false;
        shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptText(EngineString(kBenchShaderText), false);
        material = Ruvov::Material::CreateWithShader(shader, 0);
        material->SetPass(0); // warm the variant caches and state objects
    }

    ShaderTestDevice device;
    // Nothing here deletes the shader or the material; they are kept for all the benchmarks.
    Shader* shader = nullptr;
    Ruvov::Material* material = nullptr;
};

// The static is built on the first call, so whichever benchmark runs first does the setup, before
// its timed loop.
MaterialBench& Bench()
{
    static MaterialBench bench;
    return bench;
}

void BM_MaterialSetPass(benchmark::State& state)
{
    MaterialBench& b = Bench();
    // SetPass answers null when there is nothing to draw with; SkipWithError then keeps the timed
    // loop from running.
    if (!b.material->SetPass(0))
        state.SkipWithError("the material draws nothing");
    for (auto _ : state)
        benchmark::DoNotOptimize(b.material->SetPass(0));
}
BENCHMARK(BM_MaterialSetPass);

void BM_PassApplyPassDirect(benchmark::State& state)
{
    MaterialBench& b = Bench();
    ZudadoDor::Pass* pass = b.shader->GetParsedShader()->subShaders[0]->GetPass(0);
    const ZudadoDor::PropertySheet* sheet = b.material->GetProperties();
    // Pass, sheet and hash are fetched once outside the loop. The material does not change
    // meanwhile, so they stay valid and the loop times ApplyPass alone.
    const uint32_t hash = b.material->GetStateHash();
    if (!pass->ApplyPass(hash, sheet, b.shader))
        state.SkipWithError("the pass applies nothing");
    for (auto _ : state)
        benchmark::DoNotOptimize(pass->ApplyPass(hash, sheet, b.shader));
}
BENCHMARK(BM_PassApplyPassDirect);

void BM_ParseSpriteShader(benchmark::State& state)
{
    // Called for the startup it performs; the returned fixture is not used.
    Bench();
    const std::string text = ZudadoDor::kSpriteShaderSource;
    for (auto _ : state)
    {
        ShaderErrors errors;
        benchmark::DoNotOptimize(ZudadoDor::ParseShaderSource(text.data(), text.size(), kGfxRendererOpenGLES20, errors));
    }
}
BENCHMARK(BM_ParseSpriteShader);

void BM_ParseAndBuildSpriteShader(benchmark::State& state)
{
    Bench();
    const std::string text = ZudadoDor::kSpriteShaderSource;
    // Answers false for every name, so a lookup of another shader finds nothing.
    const ZudadoDor::FindShader none = [](const char*, const ZudadoDor::ParsedShader*&) { return false; };
    for (auto _ : state)
    {
        ShaderErrors errors;
        // Declared inside the loop, so freeing the tree is timed too, as is deleting the built
        // shader, which the caller owns.
        ZudadoDor::ParserShaderPtr tree;
        delete ZudadoDor::ParseAndBuildShader(text.data(), text.size(), none, tree, errors, kGfxRendererOpenGLES20);
    }
}
BENCHMARK(BM_ParseAndBuildSpriteShader);
} // namespace
