/*
 * Creates render surfaces and switches between them through a cache of GL framebuffers keyed by
 * the set of attached surfaces. SetRenderTargetsGLES only records the wanted set in m.current;
 * BindPendingRenderTargetsGLES later finds or builds the framebuffer, binds it and copies the set
 * to m.bound. The two sets may differ while isBound is false. Flags in the surfaces hold pending
 * discards, flushed when a target is left, and pending clears, flushed when one is bound. Cache
 * keys contain surface addresses, so DestroyRenderSurfaceGLES drops a surface's entries before
 * freeing it.
 */
#include "Runtime/GfxDevice/GLES/RenderSurfacesGLES20.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/GfxDevice/GLES/TextureNamesGLES.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/GLEnumsGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>

// Orders the framebuffer cache. All four color slots take part whatever colorCount is, so unused
// slots must hold the same value in two sets that are meant to be equal. Mip level and cube face
// count too: two faces of one cube map get two framebuffers.
bool RenderTargetSetLessGLES::operator()(const RenderTargetSetGLES& a, const RenderTargetSetGLES& b) const
{
    auto key = [](const RenderTargetSetGLES& s) {
        return std::make_tuple(reinterpret_cast<uintptr_t>(s.colors[0]), reinterpret_cast<uintptr_t>(s.colors[1]),
                               reinterpret_cast<uintptr_t>(s.colors[2]), reinterpret_cast<uintptr_t>(s.colors[3]),
                               reinterpret_cast<uintptr_t>(s.depth), s.colorCount, s.mipLevel, s.cubeFace);
    };
    return key(a) < key(b);
}

namespace
{
constexpr int kFormatARGB32 = 0;
constexpr int kFormatRGB565 = 4;
constexpr int kFormatARGB4444 = 5;
constexpr int kFormatARGB1555 = 6;

bool SameSet(const RenderTargetSetGLES& a, const RenderTargetSetGLES& b)
{
    // Equal when neither set sorts before the other, so this test cannot disagree with the cache's
    // own idea of a match.
    return !RenderTargetSetLessGLES()(a, b) && !RenderTargetSetLessGLES()(b, a);
}

bool IsDepthFormat(int format)
{
    // A color surface with one of these formats is a mere placeholder: it gets no color storage,
    // and GetFramebuffer does not attach its texture as color.
    return format == 1 || format == 3;
}

struct ColorFormat
{
    GLenum format;
    GLenum type;
};

// Gives the format and type for glTexImage2D. The format also serves as the internal format, since
// OpenGL ES 2.0 wants the two to be the same. The sRGB flag matters for format 0 alone, and a
// format not listed gives zeros.
ColorFormat ColorTextureFormat(int format, uint32_t flags)
{
    // Asked for at run time because the half-float constant of the ES 2.0 extension differs from
    // the one in ES 3.0.
    const GLenum half = GetHalfFloatTypeGLES();
    switch (format)
    {
    case 0: return {(flags & RenderSurfaceBase::kSRGB) ? GLenum(GL_SRGB_ALPHA_EXT) : GLenum(GL_RGBA), GL_UNSIGNED_BYTE};
    case 2: return {GL_RGBA, half};
    case 4: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case 5: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case 6: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case 11: return {GL_RGBA, GL_FLOAT};
    case 12: return {GL_RG_EXT, GL_FLOAT};
    case 13: return {GL_RG_EXT, half};
    case 14: return {GL_RED_EXT, GL_FLOAT};
    case 15: return {GL_RED_EXT, half};
    case 16: return {GL_RED_EXT, GL_UNSIGNED_BYTE};
    default: return {0, 0};
    }
}

GLenum ColorRenderbufferFormat(int format)
{
    return format == kFormatARGB32 ? GL_RGBA8_OES : format == kFormatRGB565 ? GL_RGB565 : 0;
}

GLenum TextureTarget(int dimension)
{
    return dimension == 2 ? GL_TEXTURE_2D : dimension == 4 ? GL_TEXTURE_CUBE_MAP : 0;
}

GLuint GLTextureOf(const RenderSurfaceBase* surface)
{
    // Zero stands for a null surface, a surface without a texture ID, and an ID with no GL name
    // behind it. GetFramebuffer reads zero as "use the renderbuffer".
    return surface && surface->textureID ? static_cast<GLuint>(TextureIDMap::Query(surface->textureID)) : 0;
}

bool UsesSurface(const RenderTargetSetGLES& set, const RenderSurfaceBase* surface)
{
    if (set.depth == surface)
        return true;
    for (int i = 0; i < set.colorCount && i < 4; ++i)
        if (set.colors[i] == surface)
            return true;
    return false;
}

GLuint BoundFramebuffer()
{
    // Asks GL and not m.bound, because GetFramebuffer, the resolves and the grabs bind
    // framebuffers without recording it there.
    GLint name = 0;
    gGL->GetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return static_cast<GLuint>(name);
}

void RenderbufferStorage(GLenum internalFormat, int width, int height, int samples)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Works on the renderbuffer bound at the time. One sample, or a device without multisampling,
    // takes the ordinary storage call.
    if (samples >= 2 && caps.hasMultiSample && GetGLESExtensions().RenderbufferStorageMultisample)
        GetGLESExtensions().RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat, width, height);
    else
        gGL->RenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
}

// Learns the default framebuffer's name, color format and depth format from GL, once until
// defaultKnown is reset. It has to run while that framebuffer is still bound, so callers run it
// before they bind another one.
void EnsureDefaultFramebufferInfo(RenderSurfacesGLES20& m, GfxDevice& device)
{
    if (m.defaultKnown)
        return;
    const GLuint framebuffer = BoundFramebuffer();
    GLint bits[4] = {};
    gGL->GetIntegerv(GL_RED_BITS, &bits[0]);
    gGL->GetIntegerv(GL_GREEN_BITS, &bits[1]);
    gGL->GetIntegerv(GL_BLUE_BITS, &bits[2]);
    gGL->GetIntegerv(GL_ALPHA_BITS, &bits[3]);
    // Compares red, green, blue and alpha bits exactly: 5, 6, 5, 0 gives RGB565, while 8, 8, 8, 8
    // or any unlisted mix falls through to ARGB32.
    auto is = [&](int r, int g, int b, int a) { return bits[0] == r && bits[1] == g && bits[2] == b && bits[3] == a; };
    m.backBufferFormat = is(4, 4, 4, 4)   ? kFormatARGB4444
                         : is(5, 5, 5, 1) ? kFormatARGB1555
                         : is(5, 6, 5, 0) ? kFormatRGB565
                                          : kFormatARGB32;
    // The default framebuffer need not be 0, since some platforms draw the screen through a
    // framebuffer object of their own. This replaces the 0 stored at initialization.
    m.framebuffers[m.defaultSet] = framebuffer;
    GLint depthBits = 0;
    gGL->GetIntegerv(GL_DEPTH_BITS, &depthBits);
    // No depth bits give 0, 16 bits give 1 and any other depth gives 2, the same numbering that
    // depthFormat uses in the surfaces.
    device.SetBackBufferDepthFormat(depthBits == 0 ? 0 : depthBits == 16 ? 1 : 2);
    m.defaultKnown = true;
}

void DiscardAttachments(const RenderSurfacesGLES20& m, bool color, bool depth)
{
    if (!GetGraphicsCaps().gles.hasDiscardFramebuffer || !GetGLESExtensions().DiscardFramebuffer)
        return;
    // GL names the attachments differently for framebuffer 0 and for framebuffer objects. A back
    // buffer drawn through a framebuffer object therefore needs the second list.
    const bool defaultFramebuffer =
        m.current.colors[0] && m.current.colors[0]->isBackBuffer && BoundFramebuffer() == 0;
    static const GLenum kDefault[] = {GL_COLOR_EXT, GL_DEPTH_EXT, GL_STENCIL_EXT};
    static const GLenum kAttachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    const GLenum* list = defaultFramebuffer ? kDefault : kAttachments;
    const int count = (color ? 1 : 0) + (depth ? 2 : 0);
    if (count == 0)
        return;
    // Both lists start with color, then depth and stencil. Depth alone is a count of 2 starting at
    // the second entry, color alone a count of 1 from the first, and both together a count of 3.
    GetGLESExtensions().DiscardFramebuffer(GL_FRAMEBUFFER, count, color ? list : list + 1);
}

// Carries out the work marked on the surfaces of m.bound, which is the set GL really has and not
// the wanted one in m.current. With onBind it handles pending clears, otherwise pending discards.
void FlushPendingSurfaceOps(RenderSurfacesGLES20& m, GfxDevice& device, bool onBind)
{
    RenderSurfaceBase* color = m.bound.colors[0];
    RenderSurfaceBase* depth = m.bound.depth;
    auto take = [&](RenderSurfaceBase* s) {
        if (!s)
            return false;
        // Reading the flag also resets it, so a request is used up even when the device then has
        // nothing to do for it.
        uint8_t& flag = onBind ? s->clearPending : s->discardPending;
        const bool was = flag != 0;
        flag = 0;
        return was;
    };
    // Both flags are taken before the test below; joining the calls with || would leave the depth
    // flag set whenever color was pending.
    const bool colorPending = take(color);
    const bool depthPending = take(depth);
    if (!colorPending && !depthPending)
        return;
    if (onBind)
    {
        // Color is cleared even when depth alone was pending, but depth and stencil are cleared
        // just when depth was.
        if (GetGraphicsCaps().gles.clearOnBind)
            device.Clear(kGfxClearColor | (depthPending ? kGfxClearDepth | kGfxClearStencil : 0), {0, 0, 0, 1}, 1.0f,
                         0);
    }
    else
        DiscardAttachments(m, colorPending, depthPending);
}

// Returns the cached framebuffer for a set or builds one. A newly built framebuffer is left bound,
// while a cached one is not bound at all, so the caller must bind the result or restore the
// earlier binding itself.
GLuint GetFramebuffer(RenderSurfacesGLES20& m, const RenderTargetSetGLES& set)
{
    auto found = m.framebuffers.find(set);
    if (found != m.framebuffers.end())
        return found->second;
    const GraphicsCaps& caps = GetGraphicsCaps();
    GLuint framebuffer = 0;
    gGL->GenFramebuffers(1, &framebuffer);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Entry i may name attachment i or nothing, so gaps stay GL_NONE. Colors A, null, B with a
    // count of 3 give attachment 0, none, attachment 2.
    GLenum drawBuffers[4] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    bool multisampled = false;
    for (int i = 0; i < set.colorCount && i < 4; ++i)
    {
        auto* color = static_cast<RenderColorSurfaceGLES*>(set.colors[i]);
        if (!color)
            continue;
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + i;
        drawBuffers[i] = attachment;
        const GLuint texture = GLTextureOf(color);
        if (!texture || IsDepthFormat(color->format))
        {
            // Surfaces without a texture and depth-format placeholders come here. A placeholder
            // has no renderbuffer, so 0 is attached and its draw buffer is switched off below.
            gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, color->renderbuffer);
            multisampled = multisampled || (color->samples > 1 && !caps.hasMultiSampleAutoResolve);
            if (!color->renderbuffer)
                drawBuffers[i] = GL_NONE;
        }
        else if (color->dimension == 4)
        {
            // Clamped because the face is added to the positive-X target: face 3 addresses
            // negative Y, and a value past 5 would name something that is no cube face.
            const int face = std::clamp(set.cubeFace, 0, 5);
            gGL->FramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, texture,
                                      set.mipLevel);
        }
        else if (color->samples >= 2 && caps.hasMultiSampleAutoResolve && GetGLESExtensions().FramebufferTexture2DMultisample)
        {
            // The texture itself holds one sample per pixel. The driver renders with more and
            // resolves into it on its own, so no separate multisampled renderbuffer is needed.
            GetGLESExtensions().FramebufferTexture2DMultisample(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture,
                                                             set.mipLevel, color->samples);
            multisampled = true;
        }
        else
            gGL->FramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, set.mipLevel);
    }
    if (GetGLESExtensions().DrawBuffers)
        GetGLESExtensions().DrawBuffers(set.colorCount, drawBuffers);
    if (auto* depth = static_cast<RenderDepthSurfaceGLES*>(set.depth))
    {
        const GLuint texture = GLTextureOf(depth);
        const bool stencil = caps.hasRenderTargetStencil && depth->hasStencil;
        // The attachments of a framebuffer need matching sample counts and a depth texture has a
        // single sample, so multisampled color is paired with the depth renderbuffer.
        if (texture && !multisampled)
        {
            gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
            // Stencil shares the packed depth texture where the device allows that; otherwise 0
            // leaves the stencil attachment empty.
            gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                                      stencil && caps.hasStencilInDepthTexture ? texture : 0, 0);
        }
        else
        {
            gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth->renderbuffer);
            gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                         stencil ? depth->renderbuffer : 0);
        }
    }
    gGL->CheckFramebufferStatus(GL_FRAMEBUFFER); // incomplete framebuffers are not rejected
    m.framebuffers[set] = framebuffer;
    return framebuffer;
}

// Clearing isBound first is what makes the bind run, as it returns at once for a set already
// marked as bound.
void Rebind(RenderSurfacesGLES20& m, GfxDevice& device)
{
    m.isBound = false;
    BindPendingRenderTargetsGLES(m, device);
}

// Builds the key for one color and one depth surface. Null arguments become the addresses of the
// null surfaces in m, so a framebuffer registered for a color surface without depth is found again
// when ResolveInto asks for the same pair.
RenderTargetSetGLES SingleTargetSet(RenderSurfacesGLES20& m, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderTargetSetGLES set;
    set.colors[0] = color ? color : &m.nullColor;
    set.depth = depth ? depth : &m.nullDepth;
    set.colorCount = 1;
    return set;
}

// Resolves the multisampled framebuffer that is bound now into the destination's texture. Does
// nothing without the Apple multisample extension. The bindings are changed on return, which is
// why GrabIntoRenderTextureGLES binds its framebuffer again afterwards.
void ResolveInto(RenderSurfacesGLES20& m, GfxDevice& device, RenderSurfaceBase* destination)
{
    (void)device;
    if (!GetGraphicsCaps().gles.hasAppleMSAA || !GetGLESExtensions().ResolveMultisampleFramebuffer)
        return;
    // A pending depth discard is done here, while the multisampled framebuffer is still the bound
    // one, and its flag is reset so that the next target switch does not repeat it.
    if (m.bound.depth && m.bound.depth->discardPending)
    {
        DiscardAttachments(m, false, true);
        m.bound.depth->discardPending = 0;
    }
    // Read before GetFramebuffer, which may bind a new framebuffer and so hide the source.
    const GLuint source = BoundFramebuffer();
    const GLuint target = GetFramebuffer(m, SingleTargetSet(m, destination, nullptr));
    gGL->BindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, target);
    gGL->BindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, source);
    GetGLESExtensions().ResolveMultisampleFramebuffer();
    DiscardAttachments(m, true, false);
    if (m.bound.colors[0])
        m.bound.colors[0]->discardPending = 0;
}
} // namespace

// Puts m into its starting state without deleting any GL object. The default set and the two
// returned pointers refer to members of m, so m must stay at its address for as long as they are
// used.
void InitRenderSurfacesGLES(RenderSurfacesGLES20& m, RenderSurfaceBase*& backBufferColor,
                            RenderSurfaceBase*& backBufferDepth)
{
    m.framebuffers.clear();
    m.nullColor = RenderColorSurfaceGLES();
    m.nullColor.isColor = 1;
    // Marked as back buffers so that DestroyRenderSurfaceGLES leaves them alone; they are members
    // of m and not heap objects.
    m.nullColor.isBackBuffer = 1;
    m.nullDepth = RenderDepthSurfaceGLES();
    m.nullDepth.isBackBuffer = 1;
    m.backBufferColor = m.nullColor;
    m.backBufferDepth = m.nullDepth;
    m.defaultSet = RenderTargetSetGLES();
    m.defaultSet.colors[0] = &m.backBufferColor;
    m.defaultSet.depth = &m.backBufferDepth;
    m.defaultSet.colorCount = 1;
    m.current = m.bound = m.defaultSet;
    m.isBound = false;
    m.defaultKnown = false;
    m.backBufferFormat = kFormatARGB32;
    std::memset(m.viewport, 0, sizeof(m.viewport));
    std::memset(m.scissor, 0, sizeof(m.scissor));
    // A provisional name, so that the default set has an entry before EnsureDefaultFramebufferInfo
    // has asked GL.
    m.framebuffers[m.defaultSet] = 0;
    backBufferColor = &m.backBufferColor;
    backBufferDepth = &m.backBufferDepth;
}

namespace
{
// At least one sample, at most what the device can resolve.
int ClampSamples(int samples, const GraphicsCaps& caps)
{
    // With a device limit of 4, a request for 8 gives 4 and a request for 0 gives 1. A device
    // limit of 0 counts as 1.
    return std::max(1, std::min(samples, std::max(caps.gles.maxSamples, 1)));
}
} // namespace

// Makes a color surface backed by the given texture or, with texture 0, by a renderbuffer. The
// result is a heap object that DestroyRenderSurfaceGLES frees. An unsupported format gives null,
// and the format's range is checked before it indexes the capability table.
RenderSurfaceBase* CreateRenderColorSurfaceGLES(GfxDevice& device, TextureID texture, int width, int height,
                                                int samples, int dimension, int format, uint32_t flags)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture || format < 0 || format >= kRenderTextureFormatCount ||
        !caps.supportsRenderTextureFormat[format])
        return nullptr;
    auto* surface = new RenderColorSurfaceGLES;
    surface->isColor = 1;
    surface->width = width;
    surface->height = height;
    surface->dimension = dimension;
    surface->flags = flags;
    surface->format = format;
    surface->samples = ClampSamples(samples, caps);
    surface->textureID = texture;
    if (texture)
        EnsureTextureNameGLES(texture);
    // Depth formats stop here: the record exists so that it can fill a color slot, but it owns no
    // color storage.
    if (IsDepthFormat(format))
        return surface;

    const ColorFormat gl = ColorTextureFormat(format, flags);
    const bool mipmapped = (flags & RenderSurfaceBase::kMipmapped) != 0;
    if (!texture)
    {
        gGL->GenRenderbuffers(1, &surface->renderbuffer);
        gGL->BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
        RenderbufferStorage(ColorRenderbufferFormat(format), width, height, surface->samples);
        return surface;
    }
    // Binds the texture to unit 0, because the texture calls below act on whatever is bound there.
    device.SetTexture(kShaderFragment, 0, 0, texture, dimension, std::numeric_limits<float>::infinity());
    if (dimension == 4)
    {
        // All six faces get storage before mipmaps are generated, since GL needs a complete cube
        // map for that.
        for (int face = 0; face < 6; ++face)
            gGL->TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, gl.format, width, height, 0, gl.format, gl.type,
                            nullptr);
        if (mipmapped)
            gGL->GenerateMipmap(GL_TEXTURE_CUBE_MAP);
        return surface;
    }
    // GL's default minifying filter expects mipmaps, and ES 2.0 wants edge clamping for sizes that
    // are not powers of two. Without these settings such a texture could be incomplete and sample
    // as black.
    gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gGL->TexImage2D(GL_TEXTURE_2D, 0, gl.format, width, height, 0, gl.format, gl.type, nullptr);
    if (mipmapped)
        gGL->GenerateMipmap(GL_TEXTURE_2D);
    return surface;
}

// Makes a depth surface as a texture if the ID has a GL name, otherwise as a renderbuffer. Storage
// formats for both are picked first, from the requested depth format and what the device offers.
RenderSurfaceBase* CreateRenderDepthSurfaceGLES(GfxDevice& device, TextureID texture, int width, int height,
                                                int samples, int depthFormat, uint32_t flags)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture)
        return nullptr;
    auto* surface = new RenderDepthSurfaceGLES;
    surface->width = width;
    surface->height = height;
    surface->flags = flags;
    surface->depthFormat = depthFormat;
    surface->samples = ClampSamples(samples, caps);
    surface->textureID = texture;
    if (texture)
        EnsureTextureNameGLES(texture);
    GLenum renderbufferFormat = GL_DEPTH_COMPONENT16;
    GLenum textureFormat = GL_DEPTH_COMPONENT;
    GLenum textureType = GL_UNSIGNED_SHORT;
    // Format 2 prefers packed 24-bit depth with 8-bit stencil, then plain 24-bit depth, and falls
    // back to 16 bits. Only the packed choice sets hasStencil, which GetFramebuffer checks before
    // it attaches stencil.
    if (depthFormat == 2 && caps.hasRenderTargetStencil)
    {
        renderbufferFormat = GL_DEPTH24_STENCIL8_OES;
        textureFormat = GL_DEPTH_STENCIL_OES;
        textureType = GL_UNSIGNED_INT_24_8_OES;
        surface->hasStencil = 1;
    }
    else if (depthFormat == 2 && caps.gles.has24BitDepth)
    {
        renderbufferFormat = GL_DEPTH_COMPONENT24_OES;
        textureType = GL_UNSIGNED_INT;
    }
    else if (caps.gles.hasNonLinearDepth)
        renderbufferFormat = GL_DEPTH_COMPONENT16_NONLINEAR_NV;

    if (GLTextureOf(surface))
    {
        device.SetTexture(kShaderFragment, 0, 0, texture, 2, std::numeric_limits<float>::infinity());
        gGL->TexImage2D(GL_TEXTURE_2D, 0, textureFormat, width, height, 0, textureFormat, textureType, nullptr);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (flags & RenderSurfaceBase::kShadowCompare)
        {
            // Lookups then return the result of comparing a reference value with the stored depth,
            // passing when the reference is less or equal.
            gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_EXT, GL_COMPARE_REF_TO_TEXTURE_EXT);
            gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_EXT, GL_LEQUAL);
        }
        // Takes the depth texture off unit 0 again, so that it is not left bound there while it is
        // being rendered to.
        device.SetTexture(kShaderFragment, 0, 0, 0, 2, std::numeric_limits<float>::infinity());
        return surface;
    }
    // Without a depth format the renderbuffer name stays 0, and GetFramebuffer then attaches no
    // depth.
    if (depthFormat == 0)
        return surface;
    gGL->GenRenderbuffers(1, &surface->renderbuffer);
    gGL->BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
    RenderbufferStorage(renderbufferFormat, width, height, surface->samples);
    return surface;
}

// Frees a surface with its texture, its renderbuffer and the cached framebuffers that use it, then
// nulls the caller's pointer. Back buffers are refused; records made with backBuffer set are freed
// by the two FreeSurfaceRecord functions instead.
void DestroyRenderSurfaceGLES(RenderSurfacesGLES20& m, GfxDevice& device, RenderSurfaceBase*& surface)
{
    if (!surface || surface->isBackBuffer)
        return;
    if (surface->textureID)
        device.DeleteTexture(surface->textureID);
    const GLuint previous = BoundFramebuffer();
    // Entries must go before the memory does. A later surface could be allocated at the same
    // address and would then be given a framebuffer with deleted attachments.
    for (auto entry = m.framebuffers.begin(); entry != m.framebuffers.end();)
    {
        if (!UsesSurface(entry->first, surface))
        {
            ++entry;
            continue;
        }
        GLuint framebuffer = entry->second;
        gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        for (int i = 0; i < entry->first.colorCount; ++i)
            gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, 0, 0);
        gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        gGL->BindFramebuffer(GL_FRAMEBUFFER, previous == framebuffer ? 0 : previous);
        gGL->DeleteFramebuffers(1, &framebuffer);
        // erase returns the next entry, which keeps the loop valid; the plain step is taken only
        // for entries that stay.
        entry = m.framebuffers.erase(entry);
    }
    if (UsesSurface(m.current, surface))
    {
        ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        // Falls back to the default set and binds it at once, so that neither m.current nor
        // m.bound still points to the surface when it is deleted below.
        m.current = m.defaultSet;
        Rebind(m, device);
    }
    else if (UsesSurface(m.bound, surface))
    {
        // Here another target is already wanted but not yet bound. Resetting m.bound first keeps
        // the bind from treating the dying surface as the previous color target; the wanted set in
        // m.current is kept and bound.
        m.bound = m.defaultSet;
        Rebind(m, device);
    }
    const GLuint renderbuffer = surface->isColor ? static_cast<RenderColorSurfaceGLES*>(surface)->renderbuffer
                                                 : static_cast<RenderDepthSurfaceGLES*>(surface)->renderbuffer;
    if (renderbuffer)
        gGL->DeleteRenderbuffers(1, &renderbuffer);
    // isColor selects the concrete type for the delete, as it did for reading the renderbuffer, so
    // it must match the type the surface was created with.
    if (surface->isColor)
        delete static_cast<RenderColorSurfaceGLES*>(surface);
    else
        delete static_cast<RenderDepthSurfaceGLES*>(surface);
    surface = nullptr;
}

// Records a new target set and returns false when it equals the current one. GL is not switched
// here; that waits for BindPendingRenderTargetsGLES, so several changes in a row cost one bind.
bool SetRenderTargetsGLES(RenderSurfacesGLES20& m, GfxDevice& device, int count, RenderSurfaceBase** colors,
                          RenderSurfaceBase* depth, int mipLevel, int cubeFace)
{
    RenderTargetSetGLES set;
    set.colorCount = std::clamp(count, 0, 4);
    for (int i = 0; i < set.colorCount; ++i)
        set.colors[i] = colors[i];
    set.depth = depth;
    set.mipLevel = mipLevel;
    set.cubeFace = cubeFace;
    if (SameSet(set, m.current))
        return false;
    ++device.GetFrameStats().counters.renderTargetChanges;
    EnsureDefaultFramebufferInfo(m, device);
    // Has to come before m.current changes: the discard acts on the framebuffer GL still has
    // bound, and DiscardAttachments picks its attachment names by looking at m.current.
    FlushPendingSurfaceOps(m, device, false);
    m.current = set;
    m.isBound = false;
    return true;
}

void BindPendingRenderTargetsGLES(RenderSurfacesGLES20& m, GfxDevice& device)
{
    if (m.isBound)
        return;
    // Set before the work below, so that a nested call made during the clear returns at once and
    // does not start another bind.
    m.isBound = true;
    // Saved before m.bound is overwritten, since the mipmap step at the end needs the target that
    // has just been left.
    RenderSurfaceBase* previousColor = m.bound.colors[0];
    m.bound = m.current;
    // Must precede GetFramebuffer. After ForgetFramebuffersGLES the default set has no entry, and
    // looking it up first would build a new framebuffer object in place of the screen's.
    EnsureDefaultFramebufferInfo(m, device);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, GetFramebuffer(m, m.current));
    // Values set while the bind was pending were only stored, so they reach GL here.
    gGL->Viewport(m.viewport[0], m.viewport[1], m.viewport[2], m.viewport[3]);
    gGL->Scissor(m.scissor[0], m.scissor[1], m.scissor[2], m.scissor[3]);
    FlushPendingSurfaceOps(m, device, true);
    if (m.current.depth)
        m.current.depth->clearPending = 0;
    if (m.current.colors[0])
        m.current.colors[0]->clearPending = 0;
    auto* previous = static_cast<RenderColorSurfaceGLES*>(previousColor);
    const uint32_t autoMips = RenderSurfaceBase::kMipmapped | RenderSurfaceBase::kAutoMips;
    // Mipmaps are rebuilt once rendering has moved away from the target. Both flags must be set: a
    // surface with kMipmapped but not kAutoMips is skipped, as is a dimension with no GL target.
    if (previous && previous != m.current.colors[0] && previous->isColor && (previous->flags & autoMips) == autoMips &&
        TextureTarget(previous->dimension))
    {
        device.SetTexture(kShaderFragment, 0, 0, previous->textureID, previous->dimension,
                          std::numeric_limits<float>::infinity());
        gGL->GenerateMipmap(TextureTarget(previous->dimension));
    }
}

void SetViewportGLES(RenderSurfacesGLES20& m, const int rect[4])
{
    // Stored in any case, but sent to GL only when no bind is pending; otherwise the bind applies
    // the stored rectangle. SetScissorGLES works the same way.
    std::copy(rect, rect + 4, m.viewport);
    if (m.isBound)
        gGL->Viewport(rect[0], rect[1], rect[2], rect[3]);
}

void SetScissorGLES(RenderSurfacesGLES20& m, const int rect[4])
{
    std::copy(rect, rect + 4, m.scissor);
    if (m.isBound)
        gGL->Scissor(rect[0], rect[1], rect[2], rect[3]);
}

// Marks the surface and makes no GL call. The discard happens when SetRenderTargetsGLES leaves the
// target, the clear when the surface is next bound.
void DiscardContentsGLES(const RenderSurfacesGLES20& m, RenderSurfaceBase* surface)
{
    if (!surface)
        return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool active = surface->isColor ? m.current.colors[0] == surface : m.current.depth == surface;
    // Only an active surface can be discarded, because the GL call works on the bound framebuffer.
    // For color, active means slot 0.
    surface->discardPending = caps.gles.hasDiscardFramebuffer && active;
    surface->clearPending = caps.gles.clearOnBind;
}

// The source is checked but not bound: the samples come from the framebuffer GL has bound, so the
// source must already be the bound target.
void ResolveColorSurfaceGLES(RenderSurfacesGLES20& m, GfxDevice& device, RenderSurfaceBase* source,
                             RenderSurfaceBase* destination)
{
    if (!source || !destination || !source->isColor || !destination->isColor)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    if (!static_cast<RenderColorSurfaceGLES*>(source)->renderbuffer || !GLTextureOf(destination))
    {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    ResolveInto(m, device, destination);
}

// Copies a rectangle of the active target into the surface's texture at 0, 0. A multisampled
// target cannot be read by the copy call and is resolved first, either directly into the surface
// or through a temporary one.
void GrabIntoRenderTextureGLES(RenderSurfacesGLES20& m, GfxDevice& device, RenderSurfaceBase* surface, int x, int y,
                               int width, int height)
{
    if (!surface || surface->isBackBuffer)
        return;
    const GLuint previous = BoundFramebuffer();
    auto* active = static_cast<RenderColorSurfaceGLES*>(m.current.colors[0]);
    RenderSurfaceBase* copy = nullptr;
    if (active && active->samples >= 2 && GetGraphicsCaps().gles.hasAppleMSAA)
    {
        // For a 512 by 512 target, a grab of the whole area resolves straight into the surface. A
        // grab of 256 by 256 takes the temporary copy, because the resolve has no rectangle.
        if (x == 0 && y == 0 && width == active->width && height == active->height)
        {
            ResolveInto(m, device, surface);
            gGL->BindFramebuffer(GL_FRAMEBUFFER, previous);
            return;
        }
        // Part of a multisampled target: copy from a resolved single-sample copy.
        copy = CreateRenderColorSurfaceGLES(device, device.CreateTextureID(), active->width, active->height, 1, 2,
                                            active->format, 0);
        if (copy)
        {
            ResolveInto(m, device, copy);
            // Makes the resolved copy the source that the copy call below reads from.
            gGL->BindFramebuffer(GL_FRAMEBUFFER, GetFramebuffer(m, SingleTargetSet(m, copy, nullptr)));
        }
    }
    device.SetTexture(kShaderFragment, 0, 0, surface->textureID, 2, std::numeric_limits<float>::infinity());
    gGL->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gGL->CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    if (copy)
    {
        // Bound again before the temporary surface is destroyed, so that its framebuffer is not
        // the bound one when it is deleted.
        gGL->BindFramebuffer(GL_FRAMEBUFFER, previous);
        DestroyRenderSurfaceGLES(m, device, copy);
        gGL->BindFramebuffer(GL_FRAMEBUFFER, previous);
    }
}

// Builds a surface record around GL objects made elsewhere. A given surface lends only its texture
// ID; without one a new ID is requested from the device, or 0 is used when there is no device.
RenderSurfaceBase* WrapColorSurfaceGLES(RenderSurfaceBase* surface, uint32_t texture, uint32_t renderbuffer, int width,
                                        int height, bool is32Bit, int samples, bool backBuffer)
{
    auto* wrapped = new RenderColorSurfaceGLES;
    GfxDevice* device = GetRealGfxDevice();
    wrapped->textureID = surface ? surface->textureID : device ? device->CreateTextureID() : 0;
    // Ties the engine's texture ID to the GL texture, so that GLTextureOf finds it later.
    if (wrapped->textureID != 0 && texture != 0)
        TextureIDMap::Set(wrapped->textureID, texture);
    wrapped->renderbuffer = renderbuffer;
    wrapped->width = width;
    wrapped->height = height;
    wrapped->samples = samples;
    wrapped->format = is32Bit ? kFormatARGB32 : kFormatRGB565;
    wrapped->dimension = 2;
    wrapped->isColor = 1;
    wrapped->isBackBuffer = backBuffer;
    return wrapped;
}

RenderSurfaceBase* WrapDepthSurfaceGLES(RenderSurfaceBase* surface, uint32_t texture, uint32_t renderbuffer, int width,
                                        int height, bool is24Bit, int samples, bool backBuffer)
{
    auto* wrapped = new RenderDepthSurfaceGLES;
    GfxDevice* device = GetRealGfxDevice();
    wrapped->textureID = surface ? surface->textureID : device ? device->CreateTextureID() : 0;
    if (wrapped->textureID != 0 && texture != 0)
        TextureIDMap::Set(wrapped->textureID, texture);
    wrapped->renderbuffer = renderbuffer;
    wrapped->width = width;
    wrapped->height = height;
    wrapped->samples = samples;
    wrapped->depthFormat = is24Bit ? 2 : 1;
    // Display depth buffers are packed with stencil where the GPU has it.
    wrapped->hasStencil = GetGraphicsCaps().hasRenderTargetStencil;
    wrapped->isBackBuffer = backBuffer;
    return wrapped;
}

// Frees the record alone. The texture, the renderbuffer and any cached framebuffer entry for it
// are left as they are.
void FreeColorSurfaceRecordGLES(RenderSurfaceBase* surface)
{
    delete static_cast<RenderColorSurfaceGLES*>(surface);
}

void FreeDepthSurfaceRecordGLES(RenderSurfaceBase* surface)
{
    delete static_cast<RenderDepthSurfaceGLES*>(surface);
}

void RegisterFramebufferGLES(RenderSurfacesGLES20& m, RenderSurfaceBase* color, RenderSurfaceBase* depth,
                             uint32_t framebuffer)
{
    // Puts an existing framebuffer in the cache, so that GetFramebuffer returns it for this pair
    // and does not build one.
    m.framebuffers[SingleTargetSet(m, color, depth)] = framebuffer;
}

// Copies the two records into m and does not keep the pointers, so the default set's addresses
// stay the same while the surfaces behind them change.
void SetBackBufferSurfacesGLES(RenderSurfacesGLES20& m, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    m.backBufferColor = color ? *static_cast<RenderColorSurfaceGLES*>(color) : m.nullColor;
    m.backBufferDepth = depth ? *static_cast<RenderDepthSurfaceGLES*>(depth) : m.nullDepth;
    m.backBufferFormat = m.backBufferColor.format;
    // Looked up under the surfaces passed in, then stored under the default set as well, so both
    // keys lead to the same framebuffer.
    const GLuint framebuffer = GetFramebuffer(m, SingleTargetSet(m, color, depth));
    m.framebuffers[m.defaultSet] = framebuffer;
}

void SetActiveBackBufferGLES(RenderSurfacesGLES20& m, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    SetBackBufferSurfacesGLES(m, color, depth);
    // Keeps EnsureDefaultFramebufferInfo from replacing this framebuffer with whatever GL has
    // bound. As that function is then skipped, the depth format is handed to the device here.
    m.defaultKnown = true;
    if (GfxDevice* device = GetRealGfxDevice())
        device->SetBackBufferDepthFormat(m.backBufferDepth.depthFormat);
    m.backBufferColor.clearPending = 1;
    m.backBufferDepth.clearPending = 1;
    m.current = m.defaultSet;
    m.isBound = false;
}

RenderSurfaceBase* GetActiveColorSurfaceGLES(const RenderSurfacesGLES20& m)
{
    return m.current.colors[0];
}

RenderSurfaceBase* GetActiveDepthSurfaceGLES(const RenderSurfacesGLES20& m)
{
    return m.current.depth;
}

bool ActiveTargetTakesColorGLES(const RenderSurfacesGLES20& m)
{
    const RenderSurfaceBase* color = m.current.colors[0];
    // The back-buffer test comes before the format is read, so the back buffer and an empty slot
    // both count as taking color.
    return !color || color->isBackBuffer || !IsDepthFormat(static_cast<const RenderColorSurfaceGLES*>(color)->format);
}

bool ActiveTargetIsMultisampledGLES(const RenderSurfacesGLES20& m)
{
    const RenderSurfaceBase* color = m.current.colors[0];
    return color && color->samples > 1;
}

int GetActiveTargetFormatGLES(const RenderSurfacesGLES20& m)
{
    const RenderSurfaceBase* color = m.current.colors[0];
    // The back buffer's format is ARGB32 until GL has been asked or a back buffer has been set.
    if (!color || color->isBackBuffer)
        return m.backBufferFormat;
    return static_cast<const RenderColorSurfaceGLES*>(color)->format;
}

// Makes the back buffer the wanted target for the new frame. Passing false also cancels a clear
// that was still pending on it.
void BeginFrameSurfacesGLES(RenderSurfacesGLES20& m, bool clear)
{
    m.backBufferColor.clearPending = clear;
    m.backBufferDepth.clearPending = clear;
    m.current = m.defaultSet;
    m.isBound = false;
}

void DiscardBackBufferDepthGLES(const RenderSurfacesGLES20& m)
{
    // Checks m.bound and not m.current, because the discard is carried out at once on the
    // framebuffer GL has now.
    if (m.bound.depth == &m.backBufferDepth)
        DiscardAttachments(m, false, true);
}

// Drops the names without deleting anything in GL. The next bind asks GL for the default
// framebuffer again, and other sets are rebuilt when they are first used.
void ForgetFramebuffersGLES(RenderSurfacesGLES20& m)
{
    m.framebuffers.clear();
    m.defaultKnown = false;
    m.isBound = false;
}

int GetFramebufferCacheSizeGLES(const RenderSurfacesGLES20& m)
{
    // The default set's entry is counted too, so the size is 1 right after initialization.
    return static_cast<int>(m.framebuffers.size());
}
