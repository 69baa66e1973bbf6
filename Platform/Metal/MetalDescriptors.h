/*
 * Holds the settings a caller fills in before a texture, sampler, depth-stencil state, pipeline or
 * render pass is made from them. Most setters go through Set, which assigns one field and logs the
 * call without validating it. Storing relies on copy(), which each concrete class overrides with
 * its own copy constructor, so later changes to the original do not reach the stored object.
 * MTLDescriptorArray holds indexed entries and creates them lazily: a subscript read can add an
 * entry, while Peek, and the capitalised readers built on it, leave the array as it is.
 */
#pragma once
// The descriptor classes: plain records filled through setters, each setter
// logged. Storing a descriptor into an array or another descriptor copies
// it, as the framework does, so one descriptor can be configured and stored
// again and again.
#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalObject.h"
#include "Platform/Metal/MetalTypes.h"

#include <array>
#include <string>

// Pointers to these two are stored and returned here, and the inline code never looks inside them,
// so their full definitions are not needed.
class MTLFunction;
class MTLTexture;

// A copyable framework object: a copy is a new object with a count of 1.
class MTLDescriptor : public MTLObject
{
public:
    // The array code calls this through T and casts the result back with static_cast, which checks
    // nothing at run time. An override must therefore return an object of its own class.
    virtual MTLDescriptor* copy() const = 0;

protected:
    using MTLObject::MTLObject;
    // Passes on nothing but the class name, so the base part of a copy is set up as for a new
    // object instead of inheriting the source's reference count. The implicit copy constructors of
    // the simple descriptors run this first and then copy their fields directly, not through Set,
    // so copying adds no setter calls to the log.
    MTLDescriptor(const MTLDescriptor& other) : MTLObject(other.className()) {}
    // T is deduced from both the field and the value, so a setter's parameter must have exactly
    // the type of its field; an int passed for an NSUInteger field does not compile. The field is
    // assigned before the call is logged.
    template <class T>
    void Set(T& field, T value, const char* selector)
    {
        field = value;
        LogMetalCall(this, selector, MetalArg(value));
    }
};

// Indexed descriptors that create a default element on first read.
template <class T, size_t N>
class MTLDescriptorArray : public MTLObject
{
public:
    explicit MTLDescriptorArray(const char* className) : MTLObject(className) {}
    // Gives up the array's own reference to each entry, so an entry that someone else has retained
    // outlives the array. Slots that were never filled go through the same call as null.
    ~MTLDescriptorArray() override
    {
        for (T* element : m_Elements)
            MetalRelease(element);
    }
    // Nil past the end.
    T* objectAtIndexedSubscript(NSUInteger index)
    {
        // Logged ahead of the range check, so a read past the end still appears in the call log.
        LogMetalCall(this, "objectAtIndexedSubscript:", MetalArg(index));
        if (index >= N)
            return nullptr;
        // Creating the entry here lets a caller configure it in place without calling setObject.
        // The array keeps the reference and hands out a borrowed pointer, so the caller must not
        // release it. With N = 8, index 7 reaches the last entry, while index 8 has already
        // returned null.
        if (!m_Elements[index])
            m_Elements[index] = new T();
        return m_Elements[index];
    }
    // Stores a copy; nil clears the entry back to its default.
    void setObject(const T* element, NSUInteger index)
    {
        LogMetalCall(this, "setObject:atIndexedSubscript:", MetalArgs(element, index));
        // Out of range is a logged no-op: with N = 31, index 31 stores nothing and makes no copy.
        if (index >= N)
            return;
        MetalRelease(m_Elements[index]);
        m_Elements[index] = element ? static_cast<T*>(element->copy()) : nullptr;
    }
    // The entry without creating one (null when never set); not logged.
    const T* Peek(NSUInteger index) const { return index < N ? m_Elements[index] : nullptr; }
    // Deep copy, slot by slot, for the owners of an array to use when they are copied. Empty slots
    // are carried over too: if the other array has entries 0 and 2 and this one had entry 5, this
    // one ends up with new objects at 0 and 2 and null at 5. Peek then finds entries at the same
    // indices in both arrays.
    void CopyFrom(const MTLDescriptorArray& other)
    {
        for (size_t i = 0; i < N; ++i)
        {
            MetalRelease(m_Elements[i]);
            m_Elements[i] = other.m_Elements[i] ? static_cast<T*>(other.m_Elements[i]->copy()) : nullptr;
        }
    }

private:
    // The braces start every slot as null. Null marks a slot without an entry, and lazy creation,
    // Peek and CopyFrom all depend on that.
    std::array<T*, N> m_Elements{};
};

// Render passes.
class MTLRenderPassAttachmentDescriptor : public MTLDescriptor
{
public:
    MTLRenderPassAttachmentDescriptor() : MTLDescriptor("MTLRenderPassAttachmentDescriptor") {}
    // Written by hand, so a field added to this class must be added to this constructor as well.
    // One that is left out silently takes its default value in each stored copy.
    MTLRenderPassAttachmentDescriptor(const MTLRenderPassAttachmentDescriptor& other);
    ~MTLRenderPassAttachmentDescriptor() override;
    MTLDescriptor* copy() const override { return new MTLRenderPassAttachmentDescriptor(*this); }

    void setTexture(MTLTexture* texture);
    MTLTexture* texture() const { return m_Texture; }
    void setLevel(NSUInteger level) { Set(m_Level, level, "setLevel:"); }
    NSUInteger level() const { return m_Level; }
    void setSlice(NSUInteger slice) { Set(m_Slice, slice, "setSlice:"); }
    NSUInteger slice() const { return m_Slice; }
    void setDepthPlane(NSUInteger plane) { Set(m_DepthPlane, plane, "setDepthPlane:"); }
    NSUInteger depthPlane() const { return m_DepthPlane; }
    void setLoadAction(NSUInteger action) { Set(m_LoadAction, action, "setLoadAction:"); }
    NSUInteger loadAction() const { return m_LoadAction; }
    void setStoreAction(NSUInteger action) { Set(m_StoreAction, action, "setStoreAction:"); }
    NSUInteger storeAction() const { return m_StoreAction; }
    void setResolveTexture(MTLTexture* texture);
    MTLTexture* resolveTexture() const { return m_ResolveTexture; }

protected:
    // For subclasses, which pass their own class name so that className(), and any copy made from
    // the object, reports the subclass and not this base.
    explicit MTLRenderPassAttachmentDescriptor(const char* className) : MTLDescriptor(className) {}

private:
    MTLTexture* m_Texture = nullptr;
    MTLTexture* m_ResolveTexture = nullptr;
    // Together these pick the image inside the texture that is drawn to: a mip level, an array
    // slice or cube face, and a plane of a 3D texture. Zero for all three is the base image.
    NSUInteger m_Level = 0, m_Slice = 0, m_DepthPlane = 0;
    // In Metal, DontCare lets the old contents be dropped when the pass starts and the results be
    // dropped when it ends. A caller that needs a clear, the previous pixels or the finished image
    // must therefore set the matching action explicitly.
    NSUInteger m_LoadAction = MTLLoadActionDontCare;
    NSUInteger m_StoreAction = MTLStoreActionDontCare;
};

class MTLRenderPassColorAttachmentDescriptor : public MTLRenderPassAttachmentDescriptor
{
public:
    MTLRenderPassColorAttachmentDescriptor()
        : MTLRenderPassAttachmentDescriptor("MTLRenderPassColorAttachmentDescriptor")
    {
    }
    // Needed although the base class already has a copy(): the inherited one would build a plain
    // MTLRenderPassAttachmentDescriptor, lose the clear color, and make the cast in
    // MTLDescriptorArray invalid. The depth and stencil variants override it for the same reason.
    MTLDescriptor* copy() const override { return new MTLRenderPassColorAttachmentDescriptor(*this); }
    void setClearColor(MTLClearColor color);
    MTLClearColor clearColor() const { return m_ClearColor; }

private:
    // Opaque black. Metal uses a clear value only when the load action is Clear, so setting the
    // color alone does not clear the attachment.
    MTLClearColor m_ClearColor{0.0, 0.0, 0.0, 1.0};
};

class MTLRenderPassDepthAttachmentDescriptor : public MTLRenderPassAttachmentDescriptor
{
public:
    MTLRenderPassDepthAttachmentDescriptor()
        : MTLRenderPassAttachmentDescriptor("MTLRenderPassDepthAttachmentDescriptor")
    {
    }
    MTLDescriptor* copy() const override { return new MTLRenderPassDepthAttachmentDescriptor(*this); }
    void setClearDepth(double depth) { Set(m_ClearDepth, depth, "setClearDepth:"); }
    double clearDepth() const { return m_ClearDepth; }

private:
    // The far end of Metal's depth range: after a clear to 1.0, a fragment at 0.4 passes a Less
    // test because 0.4 < 1.0.
    double m_ClearDepth = 1.0;
};

// Separate from the depth attachment even when both use one combined depth-stencil texture, so
// each has its own load action, store action and clear value to set.
class MTLRenderPassStencilAttachmentDescriptor : public MTLRenderPassAttachmentDescriptor
{
public:
    MTLRenderPassStencilAttachmentDescriptor()
        : MTLRenderPassAttachmentDescriptor("MTLRenderPassStencilAttachmentDescriptor")
    {
    }
    MTLDescriptor* copy() const override { return new MTLRenderPassStencilAttachmentDescriptor(*this); }
    void setClearStencil(uint32_t stencil) { Set(m_ClearStencil, stencil, "setClearStencil:"); }
    uint32_t clearStencil() const { return m_ClearStencil; }

private:
    uint32_t m_ClearStencil = 0;
};

// Describes what one render pass draws into: up to eight color attachments, at indices 0 to 7,
// plus one for depth and one for stencil.
class MTLRenderPassDescriptor : public MTLDescriptor
{
public:
    static constexpr size_t kMaxColorAttachments = 8;
    MTLRenderPassDescriptor();
    MTLRenderPassDescriptor(const MTLRenderPassDescriptor& other);
    ~MTLRenderPassDescriptor() override;
    MTLDescriptor* copy() const override { return new MTLRenderPassDescriptor(*this); }
    // The class method: an autoreleased new descriptor.
    static MTLRenderPassDescriptor* renderPassDescriptor();

    MTLDescriptorArray<MTLRenderPassColorAttachmentDescriptor, kMaxColorAttachments>* colorAttachments();
    MTLRenderPassDepthAttachmentDescriptor* depthAttachment();
    void setDepthAttachment(const MTLRenderPassDepthAttachmentDescriptor* attachment);
    MTLRenderPassStencilAttachmentDescriptor* stencilAttachment();
    void setStencilAttachment(const MTLRenderPassStencilAttachmentDescriptor* attachment);

    // Reads for the pass and for tests; not logged, never create entries.
    const MTLRenderPassColorAttachmentDescriptor* ColorAttachment(size_t index) const
    {
        // Null both for an index of 8 or more and for an entry that was never created; the result
        // does not tell the two apart.
        return m_ColorAttachments->Peek(index);
    }
    // A different method from depthAttachment(), although the names differ only in the first
    // letter: this one is const and hands back the stored pointer for reading. The same goes for
    // the stencil pair below.
    const MTLRenderPassDepthAttachmentDescriptor* DepthAttachment() const { return m_Depth; }
    const MTLRenderPassStencilAttachmentDescriptor* StencilAttachment() const { return m_Stencil; }

private:
    // These three pointers have no initialisers, so both constructors must set them;
    // ColorAttachment() follows the first without a null check. A memberwise copy would leave two
    // descriptors sharing the same attachment objects, so copying has to be written by hand.
    MTLDescriptorArray<MTLRenderPassColorAttachmentDescriptor, kMaxColorAttachments>* m_ColorAttachments;
    MTLRenderPassDepthAttachmentDescriptor* m_Depth;
    MTLRenderPassStencilAttachmentDescriptor* m_Stencil;
};

// Textures and samplers.
class MTLTextureDescriptor : public MTLDescriptor
{
public:
    MTLTextureDescriptor() : MTLDescriptor("MTLTextureDescriptor") {}
    MTLDescriptor* copy() const override { return new MTLTextureDescriptor(*this); }
    static MTLTextureDescriptor* texture2DDescriptor(NSUInteger pixelFormat, NSUInteger width, NSUInteger height,
                                                     bool mipmapped);

    void setTextureType(NSUInteger type) { Set(m_TextureType, type, "setTextureType:"); }
    NSUInteger textureType() const { return m_TextureType; }
    void setPixelFormat(NSUInteger format) { Set(m_PixelFormat, format, "setPixelFormat:"); }
    NSUInteger pixelFormat() const { return m_PixelFormat; }
    void setWidth(NSUInteger value) { Set(m_Width, value, "setWidth:"); }
    NSUInteger width() const { return m_Width; }
    void setHeight(NSUInteger value) { Set(m_Height, value, "setHeight:"); }
    NSUInteger height() const { return m_Height; }
    void setDepth(NSUInteger value) { Set(m_Depth, value, "setDepth:"); }
    NSUInteger depth() const { return m_Depth; }
    // The size setters do not update this count: after setWidth(256) and setHeight(256) it is
    // still 1. A full chain for that size has 9 levels (256, 128, 64, 32, 16, 8, 4, 2, 1) and has
    // to be asked for.
    void setMipmapLevelCount(NSUInteger value) { Set(m_MipmapLevelCount, value, "setMipmapLevelCount:"); }
    NSUInteger mipmapLevelCount() const { return m_MipmapLevelCount; }
    void setSampleCount(NSUInteger value) { Set(m_SampleCount, value, "setSampleCount:"); }
    NSUInteger sampleCount() const { return m_SampleCount; }
    void setArrayLength(NSUInteger value) { Set(m_ArrayLength, value, "setArrayLength:"); }
    NSUInteger arrayLength() const { return m_ArrayLength; }
    void setUsage(NSUInteger value) { Set(m_Usage, value, "setUsage:"); }
    NSUInteger usage() const { return m_Usage; }

private:
    NSUInteger m_TextureType = MTLTextureType2D;
    NSUInteger m_PixelFormat = MTLPixelFormatRGBA8Unorm;
    // Extents and counts start at 1, not 0, so a caller sets just the ones that matter. A plain 2D
    // texture can leave depth, sample count and array length alone.
    NSUInteger m_Width = 1, m_Height = 1, m_Depth = 1;
    NSUInteger m_MipmapLevelCount = 1, m_SampleCount = 1, m_ArrayLength = 1;
    // Covers sampling and reading in shaders only. In Metal a texture that is also drawn to needs
    // the render target usage bit as well, so setUsage must be given the combined flags.
    NSUInteger m_Usage = MTLTextureUsageShaderRead;
};

class MTLSamplerDescriptor : public MTLDescriptor
{
public:
    MTLSamplerDescriptor() : MTLDescriptor("MTLSamplerDescriptor") {}
    MTLDescriptor* copy() const override { return new MTLSamplerDescriptor(*this); }
    void setMinFilter(NSUInteger value) { Set(m_MinFilter, value, "setMinFilter:"); }
    NSUInteger minFilter() const { return m_MinFilter; }
    void setMagFilter(NSUInteger value) { Set(m_MagFilter, value, "setMagFilter:"); }
    NSUInteger magFilter() const { return m_MagFilter; }
    void setMipFilter(NSUInteger value) { Set(m_MipFilter, value, "setMipFilter:"); }
    NSUInteger mipFilter() const { return m_MipFilter; }
    void setMaxAnisotropy(NSUInteger value) { Set(m_MaxAnisotropy, value, "setMaxAnisotropy:"); }
    NSUInteger maxAnisotropy() const { return m_MaxAnisotropy; }
    // S, T and R are the three texture coordinates, each with its own wrapping rule. Setting one
    // leaves the others unchanged, and R matters only for 3D textures.
    void setSAddressMode(NSUInteger value) { Set(m_SAddressMode, value, "setSAddressMode:"); }
    NSUInteger sAddressMode() const { return m_SAddressMode; }
    void setTAddressMode(NSUInteger value) { Set(m_TAddressMode, value, "setTAddressMode:"); }
    NSUInteger tAddressMode() const { return m_TAddressMode; }
    void setRAddressMode(NSUInteger value) { Set(m_RAddressMode, value, "setRAddressMode:"); }
    NSUInteger rAddressMode() const { return m_RAddressMode; }
    // Set takes the string by value and assigns it to the field, so the caller's string may change
    // or go away afterwards.
    void setLabel(const std::string& label) { Set(m_Label, label, "setLabel:"); }
    const std::string& label() const { return m_Label; }
    // What sample_compare compares with; Never (the default) fails always.
    void setCompareFunction(NSUInteger value) { Set(m_CompareFunction, value, "setCompareFunction:"); }
    NSUInteger compareFunction() const { return m_CompareFunction; }

private:
    std::string m_Label;
    NSUInteger m_CompareFunction = 0;
    // A maximum anisotropy of 1 means anisotropic filtering is off; larger values let the sampler
    // take more samples along the stretched direction.
    NSUInteger m_MinFilter = 0, m_MagFilter = 0, m_MipFilter = 0, m_MaxAnisotropy = 1;
    NSUInteger m_SAddressMode = 0, m_TAddressMode = 0, m_RAddressMode = 0;
};

// Depth and stencil state.
class MTLStencilDescriptor : public MTLDescriptor
{
public:
    MTLStencilDescriptor() : MTLDescriptor("MTLStencilDescriptor") {}
    MTLDescriptor* copy() const override { return new MTLStencilDescriptor(*this); }
    void setStencilCompareFunction(NSUInteger value) { Set(m_Compare, value, "setStencilCompareFunction:"); }
    NSUInteger stencilCompareFunction() const { return m_Compare; }
    // The three operations cover the possible outcomes for a fragment: this one applies when the
    // stencil test fails, the depth failure one when stencil passes but depth fails, and the pass
    // one when both succeed. Exactly one of them applies to a given fragment.
    void setStencilFailureOperation(NSUInteger value) { Set(m_Fail, value, "setStencilFailureOperation:"); }
    NSUInteger stencilFailureOperation() const { return m_Fail; }
    void setDepthFailureOperation(NSUInteger value) { Set(m_DepthFail, value, "setDepthFailureOperation:"); }
    NSUInteger depthFailureOperation() const { return m_DepthFail; }
    void setDepthStencilPassOperation(NSUInteger value) { Set(m_Pass, value, "setDepthStencilPassOperation:"); }
    NSUInteger depthStencilPassOperation() const { return m_Pass; }
    // The mask is applied to both the reference and the stored value before they are compared.
    // With a mask of 0x0F, reference 0x13 and stored value 0x23 both become 0x03 and count as
    // equal.
    void setReadMask(uint32_t value) { Set(m_ReadMask, value, "setReadMask:"); }
    uint32_t readMask() const { return m_ReadMask; }
    // Bits that are 0 here keep their old value in the stencil buffer. Writing 0xAB over 0x50 with
    // a mask of 0x0F gives 0x5B.
    void setWriteMask(uint32_t value) { Set(m_WriteMask, value, "setWriteMask:"); }
    uint32_t writeMask() const { return m_WriteMask; }

private:
    // Always passes whatever the buffer holds, so a new descriptor rejects no fragment until a
    // compare function is set.
    NSUInteger m_Compare = MTLCompareFunctionAlways;
    NSUInteger m_Fail = 0, m_DepthFail = 0, m_Pass = 0;
    uint32_t m_ReadMask = 0xFFFFFFFFu, m_WriteMask = 0xFFFFFFFFu;
};

class MTLDepthStencilDescriptor : public MTLDescriptor
{
public:
    MTLDepthStencilDescriptor() : MTLDescriptor("MTLDepthStencilDescriptor") {}
    // Copying memberwise would give two descriptors the same m_Front and m_Back objects, so this
    // is written by hand. It must also carry the label, the compare function and the write flag,
    // and any field added later.
    MTLDepthStencilDescriptor(const MTLDepthStencilDescriptor& other);
    ~MTLDepthStencilDescriptor() override;
    MTLDescriptor* copy() const override { return new MTLDepthStencilDescriptor(*this); }
    void setDepthCompareFunction(NSUInteger value) { Set(m_Compare, value, "setDepthCompareFunction:"); }
    NSUInteger depthCompareFunction() const { return m_Compare; }
    void setDepthWriteEnabled(bool value) { Set(m_Write, value, "setDepthWriteEnabled:"); }
    bool depthWriteEnabled() const { return m_Write; }
    // Copies the stencil descriptor; nil turns stencil testing off for that face.
    void setFrontFaceStencil(const MTLStencilDescriptor* stencil);
    // Returns the descriptor's own copy, not the object given to the setter, so edits to that
    // original do not show here. Null means that no stencil descriptor is set for the face.
    const MTLStencilDescriptor* frontFaceStencil() const { return m_Front; }
    void setBackFaceStencil(const MTLStencilDescriptor* stencil);
    const MTLStencilDescriptor* backFaceStencil() const { return m_Back; }
    void setLabel(const std::string& label) { Set(m_Label, label, "setLabel:"); }
    const std::string& label() const { return m_Label; }

private:
    std::string m_Label;
    // Always with writes off means a new descriptor neither tests nor changes depth. The two
    // settings are independent: choosing Less alone rejects hidden fragments but leaves the depth
    // buffer unchanged, so ordinary opaque drawing has to set both.
    NSUInteger m_Compare = MTLCompareFunctionAlways;
    bool m_Write = false;
    MTLStencilDescriptor* m_Front = nullptr;
    MTLStencilDescriptor* m_Back = nullptr;
};

// Vertex layouts.
class MTLVertexAttributeDescriptor : public MTLDescriptor
{
public:
    MTLVertexAttributeDescriptor() : MTLDescriptor("MTLVertexAttributeDescriptor") {}
    MTLDescriptor* copy() const override { return new MTLVertexAttributeDescriptor(*this); }
    void setFormat(NSUInteger value) { Set(m_Format, value, "setFormat:"); }
    NSUInteger format() const { return m_Format; }
    // In bytes from the start of one vertex, within the buffer that the buffer index selects. With
    // a three-float position at 0, a two-float texture coordinate at 12 and a stride of 20, the
    // texture coordinate of vertex 3 starts at 3 * 20 + 12 = 72.
    void setOffset(NSUInteger value) { Set(m_Offset, value, "setOffset:"); }
    NSUInteger offset() const { return m_Offset; }
    void setBufferIndex(NSUInteger value) { Set(m_BufferIndex, value, "setBufferIndex:"); }
    NSUInteger bufferIndex() const { return m_BufferIndex; }

private:
    // The Invalid format marks an attribute that has not been set up. Since a subscript read
    // creates a default entry, a non-null result from Attribute() does not prove that the
    // attribute is in use; the format has to be looked at too.
    NSUInteger m_Format = MTLVertexFormatInvalid, m_Offset = 0, m_BufferIndex = 0;
};

class MTLVertexBufferLayoutDescriptor : public MTLDescriptor
{
public:
    MTLVertexBufferLayoutDescriptor() : MTLDescriptor("MTLVertexBufferLayoutDescriptor") {}
    MTLDescriptor* copy() const override { return new MTLVertexBufferLayoutDescriptor(*this); }
    void setStride(NSUInteger value) { Set(m_Stride, value, "setStride:"); }
    NSUInteger stride() const { return m_Stride; }
    void setStepFunction(NSUInteger value) { Set(m_StepFunction, value, "setStepFunction:"); }
    NSUInteger stepFunction() const { return m_StepFunction; }
    // Counts instances per step when the step function is per instance. With a rate of 2,
    // instances 0 and 1 read element 0, and instances 2 and 3 read element 1.
    void setStepRate(NSUInteger value) { Set(m_StepRate, value, "setStepRate:"); }
    NSUInteger stepRate() const { return m_StepRate; }

private:
    // The stride stays 0 until it is set and is not worked out from the attributes, so it must be
    // kept in step with their formats and offsets.
    NSUInteger m_Stride = 0, m_StepFunction = MTLVertexStepFunctionPerVertex, m_StepRate = 1;
};

// Ties shader inputs to buffer memory through two tables: an attribute's buffer index names the
// entry in the layouts table that holds the stride and stepping for that buffer.
class MTLVertexDescriptor : public MTLDescriptor
{
public:
    // The last valid index is 30 in both tables; at 31, Attribute() and Layout() return null.
    static constexpr size_t kMaxAttributes = 31;
    static constexpr size_t kMaxBufferLayouts = 31;
    MTLVertexDescriptor();
    MTLVertexDescriptor(const MTLVertexDescriptor& other);
    ~MTLVertexDescriptor() override;
    MTLDescriptor* copy() const override { return new MTLVertexDescriptor(*this); }
    // The class method: an autoreleased new descriptor.
    static MTLVertexDescriptor* vertexDescriptor();

    MTLDescriptorArray<MTLVertexAttributeDescriptor, kMaxAttributes>* attributes();
    MTLDescriptorArray<MTLVertexBufferLayoutDescriptor, kMaxBufferLayouts>* layouts();
    // Reads for tests; null where nothing was stored.
    const MTLVertexAttributeDescriptor* Attribute(size_t index) const { return m_Attributes->Peek(index); }
    const MTLVertexBufferLayoutDescriptor* Layout(size_t index) const { return m_Layouts->Peek(index); }

private:
    // Neither pointer has an initialiser and the readers above follow them unchecked, so each
    // constructor must create both arrays. A copy needs arrays of its own, or editing one layout
    // would change the other.
    MTLDescriptorArray<MTLVertexAttributeDescriptor, kMaxAttributes>* m_Attributes;
    MTLDescriptorArray<MTLVertexBufferLayoutDescriptor, kMaxBufferLayouts>* m_Layouts;
};

// Pipelines.
class MTLRenderPipelineColorAttachmentDescriptor : public MTLDescriptor
{
public:
    MTLRenderPipelineColorAttachmentDescriptor() : MTLDescriptor("MTLRenderPipelineColorAttachmentDescriptor") {}
    MTLDescriptor* copy() const override { return new MTLRenderPipelineColorAttachmentDescriptor(*this); }
    void setPixelFormat(NSUInteger value) { Set(m_PixelFormat, value, "setPixelFormat:"); }
    NSUInteger pixelFormat() const { return m_PixelFormat; }
    void setBlendingEnabled(bool value) { Set(m_Blending, value, "setBlendingEnabled:"); }
    bool isBlendingEnabled() const { return m_Blending; }
    // With blending on and an add operation, the result is source * source factor + destination *
    // destination factor. For source alpha and one minus source alpha, a source of 0.8 with alpha
    // 0.25 over 0.4 gives 0.8 * 0.25 + 0.4 * 0.75 = 0.5. Alpha has its own factors and operation,
    // which these RGB setters do not touch.
    void setSourceRGBBlendFactor(NSUInteger v) { Set(m_SourceRGB, v, "setSourceRGBBlendFactor:"); }
    NSUInteger sourceRGBBlendFactor() const { return m_SourceRGB; }
    void setDestinationRGBBlendFactor(NSUInteger v) { Set(m_DestRGB, v, "setDestinationRGBBlendFactor:"); }
    NSUInteger destinationRGBBlendFactor() const { return m_DestRGB; }
    void setRgbBlendOperation(NSUInteger v) { Set(m_RGBOperation, v, "setRgbBlendOperation:"); }
    NSUInteger rgbBlendOperation() const { return m_RGBOperation; }
    void setSourceAlphaBlendFactor(NSUInteger v) { Set(m_SourceAlpha, v, "setSourceAlphaBlendFactor:"); }
    NSUInteger sourceAlphaBlendFactor() const { return m_SourceAlpha; }
    void setDestinationAlphaBlendFactor(NSUInteger v) { Set(m_DestAlpha, v, "setDestinationAlphaBlendFactor:"); }
    NSUInteger destinationAlphaBlendFactor() const { return m_DestAlpha; }
    void setAlphaBlendOperation(NSUInteger v) { Set(m_AlphaOperation, v, "setAlphaBlendOperation:"); }
    NSUInteger alphaBlendOperation() const { return m_AlphaOperation; }
    void setWriteMask(NSUInteger v) { Set(m_WriteMask, v, "setWriteMask:"); }
    NSUInteger writeMask() const { return m_WriteMask; }

private:
    // Invalid means no color attachment at this index, so an entry created merely by being read
    // does not add a render target.
    NSUInteger m_PixelFormat = MTLPixelFormatInvalid;
    bool m_Blending = false;
    // One and Zero pass the source through unchanged under an add operation, so turning blending
    // on without choosing factors has no visible effect.
    NSUInteger m_SourceRGB = MTLBlendFactorOne, m_DestRGB = MTLBlendFactorZero, m_RGBOperation = 0;
    NSUInteger m_SourceAlpha = MTLBlendFactorOne, m_DestAlpha = MTLBlendFactorZero, m_AlphaOperation = 0;
    NSUInteger m_WriteMask = MTLColorWriteMaskAll;
};

class MTLRenderPipelineDescriptor : public MTLDescriptor
{
public:
    // Same limit as in MTLRenderPassDescriptor. Index i here describes the attachment at index i
    // of the pass, so the two constants need to stay equal.
    static constexpr size_t kMaxColorAttachments = 8;
    MTLRenderPipelineDescriptor();
    // Has to carry each field by hand, including the functions, the label, the formats and the
    // sample count, and give the copy its own vertex descriptor and attachment array.
    MTLRenderPipelineDescriptor(const MTLRenderPipelineDescriptor& other);
    ~MTLRenderPipelineDescriptor() override;
    MTLDescriptor* copy() const override { return new MTLRenderPipelineDescriptor(*this); }

    void setVertexFunction(MTLFunction* function);
    MTLFunction* vertexFunction() const { return m_VertexFunction; }
    // May stay null, as for a depth-only pipeline: MTLDevice refuses a descriptor without a vertex
    // function but does not check this one.
    void setFragmentFunction(MTLFunction* function);
    MTLFunction* fragmentFunction() const { return m_FragmentFunction; }
    // Copies the layout.
    void setVertexDescriptor(const MTLVertexDescriptor* descriptor);
    const MTLVertexDescriptor* vertexDescriptor() const { return m_VertexDescriptor; }
    MTLDescriptorArray<MTLRenderPipelineColorAttachmentDescriptor, kMaxColorAttachments>* colorAttachments();
    const MTLRenderPipelineColorAttachmentDescriptor* ColorAttachment(size_t index) const
    {
        return m_ColorAttachments->Peek(index);
    }
    void setDepthAttachmentPixelFormat(NSUInteger v) { Set(m_DepthFormat, v, "setDepthAttachmentPixelFormat:"); }
    NSUInteger depthAttachmentPixelFormat() const { return m_DepthFormat; }
    void setStencilAttachmentPixelFormat(NSUInteger v) { Set(m_StencilFormat, v, "setStencilAttachmentPixelFormat:"); }
    NSUInteger stencilAttachmentPixelFormat() const { return m_StencilFormat; }
    // In Metal this must equal the sample count of the textures the pass draws into, as the pixel
    // formats must match theirs.
    void setSampleCount(NSUInteger v) { Set(m_SampleCount, v, "setSampleCount:"); }
    NSUInteger sampleCount() const { return m_SampleCount; }
    void setLabel(const std::string& label) { Set(m_Label, label, "setLabel:"); }
    const std::string& label() const { return m_Label; }

private:
    std::string m_Label;
    MTLFunction* m_VertexFunction = nullptr;
    MTLFunction* m_FragmentFunction = nullptr;
    MTLVertexDescriptor* m_VertexDescriptor = nullptr;
    // The one pointer here without a null default, because ColorAttachment() follows it unchecked;
    // both constructors must set it.
    MTLDescriptorArray<MTLRenderPipelineColorAttachmentDescriptor, kMaxColorAttachments>* m_ColorAttachments;
    NSUInteger m_DepthFormat = MTLPixelFormatInvalid, m_StencilFormat = MTLPixelFormatInvalid;
    NSUInteger m_SampleCount = 1;
};
