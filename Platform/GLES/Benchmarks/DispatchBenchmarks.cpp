// glUniform4fv on a bound program of a real Mesa context: through the
// dispatch table against the direct libGLESv2 call. Run with
// MESA_GLES_VERSION_OVERRIDE=2.0 or 3.0 for a given version.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{
// The colour is passed on to the fragment shader so that u_Color counts as used. A linker may drop
// an unused uniform, and its location would then be -1.
const char* kVertexShader = "uniform vec4 u_Color; attribute vec4 a_Position; varying vec4 v_Color;\n"
                            "void main() { v_Color = u_Color; gl_Position = a_Position; }\n";
const char* kFragmentShader = "precision mediump float; varying vec4 v_Color;\n"
                              "void main() { gl_FragColor = v_Color; }\n";

// Location stays -1 when there is no context, and is also -1 when the program did not link, so the
// benchmarks test this one field. The context is held here to keep it alive between them.
struct BoundProgram
{
    std::unique_ptr<HeadlessContextGLES> context;
    GLint location = -1;
};

GLuint Compile(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The set-up runs once, on the first call, and both benchmarks then share the same context and
// program. A failed set-up is kept too and not tried again.
BoundProgram& Program()
{
    static BoundProgram bound = [] {
        BoundProgram result;
        std::string error;
        result.context = HeadlessContextGLES::Create(2, error);
        if (!result.context)
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            return result;
        }
        GLuint program = glCreateProgram();
        glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertexShader));
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
        glLinkProgram(program);
        // glUniform4fv acts on the program in use, so this one is left bound for the timed loops.
        glUseProgram(program);
        result.location = glGetUniformLocation(program, "u_Color");
        return result;
    }();
    return bound;
}

void Uniform4fvDirect(benchmark::State& state)
{
    // Fetched before the loop, so creating the context and compiling the shaders are not timed.
    BoundProgram& bound = Program();
    if (bound.location < 0)
        return state.SkipWithError("no program");
    float value[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (auto _ : state)
    {
        value[0] += 1.0f;
        glUniform4fv(bound.location, 1, value);
        // A compiler barrier: writes to memory may not be put off or merged across passes.
        benchmark::ClobberMemory();
    }
}

// The same loop as Uniform4fvDirect except for the call through gGL, so the difference between the
// two times is the cost of the dispatch table. Keep the two bodies alike when changing either.
void Uniform4fvThroughDispatch(benchmark::State& state)
{
    BoundProgram& bound = Program();
    if (bound.location < 0)
        return state.SkipWithError("no program");
    float value[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (auto _ : state)
    {
        value[0] += 1.0f;
        gGL->Uniform4fv(bound.location, 1, value);
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK(Uniform4fvDirect);
BENCHMARK(Uniform4fvThroughDispatch);
