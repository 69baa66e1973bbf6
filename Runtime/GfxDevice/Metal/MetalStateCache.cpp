/*
 * Turns state descriptions into shared state objects, and combinations of them into Metal pipeline
 * and depth-stencil states that are kept until Clear. The description getters look up by bytes and
 * return a pointer to the object inside the map, so equal descriptions share one object. Pointers
 * to blend, depth and stencil objects then serve as parts of the keys for the Metal states.
 * Because of that link, Clear drops both layers together.
 */
#include "Runtime/GfxDevice/Metal/MetalStateCache.h"

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalStateTranslation.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace
{
// Copies the description into a byte array that can serve as a map key.
template <class Desc>
std::array<uint8_t, sizeof(Desc)> StateDescBytes(const Desc& desc)
{
    std::array<uint8_t, sizeof(Desc)> bytes;
    std::memcpy(bytes.data(), &desc, sizeof(Desc));
    return bytes;
}

// Padding carries no meaning: equal descriptions give equal bytes.
void ZeroStateDescBytes(uint8_t* bytes, size_t from, size_t to) { std::memset(bytes + from, 0, to - from); }

std::array<uint8_t, sizeof(DepthStateDesc)> DepthDescBytes(const DepthStateDesc& desc)
{
    auto bytes = StateDescBytes(desc);
    // Clears the gap between the one-byte zWrite and zTest. Stray values there would make equal
    // descriptions look different and add duplicate objects.
    ZeroStateDescBytes(bytes.data(), offsetof(DepthStateDesc, zWrite) + 1, offsetof(DepthStateDesc, zTest));
    return bytes;
}

std::array<uint8_t, sizeof(StencilStateDesc)> StencilDescBytes(const StencilStateDesc& desc)
{
    auto bytes = StateDescBytes(desc);
    // The same for the gap between writeMask and frontComp.
    ZeroStateDescBytes(bytes.data(), offsetof(StencilStateDesc, writeMask) + 1, offsetof(StencilStateDesc, frontComp));
    return bytes;
}

template <class Map, class Bytes, class Desc>
typename Map::mapped_type* FindOrAddStateObject(Map& map, const Bytes& bytes, const Desc& desc)
{
    // The object is built from the description only on a miss. The returned pointer refers to the
    // map's own element, so the map keeps ownership and the pointer must not be used after Clear.
    auto it = map.find(bytes);
    if (it == map.end())
        it = map.emplace(bytes, typename Map::mapped_type{desc}).first;
    return &it->second;
}

void ConfigureColorAttachment(MTLRenderPipelineColorAttachmentDescriptor& attachment, const MetalPipelineKey& key,
                              int index)
{
    const int32_t format = key.colorFormats[index];
    attachment.setPixelFormat(NSUInteger(format));
    // Without a blend state, or with format 0 for an unused slot, the attachment keeps its default
    // blending and write mask.
    if (!key.blend || format == 0)
        return;
    const BlendStateDesc& blend = key.blend->desc;
    const bool enabled = !IsMetalBlendPassThrough(blend);
    attachment.setBlendingEnabled(enabled);
    // A pass-through state needs no factors, and the default write mask already covers all four
    // channels.
    if (!enabled)
        return;
    attachment.setRgbBlendOperation(GetMetalBlendOperation(blend.blendOp));
    attachment.setAlphaBlendOperation(GetMetalBlendOperation(blend.blendOpAlpha));
    attachment.setSourceRGBBlendFactor(GetMetalBlendFactor(blend.srcBlend));
    attachment.setSourceAlphaBlendFactor(GetMetalBlendFactor(blend.srcBlendAlpha));
    attachment.setDestinationRGBBlendFactor(GetMetalBlendFactor(blend.dstBlend));
    attachment.setDestinationAlphaBlendFactor(GetMetalBlendFactor(blend.dstBlendAlpha));
    attachment.setWriteMask(NSUInteger(blend.colorMask));
}

MTLStencilDescriptor* NewStencilFace(const StencilStateDesc& desc, bool front)
{
    const int32_t compare = front ? desc.frontComp : desc.backComp;
    // A compare function of 0 means no stencil description for this face. Front and back are
    // judged separately, so one may exist without the other.
    if (compare == 0)
        return nullptr;
    auto* face = new MTLStencilDescriptor();
    face->setStencilCompareFunction(GetMetalCompareFunction(compare));
    face->setStencilFailureOperation(GetMetalStencilOperation(front ? desc.frontFail : desc.backFail));
    face->setDepthFailureOperation(GetMetalStencilOperation(front ? desc.frontZFail : desc.backZFail));
    face->setDepthStencilPassOperation(GetMetalStencilOperation(front ? desc.frontPass : desc.backPass));
    face->setReadMask(desc.readMask);
    face->setWriteMask(desc.writeMask);
    return face;
}
} // namespace

bool IsMetalBlendPassThrough(const BlendStateDesc& desc)
{
    // The colour mask belongs to the test because ConfigureColorAttachment skips the write mask
    // for pass-through states. With factors 1 and 0 but a mask of 7, the answer is false, so the
    // mask still reaches the attachment.
    return desc.srcBlend == 1 && desc.dstBlend == 0 && desc.srcBlendAlpha == 1 && desc.dstBlendAlpha == 0 &&
           desc.blendOp == 0 && desc.blendOpAlpha == 0 && desc.colorMask == 15;
}

DeviceBlendState* MetalStateCache::GetBlendState(const BlendStateDesc& desc)
{
    return FindOrAddStateObject(m_Blend, StateDescBytes(desc), desc);
}

DeviceDepthState* MetalStateCache::GetDepthState(const DepthStateDesc& desc)
{
    return FindOrAddStateObject(m_Depth, DepthDescBytes(desc), desc);
}

DeviceStencilState* MetalStateCache::GetStencilState(const StencilStateDesc& desc)
{
    return FindOrAddStateObject(m_Stencil, StencilDescBytes(desc), desc);
}

DeviceRasterState* MetalStateCache::GetRasterState(const RasterStateDesc& desc)
{
    return FindOrAddStateObject(m_Raster, StateDescBytes(desc), desc);
}

MTLRenderPipelineState* MetalStateCache::GetPipelineState(MTLDevice* device, const MetalPipelineKey& key,
                                                          int colorCount)
{
    // Consecutive draws often repeat a key, and this comparison spares them the map search. A
    // mismatch only falls through to the full lookup.
    if (m_LastPipelineKey && std::memcmp(m_LastPipelineKey, &key, sizeof(key)) == 0)
        return m_LastPipeline;
    if (const auto it = m_Pipelines.find(key); it != m_Pipelines.end())
    {
        // Points at the key stored in the map, not at the caller's, which may be gone by the next
        // call.
        m_LastPipelineKey = &it->first;
        m_LastPipeline = it->second;
        return it->second;
    }
    auto* descriptor = new MTLRenderPipelineDescriptor();
    descriptor->setDepthAttachmentPixelFormat(NSUInteger(key.depthFormat));
    descriptor->setStencilAttachmentPixelFormat(NSUInteger(key.stencilFormat));
    descriptor->setSampleCount(NSUInteger(key.sampleCount));
    for (int i = 0; i < colorCount && i < 4; ++i)
    {
        auto* attachment = new MTLRenderPipelineColorAttachmentDescriptor();
        ConfigureColorAttachment(*attachment, key, i);
        descriptor->colorAttachments()->setObject(attachment, NSUInteger(i));
        // The local reference is dropped once the attachment has been handed to the descriptor.
        attachment->release();
    }
    // The fog mode selects which function of a program is used, so it is part of the key along
    // with the programs.
    if (key.vertexProgram)
        descriptor->setVertexFunction(key.vertexProgram->GetFunctionForFog(key.fogMode));
    if (key.fragmentProgram)
    {
        descriptor->setFragmentFunction(key.fragmentProgram->GetFunctionForFog(key.fogMode));
        if (!key.fragmentProgram->GetLabel().empty())
            descriptor->setLabel(key.fragmentProgram->GetLabel());
    }
    descriptor->setVertexDescriptor(key.vertexDescriptor);
    NSError* error = nullptr;
    MTLRenderPipelineState* state = device ? device->newRenderPipelineStateWithDescriptor(descriptor, &error) : nullptr;
    if (error)
        LogPrintf("Metal: Error creating pipeline state: %s\n%s\n", error->localizedDescription().c_str(),
                  error->localizedFailureReason().c_str());
    descriptor->release();
    // A nil state is stored too, so a combination that fails to build is not built and logged
    // again on each request. The last-key shortcut is set when a later request finds this entry in
    // the map.
    m_Pipelines.emplace(key, state);
    return state;
}

MTLDepthStencilState* MetalStateCache::GetDepthStencilState(MTLDevice* device, const MetalDepthStencilKey& key,
                                                            bool currentFaceRule)
{
    if (const auto it = m_DepthStencils.find(key); it != m_DepthStencils.end())
        return it->second;
    MTLStencilDescriptor* front = key.stencil ? NewStencilFace(key.stencil->desc, true) : nullptr;
    MTLStencilDescriptor* back = key.stencil ? NewStencilFace(key.stencil->desc, false) : nullptr;
    auto* descriptor = new MTLDepthStencilDescriptor();
    // Without a depth state the descriptor keeps Metal's defaults for comparison and depth writes.
    if (key.depth)
    {
        descriptor->setDepthCompareFunction(GetMetalCompareFunction(key.depth->desc.zTest));
        descriptor->setDepthWriteEnabled(key.depth->desc.zWrite != 0);
    }
    // An inverted projection reverses triangle winding. Unless currentFaceRule is set, the two
    // face descriptions trade places, so the front settings go to the faces Metal then treats as
    // back.
    const bool swap = !currentFaceRule && key.invertProjection;
    descriptor->setFrontFaceStencil(swap ? back : front);
    descriptor->setBackFaceStencil(swap ? front : back);
    char label[32];
    // The number is the map's size before this entry is added, so the first state is labelled
    // DepthState_#0.
    std::snprintf(label, sizeof(label), "DepthState_#%i", int(m_DepthStencils.size()));
    descriptor->setLabel(label);
    MTLDepthStencilState* state = device ? device->newDepthStencilStateWithDescriptor(descriptor) : nullptr;
    descriptor->release();
    // The stencil faces were needed only to describe the state, so they are released once it has
    // been made.
    MetalRelease(front);
    MetalRelease(back);
    m_DepthStencils.emplace(key, state);
    return state;
}

void MetalStateCache::Clear()
{
    // The Metal states are held as plain pointers, so they must be released before the maps forget
    // them.
    for (auto& [key, state] : m_Pipelines)
        MetalRelease(state);
    for (auto& [key, state] : m_DepthStencils)
        MetalRelease(state);
    m_Pipelines.clear();
    // The remembered key points into the map just emptied. Left set, it would make the next
    // GetPipelineState read freed memory.
    m_LastPipelineKey = nullptr;
    m_LastPipeline = nullptr;
    m_DepthStencils.clear();
    // The description objects go after the states whose keys point to them, so no key outlives its
    // objects.
    m_Blend.clear();
    m_Depth.clear();
    m_Stencil.clear();
    m_Raster.clear();
}
