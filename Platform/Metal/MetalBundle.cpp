/*
 * Finds descriptor classes by name and makes instances of them. bundleWithPath gives out one
 * shared bundle, load opens it for lookup, and classNamed returns a table entry whose factory
 * creates the object.
 */
#include "Platform/Metal/MetalBundle.h"

#include "Platform/Metal/MetalStandIn.h"
#include "Platform/Metal/MetalStandInProcess.h"

namespace
{
// Gives the constructors one common function type, so that the table can store them as plain
// pointers.
template <class T>
MTLDescriptor* MakeDescriptor()
{
    return new T();
}

// A descriptor class missing from this table cannot be found by name. The entries are static, so
// pointers to them stay valid after unload.
constexpr MetalClass kMetalClasses[] = {
    {"MTLDepthStencilDescriptor", &MakeDescriptor<MTLDepthStencilDescriptor>},
    {"MTLStencilDescriptor", &MakeDescriptor<MTLStencilDescriptor>},
    {"MTLRenderPipelineDescriptor", &MakeDescriptor<MTLRenderPipelineDescriptor>},
    {"MTLRenderPipelineColorAttachmentDescriptor", &MakeDescriptor<MTLRenderPipelineColorAttachmentDescriptor>},
    {"MTLRenderPassDescriptor", &MakeDescriptor<MTLRenderPassDescriptor>},
    {"MTLRenderPassAttachmentDescriptor", &MakeDescriptor<MTLRenderPassAttachmentDescriptor>},
    {"MTLRenderPassColorAttachmentDescriptor", &MakeDescriptor<MTLRenderPassColorAttachmentDescriptor>},
    {"MTLRenderPassDepthAttachmentDescriptor", &MakeDescriptor<MTLRenderPassDepthAttachmentDescriptor>},
    {"MTLRenderPassStencilAttachmentDescriptor", &MakeDescriptor<MTLRenderPassStencilAttachmentDescriptor>},
    {"MTLSamplerDescriptor", &MakeDescriptor<MTLSamplerDescriptor>},
    {"MTLVertexDescriptor", &MakeDescriptor<MTLVertexDescriptor>},
    {"MTLVertexAttributeDescriptor", &MakeDescriptor<MTLVertexAttributeDescriptor>},
    {"MTLVertexBufferLayoutDescriptor", &MakeDescriptor<MTLVertexBufferLayoutDescriptor>},
    {"MTLTextureDescriptor", &MakeDescriptor<MTLTextureDescriptor>},
};
} // namespace

MTLDescriptor* MetalClass::alloc() const
{
    LogMetalClassCall(m_Name, "alloc");
    return m_Factory();
}

// The selector serves the log alone. A caller that keeps the object must retain it.
MTLDescriptor* MetalClass::newAutoreleased(const char* selector) const
{
    LogMetalClassCall(m_Name, selector);
    return MetalAutorelease(m_Factory());
}

NSBundle* NSBundle::bundleWithPath(const std::string& path)
{
    // The path must match exactly; a trailing slash already gives null.
    return IsMetalStandInEnabled() && path == kMetalFrameworkPath ? &gMetalStandIn.metalFramework : nullptr;
}

bool NSBundle::load()
{
    m_Loaded = true;
    return true;
}

void NSBundle::unload() { m_Loaded = false; }

const MetalClass* NSBundle::classNamed(const std::string& name) const
{
    // Logged before the load check, so failed lookups are recorded too.
    LogMetalClassCall("NSBundle", "classNamed:", name);
    if (!m_Loaded)
        return nullptr;
    for (const MetalClass& metalClass : kMetalClasses)
        if (name == metalClass.name())
            return &metalClass;
    return nullptr;
}
