#pragma once
// The vertex descriptors of Metal draws, built on the first draw of a layout
// and kept for the life of the device. Mesh stream s reads from buffer index
// s + 1; index 5 is the device's default attribute (four 1.0 floats) read
// with a constant step, for inputs the mesh does not provide.
#include "Runtime/GfxDevice/VBO.h"

#include <cstddef>
#include <cstdint>
#include <map>

class ChannelAssigns;
class MTLVertexDescriptor;

constexpr int kMetalDefaultAttributeBufferIndex = 5;
// The immediate-mode vertex: position, normal, colour, eight texture coordinates.
constexpr int kMetalImmediateVertexStride = 76;

// The device's fixed-function tex-gen masks (bit u: texture unit u takes its
// coordinate from the position, or from the normal). Units past the
// fixed-function unit count and any unit while a program is active have no bit.
struct MetalTexGenMasks
{
    uint32_t position = 0;
    uint32_t normal = 0;
};

struct MetalVertexDescriptorEntry
{
    MTLVertexDescriptor* descriptor = nullptr; // retained by the cache
    uint8_t usesDefaultAttribute = 0;
};

// The Metal vertex format of a channel format (0 float, 1 half, 2 colour
// bytes, 3 bytes) and dimension 1..4; 0 (invalid) for anything else.
uint32_t GetMetalVertexFormat(int channelFormat, int dimension);

class MetalVertexDescriptorCache
{
public:
    MetalVertexDescriptorCache() = default;
    ~MetalVertexDescriptorCache() { Clear(); }
    MetalVertexDescriptorCache(const MetalVertexDescriptorCache&) = delete;
    MetalVertexDescriptorCache& operator=(const MetalVertexDescriptorCache&) = delete;

    // For mesh buffers: `strides` holds the stride of stream s in byte s.
    MetalVertexDescriptorEntry GetVertexDescriptorForChannels(const ChannelAssigns& channels,
                                                              const ChannelInfo layout[kShaderChannelCount],
                                              uint32_t strides, const MetalTexGenMasks& texGen);
    // For per-frame chunks: the interleaved default layout of the channels in `sourceMask`.
    MetalVertexDescriptorEntry GetVertexDescriptorForDefaultLayout(const ChannelAssigns& channels, uint32_t sourceMask,
                                                   const MetalTexGenMasks& texGen);
    // For immediate-mode draws of the 76-byte vertex.
    MetalVertexDescriptorEntry GetImmediateVertexDescriptor(int texCoordCount, uint32_t sourceMask, const MetalTexGenMasks& texGen);
    // Releases every descriptor and empties both maps.
    void Clear();

    size_t GetEntryCount() const { return m_Main.size() + m_Immediate.size(); }
    static constexpr ChannelInfo kDefaultChannel{4, 0, 0, 4};

    // The byte image of a lookup's inputs, in the order keys are compared.
    struct MainKey
    {
        uint32_t strides = 0;
        uint32_t targetMask = 0;
        uint32_t sourceMask = 0;
        int8_t inputs[29] = {};
        uint8_t directlyWired = 0;
        uint8_t unused[2] = {};
        ChannelInfo layout[kShaderChannelCount];
        uint32_t positionMask = 0;
        uint32_t normalMask = 0;
    };
    struct ImmediateKey
    {
        int32_t texCoordCount = 0;
        uint32_t sourceMask = 0;
        uint32_t positionMask = 0;
        uint32_t normalMask = 0;
    };
    struct MainKeyLess
    {
        bool operator()(const MainKey& a, const MainKey& b) const;
    };
    struct ImmediateKeyLess
    {
        bool operator()(const ImmediateKey& a, const ImmediateKey& b) const;
    };

private:
    std::map<MainKey, MetalVertexDescriptorEntry, MainKeyLess> m_Main;
    std::map<ImmediateKey, MetalVertexDescriptorEntry, ImmediateKeyLess> m_Immediate;
};
