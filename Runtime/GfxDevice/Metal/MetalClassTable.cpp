#include "Runtime/GfxDevice/Metal/MetalClassTable.h"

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

namespace
{
const MetalClass* gMetalClassTable[kMetalClassCount] = {};
}

void LookupMetalClasses(const NSBundle* bundle)
{
    for (int i = 0; i < kMetalClassCount; ++i)
        gMetalClassTable[i] = bundle ? bundle->classNamed(kMetalClassNames[i]) : nullptr;
}

const MetalClass* GetMetalClass(MetalClassIndex index) { return gMetalClassTable[index]; }
