/*
 * Compiles the two colour test programs once, in the constructor, and describes their constant
 * blocks by hand so that no shader parser is needed. Bind then passes those same programs and
 * layouts to the device and can be called repeatedly without compiling again.
 */
#include "Runtime/GfxDevice/Metal/Testing/MetalProgramPair.h"

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalTestPrograms.h"

namespace
{
GpuProgramMetal* CompilePairProgram(const char* source)
{
    CreateGpuProgramOutput output;
    return static_cast<GpuProgramMetal*>(CreateGpuProgramMetal(source, output));
}
} // namespace

MetalProgramPair::MetalProgramPair()
    : vertex(CompilePairProgram(MetalTestPrograms::kColorVertex)),
      fragment(CompilePairProgram(MetalTestPrograms::kColorFragment))
{
    vertexParams.GetConstantBuffers().resize(1);
    vertexParams.GetConstantBuffers()[0].size = 64;
    vertexParams.AddMatrixParam(0, 0, "glstate_matrix_mvp", 4, 4, 0, nullptr);
    vertexParams.MakeReady();
    fragmentParams.GetConstantBuffers().resize(1);
    fragmentParams.GetConstantBuffers()[0].size = 16;
    fragmentParams.AddVectorParam(0, 0, 4, "_Color", 0, nullptr);
    fragmentParams.MakeReady();
}

void MetalProgramPair::Bind(GfxDeviceMetal& device, const float color[4], const ChannelAssigns* channels) const
{
    // Static, so the pointer handed to the device stays valid after Bind returns.
    static const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Slot 0 stays null in the three arrays; vertex is 1 and fragment 2, and the arrays must agree
    // on that order.
    GpuProgram* programs[kShaderTypeCount] = {nullptr, vertex.get(), fragment.get()};
    const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &vertexParams, &fragmentParams};
    // The vertex slot has no value stream, although its layout names a matrix.
    const uint8_t* values[kShaderTypeCount] = {nullptr, nullptr,
                                               reinterpret_cast<const uint8_t*>(color ? color : white)};
    device.SetShadersPrepared(channels, programs, params, values);
}
