#pragma once
// A texture, kept as a GL texture (a renderbuffer when multisampled or
// stencil-only) on the stand-in's context. Rows keep the framework's order:
// row 0 is the top row, for uploads, passes and read-back alike.
#include "Platform/Metal/MetalDescriptors.h"
#include "Platform/Metal/MetalPixelFormatGL.h"

struct GLESDispatch;

#include <string>

class MTLTexture : public MTLObject
{
public:
    // Nil when the format cannot be held or the size is 0.
    static MTLTexture* Create(const MTLTextureDescriptor& descriptor);
    ~MTLTexture() override;

    NSUInteger textureType() const { return m_Type; }
    NSUInteger pixelFormat() const { return m_PixelFormat; }
    NSUInteger width() const { return m_Width; }
    NSUInteger height() const { return m_Height; }
    NSUInteger depth() const { return m_Depth; }
    NSUInteger mipmapLevelCount() const { return m_MipmapLevelCount; }
    NSUInteger sampleCount() const { return m_SampleCount; }
    NSUInteger arrayLength() const { return m_ArrayLength; }
    void setLabel(const std::string& label);
    const std::string& label() const { return m_Label; }

    void replaceRegion(MTLRegion region, NSUInteger level, const void* bytes, NSUInteger bytesPerRow);
    void replaceRegion(MTLRegion region, NSUInteger level, NSUInteger slice, const void* bytes, NSUInteger bytesPerRow,
                       NSUInteger bytesPerImage);
    // Colour formats only; depth and stencil contents cannot be read back.
    void getBytes(void* bytes, NSUInteger bytesPerRow, MTLRegion region, NSUInteger level) const;

    // The GL side, for passes and blits.
    const MetalPixelFormatGL& GLFormat() const { return m_GLFormat; }
    bool IsRenderbuffer() const { return m_IsRenderbuffer; }
    GLuint GLName() const { return m_GLName; }
    GLenum GLTarget() const { return m_GLTarget; }
    // The target of one image: a cube face for cube maps.
    GLenum GLImageTarget(NSUInteger slice) const;

private:
    MTLTexture(const MTLTextureDescriptor& descriptor, const MetalPixelFormatGL& format);
    bool CreateStorage();
    void FillWithDontCareColor(const GLESDispatch& gl) const;

    NSUInteger m_Type, m_PixelFormat, m_Width, m_Height, m_Depth;
    NSUInteger m_MipmapLevelCount, m_SampleCount, m_ArrayLength;
    std::string m_Label;
    MetalPixelFormatGL m_GLFormat;
    bool m_IsRenderbuffer = false;
    GLuint m_GLName = 0;
    GLenum m_GLTarget = 0;
};
