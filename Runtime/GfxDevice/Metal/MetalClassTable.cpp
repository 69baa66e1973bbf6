/*
 * Resolves Metal's descriptor classes by name and keeps them in the frame state, so that later
 * requests are plain array reads by index.
 */
#include "Runtime/GfxDevice/Metal/MetalClassTable.h"

#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

// The order must follow MetalClassIndex, because position alone links the two: entry 9 is the
// sampler descriptor in both. A name left out would shift those after it and leave a null at the
// end, with no compile error.
const char* const kMetalClassNames[kMetalClassCount] = {
    "MTLDepthStencilDescriptor",
    "MTLStencilDescriptor",
    "MTLRenderPipelineDescriptor",
    "MTLRenderPipelineColorAttachmentDescriptor",
    "MTLRenderPassDescriptor",
    "MTLRenderPassAttachmentDescriptor",
    "MTLRenderPassColorAttachmentDescriptor",
    "MTLRenderPassDepthAttachmentDescriptor",
    "MTLRenderPassStencilAttachmentDescriptor",
    "MTLSamplerDescriptor",
    "MTLVertexDescriptor",
    "MTLVertexAttributeDescriptor",
    "MTLVertexBufferLayoutDescriptor",
    "MTLTextureDescriptor",
};

void LookupMetalClasses(const NSBundle* bundle)
{
    const MetalClass** classes = GetMetalFrameState().classes;
    for (int i = 0; i < kMetalClassCount; ++i)
        classes[i] = bundle ? bundle->classNamed(kMetalClassNames[i]) : nullptr;
}

const MetalClass* GetMetalClass(MetalClassIndex index) { return GetMetalFrameState().classes[index]; }
