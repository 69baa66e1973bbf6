#pragma once
// The keys of the pipeline and depth-stencil caches. Both are built on a
// zero-filled record (the padding is named, so copies keep it zero) and
// ordered by comparing their bytes.
#include <cstdint>
#include <cstring>
#include <type_traits>

class GpuProgramMetal;
class MTLVertexDescriptor;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceStencilState;

struct MetalPipelineKey
{
    GpuProgramMetal* vertexProgram;
    GpuProgramMetal* fragmentProgram;
    const MTLVertexDescriptor* vertexDescriptor;
    const DeviceBlendState* blend;
    int32_t colorFormats[4]; // 0 past the colour count and for surfaces without storage
    int32_t depthFormat;
    int32_t stencilFormat;
    int32_t fogMode; // selects the programs' fog variants
    int32_t sampleCount;
    uint8_t depthWrite;
    uint8_t hasStencil;
    uint8_t unused[6];
};

struct MetalDepthStencilKey
{
    const DeviceDepthState* depth;
    const DeviceStencilState* stencil;
    uint8_t invertProjection;
    uint8_t unused[7];
};

static_assert(std::has_unique_object_representations_v<MetalPipelineKey>);
static_assert(std::has_unique_object_representations_v<MetalDepthStencilKey>);

template <class Key>
Key MakeZeroedMetalKey()
{
    Key key;
    std::memset(&key, 0, sizeof(key));
    return key;
}

struct MetalKeyBytesLess
{
    template <class Key>
    bool operator()(const Key& a, const Key& b) const
    {
        return std::memcmp(&a, &b, sizeof(Key)) < 0;
    }
};
