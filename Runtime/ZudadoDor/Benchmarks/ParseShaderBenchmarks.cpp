// Parsing against a plain pass over the same bytes that counts line breaks;
// the ratio of the two is the figure to watch (target: under 20).
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/Testing/SpriteShaderSource.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// About 20 KB: a pass with state, texture stages and many sub-programs.
std::string MakeLargeShader()
{
    // Leaves four blocks open (shader, sub-shader, pass and program); the text appended after the
    // loop closes them in reverse order.
    std::string text = "Shader \"Bench/Large\" {\nProperties {\n _MainTex (\"Base\", 2D) = \"white\" {}\n"
                       " _Color (\"Tint\", Color) = (1,1,1,1)\n _Cutoff (\"Cut\", Range (0, 1)) = 0.5\n}\n"
                       "SubShader {\n Tags { \"Queue\"=\"Transparent\" \"RenderType\"=\"Transparent\" }\n"
                       " Pass {\n  ZWrite Off Cull Off Blend SrcAlpha OneMinusSrcAlpha Fog { Mode Off }\n"
                       "  Program \"vp\" {\n";
    // Size, not a count, ends the loop. Only whole sub-programs are added, so the text passes
    // 19000 by less than one of them, plus the closing lines.
    for (int i = 0; text.size() < 19000; ++i)
    {
        // The first keyword cycles through KEY_0 to KEY_7, so the ninth sub-program has the same
        // keywords as the first.
        text += "SubProgram \"gles \" {\nKeywords { \"KEY_" + std::to_string(i % 8) +
                "\" \"OTHER_ON\" }\nBind \"vertex\" Vertex\nBind \"texcoord\" TexCoord0\n"
                "Matrix 0 [glstate_matrix_mvp]\nVector 4 [_Color]\nVector 5 [_MainTex_ST]\n"
                "\"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
                "void main ()\n{\n  gl_Position = (glstate_matrix_mvp * _glesVertex);\n}\n#endif\n"
                "#ifdef FRAGMENT\nvoid main ()\n{\n  gl_FragData[0] = vec4(1.0);\n}\n#endif\"\n}\n";
    }
    text += "  }\n  SetTexture [_MainTex] { Combine Texture * Primary, Texture }\n }\n}\nFallback Off\n}\n";
    return text;
}

void ParseText(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
    {
        // The error list and the tree are created and destroyed in each iteration, so their
        // teardown is part of the measured time.
        ShaderErrors errors;
        ZudadoDor::ParserShaderPtr shader = ZudadoDor::ParseShaderSource(text.data(), text.size(), 8, errors);
        if (!shader)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(shader.get());
    }
    // 1000 iterations over 20000 bytes report 20 million bytes. CountLines uses the same formula,
    // which keeps the two rates comparable.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void CountLines(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
    {
        // Text after the last break counts as a line: "a\nb" gives 2.
        int lines = 1;
        for (char c : text)
            lines += c == '\n';
        // Without a use of the result the compiler could drop the whole counting loop.
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

const std::string& LargeShader()
{
    // Built on the first call and then shared. The benchmarks fetch it as an argument, before
    // their timed loops begin.
    static const std::string text = MakeLargeShader();
    return text;
}
} // namespace

static void BM_ParseLargeShader(benchmark::State& state) { ParseText(state, LargeShader()); }
BENCHMARK(BM_ParseLargeShader);

static void BM_CountLinesLargeShader(benchmark::State& state) { CountLines(state, LargeShader()); }
BENCHMARK(BM_CountLinesLargeShader);

static void BM_ParseSpriteShader(benchmark::State& state) { ParseText(state, ZudadoDor::kSpriteShaderSource); }
BENCHMARK(BM_ParseSpriteShader);

static void BM_CountLinesSpriteShader(benchmark::State& state) { CountLines(state, ZudadoDor::kSpriteShaderSource); }
BENCHMARK(BM_CountLinesSpriteShader);
