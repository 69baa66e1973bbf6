// Every Metal program of the built-in shaders compiles on the stand-in,
// links with its pass's other program and gets its fog variants: the
// classroom's shaders draw on the Metal device.
#include "Platform/Metal/MetalStates.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
struct ShaderFileMetalPrograms
{
    std::string file;
    std::vector<std::string> vertex, fragment; // in file order
};

// The quoted text of every "metal " sub-program.
ShaderFileMetalPrograms ReadMetalPrograms(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    ShaderFileMetalPrograms programs{path.filename().string(), {}, {}};
    for (size_t at = source.find("SubProgram \"metal \""); at != std::string::npos;
         at = source.find("SubProgram \"metal \"", at + 1))
    {
        const size_t open = source.find("\"metal_", at + 1);
        const size_t close = open == std::string::npos ? open : source.find('"', open + 1);
        if (close == std::string::npos)
            break;
        const std::string program = source.substr(open + 1, close - open - 1);
        (program.compare(0, 8, "metal_vs") == 0 ? programs.vertex : programs.fragment).push_back(program);
    }
    return programs;
}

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

TEST(MetalBuiltinShaderProgramsGLES3, EveryMetalProgramCompilesLinksAndTakesFog)
{
    MetalDeviceTestScope scope;
    ASSERT_TRUE(scope.hasDevice());
    int pairs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(RUVOV_CONTENT_DIR "/BuiltinResources/Shaders"))
    {
        const ShaderFileMetalPrograms programs = ReadMetalPrograms(entry.path());
        ASSERT_EQ(programs.vertex.size(), programs.fragment.size()) << programs.file;
        for (size_t i = 0; i < programs.vertex.size(); ++i)
        {
            auto vertex = CompileBuiltin(programs.vertex[i]);
            auto fragment = CompileBuiltin(programs.fragment[i]);
            ASSERT_TRUE(vertex->IsSupported() && fragment->IsSupported()) << programs.file;
            for (const GpuProgramMetal* program : {vertex.get(), fragment.get()})
                EXPECT_TRUE(program->GetFunction(0)->Translation().translated)
                    << programs.file << ": " << program->GetFunction(0)->Translation().missing;
            EXPECT_EQ(LinkOnStandIn(vertex->GetFunction(0), fragment->GetFunction(0)), "") << programs.file;
            for (int fog = 1; fog <= 3; ++fog)
            {
                MTLFunction* fogged = vertex->GetFunctionForFog(fog);
                ASSERT_NE(fogged, vertex->GetFunction(0)) << programs.file << " fog " << fog;
                EXPECT_EQ(LinkOnStandIn(fogged, fragment->GetFunctionForFog(fog)), "")
                    << programs.file << " fog " << fog;
            }
            EXPECT_EQ(fragment->GetFailedFogVariants(), 0u) << programs.file;
            ++pairs;
        }
    }
    EXPECT_GE(pairs, 21);
}
