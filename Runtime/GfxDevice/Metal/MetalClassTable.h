#pragma once
// The framework's descriptor classes, looked up by name in the bundle the
// shell loaded, once, when the device is created. The program binds to no
// framework symbol of these classes directly.
#include "Platform/Metal/MetalBundle.h"

enum MetalClassIndex
{
    kMetalClassDepthStencilDescriptor,
    kMetalClassStencilDescriptor,
    kMetalClassRenderPipelineDescriptor,
    kMetalClassRenderPipelineColorAttachmentDescriptor,
    kMetalClassRenderPassDescriptor,
    kMetalClassRenderPassAttachmentDescriptor,
    kMetalClassRenderPassColorAttachmentDescriptor,
    kMetalClassRenderPassDepthAttachmentDescriptor,
    kMetalClassRenderPassStencilAttachmentDescriptor,
    kMetalClassSamplerDescriptor,
    kMetalClassVertexDescriptor,
    kMetalClassVertexAttributeDescriptor,
    kMetalClassVertexBufferLayoutDescriptor,
    kMetalClassTextureDescriptor,
    kMetalClassCount
};

// The names, in table order.
extern const char* const kMetalClassNames[kMetalClassCount];

// Fills the table from the bundle (entries nil where it has no such class,
// all nil without a bundle).
void LookupMetalClasses(const NSBundle* bundle);
const MetalClass* GetMetalClass(MetalClassIndex index);

// A new instance (count 1) of a table class as its type; nil when the class
// is missing.
template <class T>
T* NewMetalObject(MetalClassIndex index)
{
    return MetalNew<T>(GetMetalClass(index));
}
