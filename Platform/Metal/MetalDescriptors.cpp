/*
 * Builds, copies and destroys the descriptors that describe passes, pipelines, vertex layouts and
 * textures. Ownership follows one split: textures and shader functions are shared by reference
 * count, while nested descriptors are copied, so that changing the original later does not alter
 * the holder. Getters log the call and return the nested object itself, which makes edits through
 * it take effect in place. The class-level convenience methods return autoreleased objects.
 */
#include "Platform/Metal/MetalDescriptors.h"

#include "Platform/Metal/MetalStates.h"
#include "Platform/Metal/MetalTexture.h"

// The copy points at the same textures and takes a count of its own on them, which its destructor
// gives back.
MTLRenderPassAttachmentDescriptor::MTLRenderPassAttachmentDescriptor(const MTLRenderPassAttachmentDescriptor& other)
    : MTLDescriptor(other), m_Texture(MetalRetain(other.m_Texture)),
      m_ResolveTexture(MetalRetain(other.m_ResolveTexture)), m_Level(other.m_Level), m_Slice(other.m_Slice),
      m_DepthPlane(other.m_DepthPlane), m_LoadAction(other.m_LoadAction), m_StoreAction(other.m_StoreAction)
{
}

MTLRenderPassAttachmentDescriptor::~MTLRenderPassAttachmentDescriptor()
{
    MetalRelease(m_Texture);
    MetalRelease(m_ResolveTexture);
}

void MTLRenderPassAttachmentDescriptor::setTexture(MTLTexture* texture)
{
    LogMetalCall(this, "setTexture:", MetalArg(texture));
    // Keeps the texture itself, not a copy, so what is later drawn into it is seen through this
    // attachment.
    MetalAssign(m_Texture, texture);
}

void MTLRenderPassAttachmentDescriptor::setResolveTexture(MTLTexture* texture)
{
    LogMetalCall(this, "setResolveTexture:", MetalArg(texture));
    MetalAssign(m_ResolveTexture, texture);
}

void MTLRenderPassColorAttachmentDescriptor::setClearColor(MTLClearColor color)
{
    m_ClearColor = color;
    LogMetalCall(this, "setClearColor:", MetalArgs(color.red, color.green, color.blue, color.alpha));
}

// The array and both attachments are made up front, so the getters have an object to return even
// before anything is set, and the destructor can release them without a null test.
MTLRenderPassDescriptor::MTLRenderPassDescriptor()
    : MTLDescriptor("MTLRenderPassDescriptor"),
      m_ColorAttachments(new MTLDescriptorArray<MTLRenderPassColorAttachmentDescriptor, kMaxColorAttachments>(
          "MTLRenderPassColorAttachmentDescriptorArray")),
      m_Depth(new MTLRenderPassDepthAttachmentDescriptor()), m_Stencil(new MTLRenderPassStencilAttachmentDescriptor())
{
}

// Delegating to the default constructor first provides an array for CopyFrom to fill.
MTLRenderPassDescriptor::MTLRenderPassDescriptor(const MTLRenderPassDescriptor& other) : MTLRenderPassDescriptor()
{
    m_ColorAttachments->CopyFrom(*other.m_ColorAttachments);
    // The defaults made by the delegated constructor are given up before the copies take their
    // place; otherwise they would leak.
    MetalRelease(m_Depth);
    MetalRelease(m_Stencil);
    m_Depth = static_cast<MTLRenderPassDepthAttachmentDescriptor*>(other.m_Depth->copy());
    m_Stencil = static_cast<MTLRenderPassStencilAttachmentDescriptor*>(other.m_Stencil->copy());
}

MTLRenderPassDescriptor::~MTLRenderPassDescriptor()
{
    m_ColorAttachments->release();
    m_Depth->release();
    m_Stencil->release();
}

// Autoreleased: a caller that needs it beyond the current pool must retain it.
MTLRenderPassDescriptor* MTLRenderPassDescriptor::renderPassDescriptor()
{
    LogMetalClassCall("MTLRenderPassDescriptor", "renderPassDescriptor");
    return MetalAutorelease(new MTLRenderPassDescriptor());
}

MTLDescriptorArray<MTLRenderPassColorAttachmentDescriptor, MTLRenderPassDescriptor::kMaxColorAttachments>*
MTLRenderPassDescriptor::colorAttachments()
{
    LogMetalCall(this, "colorAttachments");
    // No count is added for the caller; the array belongs to this descriptor.
    return m_ColorAttachments;
}

MTLRenderPassDepthAttachmentDescriptor* MTLRenderPassDescriptor::depthAttachment()
{
    LogMetalCall(this, "depthAttachment");
    // setDepthAttachment replaces this object, so fetch the pointer again after calling it.
    return m_Depth;
}

// Stores a copy, so later changes to the argument have no effect here. Null puts a fresh default
// attachment in place, which keeps m_Depth non-null for the getter and the copy constructor.
void MTLRenderPassDescriptor::setDepthAttachment(const MTLRenderPassDepthAttachmentDescriptor* attachment)
{
    LogMetalCall(this, "setDepthAttachment:", MetalArg(attachment));
    MetalRelease(m_Depth);
    m_Depth = attachment ? static_cast<MTLRenderPassDepthAttachmentDescriptor*>(attachment->copy())
                         : new MTLRenderPassDepthAttachmentDescriptor();
}

MTLRenderPassStencilAttachmentDescriptor* MTLRenderPassDescriptor::stencilAttachment()
{
    LogMetalCall(this, "stencilAttachment");
    return m_Stencil;
}

// Follows the same rules as setDepthAttachment: copy what is given, or go back to a default on
// null.
void MTLRenderPassDescriptor::setStencilAttachment(const MTLRenderPassStencilAttachmentDescriptor* attachment)
{
    LogMetalCall(this, "setStencilAttachment:", MetalArg(attachment));
    MetalRelease(m_Stencil);
    m_Stencil = attachment ? static_cast<MTLRenderPassStencilAttachmentDescriptor*>(attachment->copy())
                           : new MTLRenderPassStencilAttachmentDescriptor();
}

MTLTextureDescriptor* MTLTextureDescriptor::texture2DDescriptor(NSUInteger pixelFormat, NSUInteger width,
                                                                NSUInteger height, bool mipmapped)
{
    // The bool is promoted to int, so mipmapped is logged as 1 or 0.
    LogMetalClassCall("MTLTextureDescriptor", "texture2DDescriptorWithPixelFormat:width:height:mipmapped:",
                      MetalArgs(pixelFormat, width, height, mipmapped));
    // The fields are written directly, not through setters, so the log shows this one class call.
    auto* descriptor = new MTLTextureDescriptor();
    descriptor->m_PixelFormat = pixelFormat;
    descriptor->m_Width = width;
    descriptor->m_Height = height;
    if (mipmapped)
    {
        NSUInteger levels = 1;
        // Counts halvings of the larger side down to 1. For 64 by 16 the loop runs at 64, 32, 16,
        // 8, 4 and 2, giving 7 levels; for 5 by 3 it runs at 5 and 2, giving 3. Sizes of 0 or 1
        // give one level.
        for (NSUInteger size = width > height ? width : height; size > 1; size >>= 1)
            ++levels;
        descriptor->m_MipmapLevelCount = levels;
    }
    return MetalAutorelease(descriptor);
}

namespace
{
// Null stays null, so a face without a stencil descriptor remains without one in the copy.
MTLStencilDescriptor* CopyOfStencil(const MTLStencilDescriptor* stencil)
{
    return stencil ? static_cast<MTLStencilDescriptor*>(stencil->copy()) : nullptr;
}
} // namespace

// Both stencil descriptors are duplicated, so the copy and the original can be changed and
// destroyed independently.
MTLDepthStencilDescriptor::MTLDepthStencilDescriptor(const MTLDepthStencilDescriptor& other)
    : MTLDescriptor(other), m_Label(other.m_Label), m_Compare(other.m_Compare), m_Write(other.m_Write),
      m_Front(CopyOfStencil(other.m_Front)),
      m_Back(CopyOfStencil(other.m_Back))
{
}

MTLDepthStencilDescriptor::~MTLDepthStencilDescriptor()
{
    MetalRelease(m_Front);
    MetalRelease(m_Back);
}

// Holds a copy: to change the stencil afterwards, the caller has to set it again. Null clears the
// face.
void MTLDepthStencilDescriptor::setFrontFaceStencil(const MTLStencilDescriptor* stencil)
{
    LogMetalCall(this, "setFrontFaceStencil:", MetalArg(stencil));
    MetalRelease(m_Front);
    m_Front = CopyOfStencil(stencil);
}

void MTLDepthStencilDescriptor::setBackFaceStencil(const MTLStencilDescriptor* stencil)
{
    LogMetalCall(this, "setBackFaceStencil:", MetalArg(stencil));
    MetalRelease(m_Back);
    m_Back = CopyOfStencil(stencil);
}

MTLVertexDescriptor::MTLVertexDescriptor()
    : MTLDescriptor("MTLVertexDescriptor"),
      m_Attributes(new MTLDescriptorArray<MTLVertexAttributeDescriptor, kMaxAttributes>(
          "MTLVertexAttributeDescriptorArray")),
      m_Layouts(new MTLDescriptorArray<MTLVertexBufferLayoutDescriptor, kMaxBufferLayouts>(
          "MTLVertexBufferLayoutDescriptorArray"))
{
}

// The delegated constructor makes new arrays and the contents are then copied in, so the two
// descriptors do not share an array.
MTLVertexDescriptor::MTLVertexDescriptor(const MTLVertexDescriptor& other) : MTLVertexDescriptor()
{
    m_Attributes->CopyFrom(*other.m_Attributes);
    m_Layouts->CopyFrom(*other.m_Layouts);
}

MTLVertexDescriptor::~MTLVertexDescriptor()
{
    // Needs no null test, because the constructors create both arrays.
    m_Attributes->release();
    m_Layouts->release();
}

MTLVertexDescriptor* MTLVertexDescriptor::vertexDescriptor()
{
    LogMetalClassCall("MTLVertexDescriptor", "vertexDescriptor");
    return MetalAutorelease(new MTLVertexDescriptor());
}

MTLDescriptorArray<MTLVertexAttributeDescriptor, MTLVertexDescriptor::kMaxAttributes>* MTLVertexDescriptor::attributes()
{
    LogMetalCall(this, "attributes");
    // The live array: writing to an attribute through it changes this descriptor at once.
    return m_Attributes;
}

MTLDescriptorArray<MTLVertexBufferLayoutDescriptor, MTLVertexDescriptor::kMaxBufferLayouts>*
MTLVertexDescriptor::layouts()
{
    LogMetalCall(this, "layouts");
    return m_Layouts;
}

MTLRenderPipelineDescriptor::MTLRenderPipelineDescriptor()
    : MTLDescriptor("MTLRenderPipelineDescriptor"),
      m_ColorAttachments(new MTLDescriptorArray<MTLRenderPipelineColorAttachmentDescriptor, kMaxColorAttachments>(
          "MTLRenderPipelineColorAttachmentDescriptorArray"))
{
}

// Mixes both kinds of ownership: the functions are shared with an added count, while the vertex
// descriptor and the colour attachments are duplicated.
MTLRenderPipelineDescriptor::MTLRenderPipelineDescriptor(const MTLRenderPipelineDescriptor& other)
    : MTLRenderPipelineDescriptor()
{
    m_Label = other.m_Label;
    m_VertexFunction = MetalRetain(other.m_VertexFunction);
    m_FragmentFunction = MetalRetain(other.m_FragmentFunction);
    // A pipeline without a vertex descriptor is allowed, and its copy has none either.
    m_VertexDescriptor =
        other.m_VertexDescriptor ? static_cast<MTLVertexDescriptor*>(other.m_VertexDescriptor->copy()) : nullptr;
    m_ColorAttachments->CopyFrom(*other.m_ColorAttachments);
    m_DepthFormat = other.m_DepthFormat;
    m_StencilFormat = other.m_StencilFormat;
    m_SampleCount = other.m_SampleCount;
}

// Gives back the counts taken by the setters or by the copy constructor.
MTLRenderPipelineDescriptor::~MTLRenderPipelineDescriptor()
{
    MetalRelease(m_VertexFunction);
    MetalRelease(m_FragmentFunction);
    MetalRelease(m_VertexDescriptor);
    m_ColorAttachments->release();
}

void MTLRenderPipelineDescriptor::setVertexFunction(MTLFunction* function)
{
    LogMetalCall(this, "setVertexFunction:", MetalArg(function));
    // The function is shared by reference and not copied, unlike the vertex descriptor below.
    MetalAssign(m_VertexFunction, function);
}

void MTLRenderPipelineDescriptor::setFragmentFunction(MTLFunction* function)
{
    LogMetalCall(this, "setFragmentFunction:", MetalArg(function));
    MetalAssign(m_FragmentFunction, function);
}

// Takes a snapshot: a vertex descriptor can be reused and altered for the next pipeline without
// touching this one. Null removes the current one.
void MTLRenderPipelineDescriptor::setVertexDescriptor(const MTLVertexDescriptor* descriptor)
{
    LogMetalCall(this, "setVertexDescriptor:", MetalArg(descriptor));
    MetalRelease(m_VertexDescriptor);
    m_VertexDescriptor = descriptor ? static_cast<MTLVertexDescriptor*>(descriptor->copy()) : nullptr;
}

MTLDescriptorArray<MTLRenderPipelineColorAttachmentDescriptor, MTLRenderPipelineDescriptor::kMaxColorAttachments>*
MTLRenderPipelineDescriptor::colorAttachments()
{
    LogMetalCall(this, "colorAttachments");
    // Blend and format settings made through this array go straight into the descriptor.
    return m_ColorAttachments;
}
