#pragma once
// The vertex-coloured program pair of MetalTestPrograms, compiled, with the
// parameters the shader parser would give them: the model-view-projection
// matrix in a 64-byte vertex block and _Color in a 16-byte fragment block.
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"

#include <memory>

class ChannelAssigns;
class GfxDeviceMetal;

struct MetalProgramPair
{
    MetalProgramPair();
    // The pass's programs on the device with its vertex inputs (none by
    // default); the fragment block gets `color`.
    void Bind(GfxDeviceMetal& device, const float color[4] = nullptr,
              const ChannelAssigns* channels = nullptr) const;

    std::unique_ptr<GpuProgramMetal> vertex;
    std::unique_ptr<GpuProgramMetal> fragment;
    GpuProgramParameters vertexParams;
    GpuProgramParameters fragmentParams;
};
