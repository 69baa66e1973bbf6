// Every Metal program of the built-in shaders compiles on the stand-in,
// links with its pass's other program and gets its fog variants: the
// classroom's shaders draw on the Metal device.
#include "Platform/Metal/MetalStates.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalBuiltinPrograms.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
// The program belongs to the caller and may be unsupported, which the test checks before using its
// functions.
std::unique_ptr<GpuProgramMetal> CompileBuiltin(const std::string& source)
{
    CreateGpuProgramOutput output;
    return std::unique_ptr<GpuProgramMetal>(static_cast<GpuProgramMetal*>(CreateGpuProgramMetal(source, output)));
}

// The name of what keeps the pair from linking on the stand-in, or empty.
std::string LinkOnStandIn(MTLFunction* vertex, MTLFunction* fragment)
{
    auto* descriptor = new MTLRenderPipelineDescriptor();
    descriptor->setVertexFunction(vertex);
    descriptor->setFragmentFunction(fragment);
    auto* state = new MTLRenderPipelineState(*descriptor);
    const std::string failure = state->GLProgram() ? std::string() : state->Unsupported();
    state->release();
    descriptor->release();
    return failure;
}
} // namespace

// Programs are paired by position within a file, and each pair is linked once plain and once for
// each of the three fog modes, with both stages in the same mode.
TEST(MetalBuiltinShaderProgramsGLES3, EveryMetalProgramCompilesLinksAndTakesFog)
{
    MetalDeviceTestScope scope;
    ASSERT_TRUE(scope.hasDevice());
    int pairs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(RUVOV_CONTENT_DIR "/BuiltinResources/Shaders"))
    {
        const MetalBuiltinPrograms programs = ReadMetalBuiltinPrograms(entry.path().string());
        // Fatal, because the loop uses one index for both lists.
        ASSERT_EQ(programs.vertex.size(), programs.fragment.size()) << programs.file;
        for (size_t i = 0; i < programs.vertex.size(); ++i)
        {
            auto vertex = CompileBuiltin(programs.vertex[i]);
            auto fragment = CompileBuiltin(programs.fragment[i]);
            // Fatal as well: an unsupported program has no function, and the next lines
            // dereference it.
            ASSERT_TRUE(vertex->IsSupported() && fragment->IsSupported()) << programs.file;
            for (const GpuProgramMetal* program : {vertex.get(), fragment.get()})
                EXPECT_TRUE(program->GetFunction(0)->Translation().translated)
                    << programs.file << ": " << program->GetFunction(0)->Translation().missing;
            EXPECT_EQ(LinkOnStandIn(vertex->GetFunction(0), fragment->GetFunction(0)), "") << programs.file;
            for (int fog = 1; fog <= 3; ++fog)
            {
                MTLFunction* fogged = vertex->GetFunctionForFog(fog);
                // A failed variant falls back to the plain function, which would still link, so
                // the pointers are compared to expose it.
                ASSERT_NE(fogged, vertex->GetFunction(0)) << programs.file << " fog " << fog;
                EXPECT_EQ(LinkOnStandIn(fogged, fragment->GetFunctionForFog(fog)), "")
                    << programs.file << " fog " << fog;
            }
            // Read after the loop, so the mask covers all three modes of the fragment program.
            EXPECT_EQ(fragment->GetFailedFogVariants(), 0u) << programs.file;
            ++pairs;
        }
    }
    // A lower bound guards against passing on an empty folder, yet allows shaders to be added.
    EXPECT_GE(pairs, 33);
}
